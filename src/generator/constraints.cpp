#include "generator/constraints.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "catalogue/armies.h"
#include "catalogue/army_names.h"
#include "catalogue/unit_rows.h"
#include "generator/numbers.h"
#include "generator/rules.h"

namespace hostmuster::generator {

namespace cat = catalogue;

namespace {

std::string_view NameOf(const cat::Army& army, int row) {
  return army.Row(row).Name;
}

std::optional<ConstraintProblem> NoArmy(int army) {
  return ConstraintProblem{0, "There is no army " + std::to_string(army) +
                                  "; armies run from 1 to " +
                                  std::to_string(cat::kArmyCount)};
}

// "1 is kept", "3 are kept".
std::string Kept(int count) {
  return std::to_string(count) + (count == 1 ? " is kept" : " are kept");
}

std::string Quoted(std::string_view name) {
  std::string quoted;
  quoted.reserve(name.size() + 2);
  quoted.append(1, '"').append(name).append(1, '"');
  return quoted;
}

std::string NotAUnitRow(const cat::Army& army, int row, std::string_view what) {
  return Quoted(NameOf(army, row)) + " (row " + std::to_string(row) +
         ") is not a unit row of " + std::string(army.name) +
         "; only unit rows can be " + std::string(what);
}

// `what` is "owned" or "kept", `count_name` "an owned count" or "a kept
// count".
std::optional<ConstraintProblem> CheckCounts(const cat::Army& army,
                                             const RowCounts& counts,
                                             int fewest, int most,
                                             std::string_view what,
                                             std::string_view count_name) {
  if (counts.empty()) return std::nullopt;
  const uint32_t unit_rows = army.unit_rows;
  for (uint32_t left = counts.rows(); left != 0; left &= left - 1) {
    const int row = std::countr_zero(left);
    const RowCount entry{row, counts.CountOf(row)};
    if (!(unit_rows >> row & 1u)) {
      return ConstraintProblem{entry.row, NotAUnitRow(army, entry.row, what)};
    }
    if (entry.count < fewest || entry.count > most) {
      std::string line = std::string(NameOf(army, entry.row)) + ": " +
                         std::string(count_name) + " runs from " +
                         std::to_string(fewest) + " to " +
                         std::to_string(most) + ", not " +
                         std::to_string(entry.count);
      if (fewest > 0 && entry.count == 0)
        line += " (owning 0 leaves a row out)";
      return ConstraintProblem{entry.row, std::move(line)};
    }
  }
  return std::nullopt;
}

// Everything CheckPress looks at, worked out once.
class PressCheck {
 public:
  PressCheck(const PressSettings& settings, const Constraints& constraints)
      : s_(settings),
        c_(constraints),
        army_(*settings.army),
        magic_row_(settings.army->magic_row) {
    // Only kept rows and minimums look at the start of an attempt.
    if (c_.kept.empty() && !s_.use_min) return;
    for (int row = 1; row < magic_row_; ++row) {
      start_[row] =
          std::max(ForcedCount(army_, row), c_.kept.Get(row).value_or(0));
    }
  }

  std::optional<ConstraintProblem> Run() const {
    if (auto problem = CheckOwned(army_, c_.owned)) return problem;
    if (auto problem = CheckKept(army_, c_.kept)) return problem;
    if (auto problem = MinimumsAgainstCollection()) return problem;
    if (auto problem = ForcedRowsOwned()) return problem;
    for (uint32_t left = c_.kept.rows(); left != 0; left &= left - 1) {
      const int row = std::countr_zero(left);
      if (auto problem = KeptRow(row, c_.kept.CountOf(row))) return problem;
    }
    return MinimumsOutOfReach();
  }

 private:
  const cat::UnitEntry& Entry(int row) const { return army_.Row(row); }
  std::string Name(int row) const { return std::string(Entry(row).Name); }
  std::string Target() const { return PointsText(s_.target); }

  // The least count the minimum check accepts for `row`: 0 without Use
  // Min and for rows of kind "special".
  int Minimum(int row) const {
    if (!s_.use_min || Entry(row).Kind == cat::kKindSpecial) return 0;
    return static_cast<int>(std::ceil(Entry(row).MinCount * s_.min_factor));
  }
  bool UnderMinimum(int row, int count) const {
    return s_.use_min && Entry(row).Kind != cat::kKindSpecial &&
           count < Entry(row).MinCount * s_.min_factor;
  }
  std::string MinimumAsk(int row) const {
    return "Use Min at " + Target() + " points asks for at least " +
           std::to_string(Minimum(row)) + " " + Name(row);
  }

  std::optional<ConstraintProblem> MinimumsAgainstCollection() const {
    if (!s_.use_min) return std::nullopt;
    for (int row = 1; row < magic_row_; ++row) {
      const std::optional<int> owned = c_.owned.Get(row);
      if (owned && *owned < Minimum(row)) {
        return ConstraintProblem{
            row,
            MinimumAsk(row) + "; the collection has " + std::to_string(*owned)};
      }
    }
    return std::nullopt;
  }

  std::optional<ConstraintProblem> ForcedRowsOwned() const {
    for (uint32_t left = army_.forced_rows; left != 0; left &= left - 1) {
      const int forced = std::countr_zero(left);
      if (c_.owned.Get(forced).value_or(1) < 1) {
        return ConstraintProblem{forced, "Every " + std::string(army_.name) +
                                             " list holds " + Name(forced) +
                                             "; the collection has 0"};
      }
    }
    return std::nullopt;
  }

  std::optional<ConstraintProblem> KeptRow(int row, int count) const {
    const auto problem = [row](std::string line) {
      return ConstraintProblem{row, std::move(line)};
    };
    const cat::UnitEntry& entry = Entry(row);
    const std::optional<int> owned = c_.owned.Get(row);
    if (owned && count > *owned) {
      return problem(std::to_string(count) + " " + Name(row) +
                     (count == 1 ? " is" : " are") +
                     " kept; the collection has " + std::to_string(*owned));
    }
    const RuleFacts& rule = FactsOf(entry.Rule);
    const int ceiling = rule.ceiling;
    if (count > ceiling) {
      return problem(
          Name(row) +
          (ceiling == 0 ? " never comes; " : " comes at most once; ") +
          Kept(count));
    }
    if (s_.use_max && rule.use_max_limits &&
        count > entry.MaxCount * s_.max_factor) {
      return problem("Use Max at " + Target() + " points allows at most " +
                     std::to_string(entry.MaxCount * s_.max_factor) + " " +
                     Name(row) + "; " + Kept(count));
    }
    if (UnderMinimum(row, count)) {
      return problem(MinimumAsk(row) + "; " + Kept(count));
    }
    return Neighbours(row, count);
  }

  // The rules that tie a row to the row above or below it.
  std::optional<ConstraintProblem> Neighbours(int row, int count) const {
    const auto problem = [row](std::string line) {
      return ConstraintProblem{row, std::move(line)};
    };
    const RuleFacts& rule = FactsOf(Entry(row).Rule);
    const int other = row + rule.neighbour;
    switch (rule.tie) {
      case Tie::kComesAfter:
        if (start_[other] == 0) {
          return problem(Name(row) + " comes only after " + Name(other) +
                         "; " + Name(other) + " is not kept");
        }
        break;
      case Tie::kNeverWith:
        if (start_[other] > 0) {
          const int first = std::min(row, other);
          return problem(Name(first) + " and " + Name(first + 1) +
                         " never come together; both are kept");
        }
        break;
      case Tie::kTwoEach:
        if (!(s_.target > kSupportedRowsAbove)) {
          return problem(Name(row) + " comes only above " +
                         PointsText(kSupportedRowsAbove) +
                         " points; the target is " + Target());
        }
        if (count > start_[other] / 2) {
          return problem("Each " + Name(row) + " needs two " + Name(other) +
                         "; " + Kept(count) + " with " +
                         std::to_string(start_[other]) + " " + Name(other));
        }
        break;
      case Tie::kNone:
        break;
    }
    return std::nullopt;
  }

  // Every attempt starts from the general, the forced and the kept rows and
  // draws only while its total is at most the target, so each unit that a
  // minimum still lacks is drawn at such a total; only the last one drawn
  // may carry the list past the target. Other draws only add points, and
  // every row with a minimum takes while Use Max and the collection allow
  // the minimum (both checked before this), so the cheapest way to the
  // minimums draws the short rows alone, the dearest unit last. The
  // Lizardmen trade gives a "Skinks" only for a dearer "Carnosuar" drawn
  // instead, which never brings the minimums nearer; an army file's trade
  // is refused unless it gives a row no dearer than the one it replaces.
  //
  // The sums run in 64 bits: 21 rows of 9999 points, each asking for 17982
  // units at 18000 points, come to about 3.8 billion.
  std::optional<ConstraintProblem> MinimumsOutOfReach() const {
    if (!s_.use_min) return std::nullopt;
    int64_t start_total = Entry(0).Points;
    for (int row = 1; row < magic_row_; ++row) {
      if (army_.IsUnitRow(row)) {
        start_total += int64_t{start_[row]} * Entry(row).Points;
      }
    }
    int64_t lacking = 0;
    int64_t dearest = 0;
    // Bit r set for each row r short of its minimum; no list to allocate,
    // as every constrained press asks.
    uint32_t short_rows = 0;
    for (int row = 1; row < magic_row_; ++row) {
      const int units = Minimum(row) - start_[row];
      if (units <= 0) continue;
      short_rows |= 1u << row;
      lacking += int64_t{units} * Entry(row).Points;
      dearest = std::max<int64_t>(dearest, Entry(row).Points);
    }
    if (short_rows == 0) return std::nullopt;
    const int first = std::countr_zero(short_rows);
    // Both sums lie far below 2^53, so a double holds them exactly.
    if (static_cast<double>(start_total) > s_.target) {
      return ConstraintProblem{
          first, "The general, the forced and the kept rows already pass " +
                     Target() + " points, yet Use Min asks for at least " +
                     std::to_string(Minimum(first)) + " " + Name(first) +
                     "; the list holds " + std::to_string(start_[first])};
    }
    if (static_cast<double>(start_total + lacking - dearest) <= s_.target) {
      return std::nullopt;
    }
    return ConstraintProblem{
        first, "Use Min at " + Target() + " points asks for at least " +
                   Asked(short_rows) +
                   "; the general, the forced and the kept rows come to " +
                   std::to_string(start_total) + " points, so a list passes " +
                   Target() + " points before it can hold them"};
  }

  // "2 Warriors", "4 Halbardiers and 4 CrossBows", "1 A, 2 B and 3 C".
  std::string Asked(uint32_t rows) const {
    std::string text;
    for (uint32_t left = rows; left != 0; left &= left - 1) {
      const int row = std::countr_zero(left);
      if (!text.empty()) text += (left & (left - 1)) == 0 ? " and " : ", ";
      text += std::to_string(Minimum(row)) + " " + Name(row);
    }
    return text;
  }

  const PressSettings& s_;
  const Constraints& c_;
  const cat::Army& army_;
  int magic_row_;
  // What every attempt holds of each unit row before its first draw.
  std::array<int, cat::kRowCount> start_{};
};

}  // namespace

std::optional<ConstraintProblem> CheckOwned(const cat::Army& army,
                                            const RowCounts& owned) {
  return CheckCounts(army, owned, 0, kMostOwned, "owned", "an owned count");
}

std::optional<ConstraintProblem> CheckOwned(int army, const RowCounts& owned) {
  if (owned.empty()) return std::nullopt;
  if (army < 1 || army > cat::kArmyCount) return NoArmy(army);
  return CheckOwned(cat::BuiltInArmy(army), owned);
}

std::optional<ConstraintProblem> CheckKept(const cat::Army& army,
                                           const RowCounts& kept) {
  return CheckCounts(army, kept, kFewestKept, kMostKept, "kept",
                     "a kept count");
}

std::optional<ConstraintProblem> CheckKept(int army, const RowCounts& kept) {
  if (kept.empty()) return std::nullopt;
  if (army < 1 || army > cat::kArmyCount) return NoArmy(army);
  return CheckKept(cat::BuiltInArmy(army), kept);
}

std::optional<ConstraintProblem> CheckPress(const PressSettings& settings,
                                            const Constraints& constraints) {
  if (!settings.army || !settings.army->rows) return NoArmy(0);
  return PressCheck(settings, constraints).Run();
}

std::string RanOutLine(RanOutCause cause, int32_t total, double target) {
  const std::string where = std::to_string(total) + " of " +
                            PointsText(target) +
                            " points; the list ends there.";
  switch (cause) {
    case RanOutCause::kCollection:
      return "The collection runs out at " + where;
    case RanOutCause::kKeptRowsAndUseMax:
      return "The kept rows and Use Max leave nothing more to draw at " + where;
    case RanOutCause::kArmyRows:
      return "The army's rows leave nothing more to draw at " + where;
    case RanOutCause::kKeptRows:
      break;
  }
  return "The kept rows leave nothing more to draw at " + where;
}

std::string GaveUpLine(const PressSettings& settings, int row, int misses) {
  const cat::UnitEntry& entry = settings.army->Row(row);
  const int minimum =
      static_cast<int>(std::ceil(entry.MinCount * settings.min_factor));
  return "Gave up after " + std::to_string(kMostAttempts) +
         " attempts: Use Min at " + PointsText(settings.target) +
         " points asks for at least " + std::to_string(minimum) + " " +
         std::string(entry.Name) + ", and " + std::to_string(misses) +
         " of them had fewer";
}

}  // namespace hostmuster::generator
