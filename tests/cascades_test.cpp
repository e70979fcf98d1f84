// The option cascades of tests/data/cascades.json on the window layer; the
// browser tests run the same table on the page.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "generator/random_source.h"
#include "window/selection.h"

namespace hostmuster {
namespace {

using nlohmann::json;

void Click(window::Selection& w, const std::string& name) {
  if (name == "Check1") return w.Check1.UserClick();
  if (name == "Check2") return w.Check2.UserClick();
  if (name == "CheckTryOrb") return w.CheckTryOrb.UserClick();
  if (name == "CheckMax") return w.CheckMax.UserClick();
  if (name == "Checkmin") return w.Checkmin.UserClick();
  if (name == "OptMaxNorm") return w.OptMaxNorm.UserClick();
  if (name == "OptMaxDouble") return w.OptMaxDouble.UserClick();
  if (name == "OptMinNorm") return w.OptMinNorm.UserClick();
  if (name == "OptMinHalf") return w.OptMinHalf.UserClick();
  if (name == "CmdGenerate") return w.CmdGenerate.UserClick();
  FAIL() << "no control " << name;
}

// [checked, enabled] as the table writes a check box or option button.
json Shown(window::Selection& w, const std::string& name) {
  if (name == "Text1") return w.Text1.Text();
  if (name == "army") return w.List1.SelectedIndex();
  auto pair = [](bool checked, bool enabled) { return json{checked, enabled}; };
  if (name == "Check1") return pair(w.Check1.Checked(), w.Check1.Enabled);
  if (name == "Check2") return pair(w.Check2.Checked(), w.Check2.Enabled);
  if (name == "CheckTryOrb")
    return pair(w.CheckTryOrb.Checked(), w.CheckTryOrb.Enabled);
  if (name == "CheckMax") return pair(w.CheckMax.Checked(), w.CheckMax.Enabled);
  if (name == "Checkmin") return pair(w.Checkmin.Checked(), w.Checkmin.Enabled);
  if (name == "OptMaxNorm")
    return pair(w.OptMaxNorm.Selected(), w.OptMaxNorm.Enabled);
  if (name == "OptMaxDouble")
    return pair(w.OptMaxDouble.Selected(), w.OptMaxDouble.Enabled);
  if (name == "OptMinNorm")
    return pair(w.OptMinNorm.Selected(), w.OptMinNorm.Enabled);
  if (name == "OptMinHalf")
    return pair(w.OptMinHalf.Selected(), w.OptMinHalf.Enabled);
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
    generator::SeededRandom random(1);
    window::Selection w(random);
    for (const json& step : c.at("steps")) {
      if (step.contains("click")) Click(w, step.at("click"));
      if (step.contains("type"))
        w.Text1.SetText(step.at("type").get<std::string>());
      if (step.contains("army")) w.List1.SetSelectedIndex(step.at("army"));
    }
    for (const auto& [name, expected] : c.at("expect").items()) {
      EXPECT_EQ(Shown(w, name), expected) << name;
    }
  }
}

}  // namespace
}  // namespace hostmuster
