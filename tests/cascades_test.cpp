// The option cascades of tests/data/cascades.json on the window layer; the
// browser tests run the same table on the page.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "generator/random_source.h"
#include "support/option_clicks.h"
#include "window/control_bindings.h"
#include "window/selection.h"

namespace hostmuster {
namespace {

using nlohmann::json;

// FAIL() returns only from this void helper; the calling loop goes on with the next step.
void Click(window::Selection& w, const std::string& name) {
  if (!test_support::ClickNamed(name, w)) FAIL() << "no control " << name;
}

// [checked, enabled] as the table writes a check box or option button.
json Shown(window::Selection& w, const std::string& name) {
  // "army" is the list box and is compared as a bare index; text boxes compare as their text, and
  // check boxes and option buttons as a two-element array.
  if (name == "army") return w.List1.SelectedIndex();
  if (auto* text = window::BoundControl(w, window::kTextBoxes, name)) {
    return text->Text();
  }
  auto pair = [](bool checked, bool enabled) { return json{checked, enabled}; };
  if (auto* box = window::BoundControl(w, window::kCheckBoxes, name)) {
    return pair(box->Checked(), box->Enabled);
  }
  if (auto* option = window::BoundControl(w, window::kOptionButtons, name)) {
    return pair(option->Selected(), option->Enabled);
  }
  // An unknown name is recorded as a failure, and the returned null then also fails the
  // comparison.
  ADD_FAILURE() << "no control " << name;
  return nullptr;
}

TEST(CascadeTable, EveryCaseEndsAsTheTableSays) {
  std::ifstream file(HOSTMUSTER_CASCADES_JSON);
  ASSERT_TRUE(file) << HOSTMUSTER_CASCADES_JSON;
  const json table = json::parse(file);
  ASSERT_FALSE(table.at("cases").empty());
  for (const json& c : table.at("cases")) {
    SCOPED_TRACE(c.at("name").get<std::string>());
    // Every case starts from a new window on a source seeded with 1, so no case sees another's
    // clicks.
    generator::SeededRandom random(1);
    window::Selection w(random);
    for (const json& step : c.at("steps")) {
      if (step.contains("click")) Click(w, step.at("click"));
      if (step.contains("type"))
        w.Text1.SetText(step.at("type").get<std::string>());
      if (step.contains("army")) w.List1.SetSelectedIndex(step.at("army"));
    }
    // Only the controls that a case names under "expect" are checked.
    for (const auto& [name, expected] : c.at("expect").items()) {
      EXPECT_EQ(Shown(w, name), expected) << name;
    }
  }
}

}  // namespace
}  // namespace hostmuster
