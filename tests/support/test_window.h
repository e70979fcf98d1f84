// A window driven by scripted fractions, for exact generation tests.
#pragma once

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/armies.h"
#include "catalogue/unit_rows.h"
#include "generator/constraints.h"
#include "generator/generation_run.h"
#include "support/fractions.h"
#include "support/scripted_random.h"
#include "window/selection.h"

namespace hostmuster::test_support {

class TestWindow {
 public:
  ScriptedRandom random;
  window::Selection window{random};

  void SelectArmy(int army) { window.List1.SetSelectedIndex(army - 1); }
  void Type(std::string_view target) { window.Text1.SetText(target); }
  void Rolls(const std::vector<int>& rolls) {
    for (int roll : rolls) random.Add({Roll(roll)});
  }
  void Fractions(const std::vector<float>& fractions) { random.Add(fractions); }
  // After the script, every further draw lands on `roll`.
  void ThenRoll(int roll) { random.Then(Roll(roll)); }
  void Generate() { window.CmdGenerate.UserClick(); }

  // Adds `count` of the unit row named `row` to the selected army's
  // collection, or to its kept rows.
  void Own(std::string_view row, int count) {
    generator::RowCounts owned = window.holdings().Collection(army());
    owned.Set(RowNamed(row), count);
    window.holdings().SetCollection(army(), owned);
  }
  void Keep(std::string_view row, int count) {
    generator::RowCounts kept = window.holdings().Kept();
    kept.Set(RowNamed(row), count);
    window.holdings().SetKept(army(), kept);
  }
  const generator::RunOutcome& Outcome() const { return window.LastPress(); }

  int army() const { return window.List1.SelectedIndex() + 1; }
  const std::vector<std::string>& names() const { return window.List2.Lines(); }
  const std::vector<std::string>& points() const {
    return window.List4.Lines();
  }

  // Count and points paid of the listed row, or -1 when it is not listed.
  int CountOf(std::string_view name) const {
    return Column(window.List3.Lines(), name);
  }
  int PaidFor(std::string_view name) const {
    return Column(window.List4.Lines(), name);
  }
  int Total() const { return std::stoi(window.Label2.Caption()); }

  // The lines after the army's rows, up to the blank line before the total.
  std::vector<std::string> Extras() const {
    const auto& lines = names();
    const std::size_t end = static_cast<std::size_t>(catalogue::EndRow(army()));
    return {lines.begin() + static_cast<long>(end), lines.end() - 2};
  }

 private:
  // A name that is no unit row is a fault of the test itself.
  int RowNamed(std::string_view name) const {
    const std::optional<int> row = catalogue::FindUnitRow(army(), name);
    if (!row) throw std::invalid_argument("no unit row " + std::string(name));
    return *row;
  }

  int Column(const std::vector<std::string>& column,
             std::string_view name) const {
    const int end = catalogue::EndRow(army());
    for (int row = 0; row < end; ++row) {
      if (names()[row] == name) return std::stoi(column[row]);
    }
    return -1;
  }
};

}  // namespace hostmuster::test_support
