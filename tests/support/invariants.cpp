/*
 * Checks a window after a press against the rules every generated list must keep, reading the
 * three result columns, the total caption, the option controls and the press's constraints.
 * Checker makes one pass over the window. It first confirms the columns have the expected shape,
 * then parses every army row's count and points into counts_, and only then runs the section,
 * total, limit, pairing and constraint checks, all of which index counts_ by row. PressProblems
 * picks which checks apply from how the press ended, and OptionProblems checks the option controls
 * on their own.
 */
#include "support/invariants.h"

#include <charconv>
#include <optional>
#include <set>
#include <string_view>

#include "catalogue/armies.h"
#include "catalogue/magic_items.h"
#include "catalogue/unit_rows.h"
#include "generator/constraints.h"
#include "generator/generation_run.h"
#include "generator/numbers.h"
#include "window/selection.h"

namespace hostmuster::test_support {

namespace cat = catalogue;

namespace {

// Parses the whole of `text` as a decimal int. Empty text, a leading space, trailing characters or
// a value out of int range all give nullopt, so a blank or " " cell never reads as zero.
std::optional<int> Integer(std::string_view text) {
  int value = 0;
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// Linear search by exact name over indices 1 to kLastDrawableItem inclusive; index 0 is never
// searched, and a name found only outside that range gives nullptr.
const cat::MagicItem* FindItem(std::string_view name) {
  for (int i = 1; i <= cat::kLastDrawableItem; ++i) {
    if (cat::kMagicItems[i].Name == name) return &cat::kMagicItems[i];
  }
  return nullptr;
}

// References into the window's List2 (names), List3 (counts) and List4 (points) lines, so a
// Columns must not outlive the window it was taken from.
struct Columns {
  const std::vector<std::string>& names;
  const std::vector<std::string>& counts;
  const std::vector<std::string>& points;
};

// Run fills counts_ and the running sums as it goes, so each Checker is meant for a single Run on
// a fresh object.
class Checker {
 public:
  // army_ is 1-based (list index plus one), and end_ is the number of army rows, which is also the
  // index of the first line after them in List2 and List4.
  explicit Checker(const window::Selection& window)
      : w_(window),
        c_{window.List2.Lines(), window.List3.Lines(), window.List4.Lines()},
        army_(window.List1.SelectedIndex() + 1),
        end_(cat::EndRow(army_)) {}

  // Shape must pass before any cell is parsed, since the row loop indexes List3 and List4 by row.
  // It stops the run only when the lines are too few; a mismatched name is recorded and checking
  // goes on. Every later check reads counts_ by row, so the loop that fills it comes first.
  std::vector<std::string> Run() {
    if (!Shape()) return problems_;
    for (int row = 0; row < end_; ++row) {
      // A cell that does not parse is kept as -1 instead of being skipped, so counts_[row] stays
      // aligned with its row. Example: a count of 3 on a row costing 12 points must show 36 paid.
      counts_.push_back(Integer(c_.counts[row]).value_or(-1));
      const int paid = Integer(c_.points[row]).value_or(-1);
      if (paid != counts_[row] * Entry(row).Points)
        Fail("points paid of row " + std::to_string(row));
      // Sums what the rows say was paid, even where the paid check failed; Totals compares this
      // sum plus the items' points with the listed total.
      listed_points_ += paid;
    }
    Sections();
    Totals();
    Limits();
    Pairs();
    Constraints();
    return problems_;
  }

 private:
  // The catalogue entry of `row` as the run's state holds it for this built-in army.
  const cat::UnitEntry& Entry(int row) const {
    return w_.state().Entry(cat::BuiltInArmy(army_), row);
  }
  void Fail(const std::string& what) { problems_.push_back(what); }

  // Returns false only for the two length faults after which the remaining checks are not run;
  // every other mismatch is recorded and true is returned.
  bool Shape() {
    if (c_.counts.size() != static_cast<std::size_t>(end_)) {
      Fail("List3 has " + std::to_string(c_.counts.size()) + " lines");
      return false;
    }
    if (c_.names.size() != c_.points.size())
      Fail("List2 and List4 differ in length");
    // Four is the fewest extra lines a result can have. With no honours and no items, List2 ends
    // with the empty line opening the honours, the empty line closing the items, the blank line
    // and TOTAL.
    if (c_.names.size() < static_cast<std::size_t>(end_) + 4) {
      Fail("result too short");
      return false;
    }
    for (int row = 0; row < end_; ++row) {
      if (c_.names[row] != Entry(row).Name)
        Fail("name of row " + std::to_string(row));
    }
    if (c_.names.back() != "        TOTAL")
      Fail("last name line is not the total");
    if (c_.names[c_.names.size() - 2] != "" ||
        c_.points[c_.points.size() - 2] != "") {
      Fail("no blank line before the total");
    }
    if (w_.Label2.Caption() != c_.points.back())
      Fail("Label2 differs from the last line of List4");
    // Covers every line from end_ up to, but not including, the blank line and the total, whose
    // points cells are checked separately.
    for (std::size_t i = end_; i + 2 < c_.points.size(); ++i) {
      if (c_.points[i] != " ")
        Fail("points beside an extra line are not one space");
    }
    return true;
  }

  // Honour lines, then magic items, each section closed by an empty line.
  void Sections() {
    // i walks List2 from the first line after the army rows: first the honour lines, each
    // containing " has BH ", then magic item names up to the next empty line.
    std::size_t i = end_;
    if (c_.names[i] != "") Fail("honour section does not start empty");
    ++i;
    for (; i < c_.names.size() &&
           c_.names[i].find(" has BH ") != std::string::npos;
         ++i) {
      ++honours_;
      CheckHonour(c_.names[i]);
    }
    std::set<std::string> plain;
    int general_items = 0;
    // Ends at the first empty line, which closes the item section. An unknown name is reported and
    // not counted, so items_ then also falls short of the magic row's count.
    for (; i < c_.names.size() && !c_.names[i].empty(); ++i) {
      const cat::MagicItem* item = FindItem(c_.names[i]);
      if (item == nullptr) {
        Fail("unknown magic item " + c_.names[i]);
        continue;
      }
      ++items_;
      item_points_ += item->Points;
      // General's items are counted rather than deduplicated, so two of them are reported as "more
      // than one". Any other kind may appear only once by name.
      if (item->Kind == cat::kKindGeneral) {
        ++general_items;
      } else if (!plain.insert(c_.names[i]).second) {
        Fail("plain item twice: " + c_.names[i]);
      }
      if (item->Name == cat::kMagicItems[cat::kOrbItem].Name &&
          !w_.CheckTryOrb.Checked())
        Fail("orb without Try for Orb");
      if (army_ == cat::kDwarfArmy && item->Kind == cat::kKindWizard)
        Fail("wizard item for Dwarf");
    }
    if (general_items > 1) Fail("more than one general's item");
    // i now sits on the empty line closing the items; only that line, the blank line and the TOTAL
    // line may follow it.
    if (i + 3 != c_.names.size())
      Fail("unexpected lines after the magic items");
    // The last two army rows carry the numbers of magic items and battle honours drawn, and these
    // must match the lines listed below them.
    const int magic_row = end_ - 2;
    const int honours_row = end_ - 1;
    if (counts_[magic_row] != items_)
      Fail("magic row count differs from items listed");
    if (counts_[honours_row] != honours_)
      Fail("honours row count differs from honour lines");
    if (!w_.Check1.Checked() && items_ > 0) Fail("magic items with Magic off");
    if (!w_.Check2.Checked() && honours_ > 0)
      Fail("battle honours with BattleHonours off");
  }

  // The title starts after the unit name plus the eight characters of " has BH ". The honoured
  // unit must be an infantry or cavalry row with a positive count; rows 0 and end_-1 are not
  // searched.
  void CheckHonour(const std::string& line) {
    const std::string unit = line.substr(0, line.find(" has BH "));
    const std::string title = line.substr(unit.size() + 8);
    bool title_known = false;
    for (int t = 1; t <= 6; ++t)
      title_known = title_known || cat::kHonourTitles[t] == title;
    if (!title_known) Fail("unknown title in " + line);
    bool receiver = false;
    for (int row = 1; row < end_ - 1; ++row) {
      const cat::UnitEntry& e = Entry(row);
      if (e.Name == unit &&
          (e.Kind == cat::kKindInfantry || e.Kind == cat::kKindCavalry) &&
          counts_[row] > 0) {
        receiver = true;
      }
    }
    if (!receiver) Fail("honour for a unit that cannot hold it: " + line);
  }

  void Totals() {
    // The total is read from the last List4 line. It must match the run's own total and also the
    // rows paid plus the items' points.
    const std::optional<int> total = Integer(c_.points.back());
    if (!total || *total != w_.state().Total)
      Fail("listed total differs from the run's total");
    if (total && *total != listed_points_ + item_points_) {
      Fail("total " + std::to_string(*total) + " is not listed points " +
           std::to_string(listed_points_) + " plus items " +
           std::to_string(item_points_));
    }
    // An unreadable target becomes -1, so any parsed total passes the "exceeds" check and fails
    // the "ran out" one. Lizardmen get 45 points of slack: against 2000, a Lizardmen total of 1960
    // passes because 1960 + 45 > 2000, while any other army at 1960 fails. A list that ran out
    // must stay at or under the target, with no slack.
    const double target = generator::ReadNumber(w_.Text1.Text()).value_or(-1);
    const double slack = army_ == cat::kLizardmenArmy ? 45 : 0;
    if (w_.LastPress().end == generator::RunEnd::kRanOut) {
      if (total && *total > target)
        Fail("a list that ran out passes the target");
    } else if (total && !(*total + slack > target)) {
      Fail("total does not exceed the target");
    }
  }

  // No row holds more than the player owns, and every kept row holds
  // exactly its kept count.
  void Constraints() {
    // Without constraints there are no owned or kept counts to compare, so nothing is checked.
    const std::optional<generator::Constraints>& constraints =
        w_.ListConstraints();
    if (!constraints) return;
    // Row 0 is never checked. An owned or kept count on a row that is no unit row is itself a
    // problem, and it is still compared.
    for (int row = 1; row < end_; ++row) {
      const std::optional<int> owned = constraints->owned.Get(row);
      const std::optional<int> kept = constraints->kept.Get(row);
      if ((owned || kept) && !cat::IsUnitRow(army_, row))
        Fail("a count for row " + std::to_string(row) + ", no unit row");
      if (owned && counts_[row] > *owned)
        Fail("row " + std::to_string(row) + " above its owned count");
      if (kept && counts_[row] != *kept)
        Fail("row " + std::to_string(row) + " not at its kept count");
    }
  }

  // Limits scale with whole thousands of the target, after rounding half to even. For Use Max the
  // factor is the thousands times 1 (Normal) or 2 (Double), never below 1. So 2500 gives 2 or 4,
  // and 800 gives 1. Only standard and supported rows are capped, at MaxCount times the factor.
  void Limits() {
    const int32_t whole = generator::RoundHalfEven(
        generator::ReadNumber(w_.Text1.Text()).value_or(0));
    if (w_.CheckMax.Checked()) {
      int32_t factor = whole / 1000 * (w_.OptMaxNorm.Selected() ? 1 : 2);
      if (factor < 1) factor = 1;
      for (int row = 1; row < end_; ++row) {
        const cat::UnitEntry& e = Entry(row);
        if ((e.Rule == cat::kRuleStandard || e.Rule == cat::kRuleSupported) &&
            counts_[row] > e.MaxCount * factor) {
          Fail("row " + std::to_string(row) + " above its maximum");
        }
      }
    }
    if (w_.Checkmin.Checked()) {
      // Use Min has no floor: a target under 1000 gives factor 0 and no minimums. Half keeps the
      // fraction, so at 3000 the factor is 1.5 and a row with MinCount 1 needs at least 2. The
      // loop runs from row 1 up to the first row of magic kind and skips special rows.
      const int32_t whole_factor = whole / 1000;
      const double factor =
          w_.OptMinNorm.Selected() ? whole_factor : whole_factor / 2.0;
      for (int row = 1; Entry(row).Kind != cat::kKindMagic; ++row) {
        if (Entry(row).Kind != cat::kKindSpecial &&
            counts_[row] < Entry(row).MinCount * factor) {
          Fail("row " + std::to_string(row) + " below its minimum");
        }
      }
    }
  }

  // Rows that come once, after, or instead of their neighbours.
  void Pairs() {
    // Covers rows 1 to end_-3, leaving out the magic and honours rows. row + 1 is at most the
    // magic row, so NotWithNext never reads past the army rows. The single rules allow one of a
    // row, and inert allows none.
    for (int row = 1; row < end_ - 2; ++row) {
      const int16_t rule = Entry(row).Rule;
      const int n = counts_[row];
      const bool single =
          rule == cat::kRuleSingleAlt || rule == cat::kRuleAfterPrevious ||
          rule == cat::kRuleNotWithNext || rule == cat::kRuleNotWithPrevious ||
          rule == cat::kRuleBloodline || rule == cat::kRuleInert;
      if (single && n > (rule == cat::kRuleInert ? 0 : 1))
        Fail("row " + std::to_string(row) + " more than once");
      if (rule == cat::kRuleAfterPrevious && n > 0 && counts_[row - 1] == 0)
        Fail("row " + std::to_string(row) + " without the row above");
      if (rule == cat::kRuleNotWithNext && n + counts_[row + 1] > 1)
        Fail("row " + std::to_string(row) + " together with the row below");
      // A supported row needs two of the row above for each one of its own, by integer division: 5
      // above allows 2.
      if (rule == cat::kRuleSupported && n > counts_[row - 1] / 2)
        Fail("row " + std::to_string(row) + " without support");
    }
    if (army_ == cat::kBrettonianArmy &&
        counts_[cat::kBrettonianKnightsRow] < 1)
      Fail("Brettonian without Knights");
    if (army_ == cat::kDaemonArmy && (counts_[cat::kDaemonSorcererRow] < 1 ||
                                      counts_[cat::kLesserDaemonsRow] < 1)) {
      Fail("Daemon Chaos without its forced rows");
    }
    // The bloodline row must show a catalogue bloodline's name, with count 1 for one that costs
    // points and 0 for one that costs none.
    if (army_ == cat::kVampireArmy) {
      const std::string& name = c_.names[cat::kBloodlineRow];
      const int n = counts_[cat::kBloodlineRow];
      bool known = false;
      for (const cat::BloodlineEntry& b : cat::kBloodlines) {
        known = known || (b.Name == name && n == (b.Points == 0 ? 0 : 1));
      }
      if (!known)
        Fail("bloodline row shows " + name + " with count " +
             std::to_string(n));
    }
  }

  // w_ and c_ refer into the window, so a Checker must not outlive it.
  const window::Selection& w_;
  Columns c_;
  int army_;
  int end_;
  // counts_[row] is the parsed count of army row `row`, or -1 when its cell did not parse.
  std::vector<int> counts_;
  int listed_points_ = 0;
  int item_points_ = 0;
  int items_ = 0;
  int honours_ = 0;
  std::vector<std::string> problems_;
};

// A list that ran out says so with the total and the target it was drawn
// against, and blames only a limit the press had.
bool RanOutLineFits(const window::Selection& window) {
  // The line must match one of three fixed wordings, built on the shown total and on the target as
  // PointsText formats it. The reason it names must be a limit the press actually had: a non-empty
  // collection, non-empty kept rows, or kept rows with Use Max checked. Any other line does not
  // fit, and neither does a press with no constraints.
  const std::optional<generator::Constraints>& constraints =
      window.ListConstraints();
  if (!constraints) return false;
  const std::string where =
      " at " + window.Label2.Caption() + " of " +
      generator::PointsText(
          generator::ReadNumber(window.Text1.Text()).value_or(0)) +
      " points; the list ends there.";
  const std::string& line = window.LastPress().line;
  if (line == "The collection runs out" + where) {
    return !constraints->owned.empty();
  }
  if (line == "The kept rows leave nothing more to draw" + where) {
    return !constraints->kept.empty();
  }
  if (line == "The kept rows and Use Max leave nothing more to draw" + where) {
    return !constraints->kept.empty() && window.CheckMax.Checked();
  }
  return false;
}

}  // namespace

// A fresh Checker on each call, so no counts or sums carry over between checks.
std::vector<std::string> ResultProblems(const window::Selection& window) {
  return Checker(window).Run();
}

// Copies of the columns and caption, so the snapshot stays as it was after later presses.
ShownList ShownListOf(const window::Selection& window) {
  return {window.List2.Lines(), window.List3.Lines(), window.List4.Lines(),
          window.Label2.Caption()};
}

// A plain listing must carry no line. A run-out listing is checked as a list and also for a
// fitting line. A refusal or giving up must give exactly one non-empty line and leave the shown
// list equal to `before`. kNone, or any end not handled, reports that the press left no outcome.
std::vector<std::string> PressProblems(const window::Selection& window,
                                       const ShownList& before) {
  const generator::RunOutcome& outcome = window.LastPress();
  switch (outcome.end) {
    case generator::RunEnd::kListed:
      if (!outcome.line.empty()) return {"a plain list with a line"};
      return ResultProblems(window);
    case generator::RunEnd::kRanOut: {
      std::vector<std::string> problems = ResultProblems(window);
      if (!RanOutLineFits(window)) {
        problems.push_back("the ran-out line names what the press lacks: " +
                           outcome.line);
      }
      return problems;
    }
    case generator::RunEnd::kRefused:
    case generator::RunEnd::kGaveUp:
      if (outcome.line.empty() ||
          outcome.line.find('\n') != std::string::npos) {
        return {"a press that listed nothing without one line"};
      }
      if (ShownListOf(window) != before) return {"the shown list changed"};
      return {};
    case generator::RunEnd::kNone:
      break;
  }
  return {"no outcome after a press"};
}

// When a group's box is on, both of its buttons are enabled and exactly one is selected; when it
// is off, neither is selected and both are disabled and greyed. Try for Orb must be enabled
// exactly when Magic is checked, and Use Min may not stay checked while it is disabled.
std::vector<std::string> OptionProblems(const window::Selection& w) {
  using window::SystemColour;
  std::vector<std::string> problems;
  const auto check_group =
      [&](const window::CheckBox& box, const window::OptionButton& normal,
          const window::OptionButton& other, const std::string& name) {
        if (box.Checked()) {
          if (!normal.Enabled || !other.Enabled)
            problems.push_back(name + " on with options disabled");
          if (normal.Selected() == other.Selected())
            problems.push_back(name + " on without exactly one option");
        } else {
          if (normal.Selected() || other.Selected())
            problems.push_back(name + " off with an option selected");
          if (normal.Enabled || other.Enabled)
            problems.push_back(name + " off with options enabled");
          if (normal.TextColour != SystemColour::kGreyText ||
              other.TextColour != SystemColour::kGreyText) {
            problems.push_back(name + " off with options not grey");
          }
        }
      };
  check_group(w.CheckMax, w.OptMaxNorm, w.OptMaxDouble, "Use Max");
  check_group(w.Checkmin, w.OptMinNorm, w.OptMinHalf, "Use Min");
  if (w.CheckTryOrb.Enabled != w.Check1.Checked())
    problems.push_back("Try for Orb enabled unlike Magic");
  if (!w.Checkmin.Enabled && w.Checkmin.Checked())
    problems.push_back("Use Min checked while barred");
  return problems;
}

}  // namespace hostmuster::test_support
