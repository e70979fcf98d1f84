// Every invariant the run relies on in an army, checked in one place: by
// the build for the built-in armies, and by the army file reader for a
// player's army, which names the row and field of the first fault.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "catalogue/army.h"
#include "catalogue/records.h"
#include "generator/name_characters.h"
#include "generator/rules.h"

namespace hostmuster::generator {

// Bounds of what an army may hold.
inline constexpr int kMostPoints = 9999;
inline constexpr int kMostUnitCount = 999;
inline constexpr std::size_t kMostNameBytes = 40;
inline constexpr std::size_t kMostKindBytes = 20;
inline constexpr std::size_t kMostEditionBytes = 80;

// Where the fault lies: a row of the army (0 the general, then the unit
// rows, the magic row and the honours row) or the army as a whole (-1),
// the field at fault as army files name it, and what is wrong, as the end
// of a sentence. When the fault lies between two rows, `other` is the
// second, which the sentence ends by naming, and otherwise -1.
struct ArmyFault {
  int row = -1;
  std::string_view field;
  std::string_view problem;
  int other = -1;
};

namespace detail {

constexpr bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A fault of a name shown in lists and messages; nothing when sound.
constexpr std::optional<std::string_view> NameFault(std::string_view name,
                                                    std::size_t most) {
  if (name.empty()) return "is empty";
  if (name.size() > most)
    return "is too long (at most 40 bytes for a name, 20 for a kind, 80 for an "
           "edition)";
  if (HoldsNameControl(name)) return "holds a control character";
  return std::nullopt;
}

constexpr bool ValidCount(int count) {
  return count >= 0 && count <= kMostUnitCount;
}

constexpr std::optional<ArmyFault> RowFault(const catalogue::Army& army,
                                            int row) {
  namespace cat = catalogue;
  const cat::UnitEntry& entry = army.Row(row);
  const bool unit_area = row >= 1 && row < army.magic_row;
  if (auto fault = NameFault(entry.Name, kMostNameBytes)) {
    return ArmyFault{row, "name", *fault};
  }
  if (entry.Points < 0 || entry.Points > kMostPoints) {
    return ArmyFault{row, "points", "runs from 0 to 9999"};
  }
  if (row == 0) return std::nullopt;
  if (unit_area) {
    if (auto fault = NameFault(entry.Kind, kMostKindBytes)) {
      return ArmyFault{row, "kind", *fault};
    }
    if (entry.Kind == cat::kKindGeneral || entry.Kind == cat::kKindMagic) {
      return ArmyFault{row, "kind",
                       "may not be \"Gen\" or \"magic\", which belong to the "
                       "general and the magic row"};
    }
    if (AllDigits(entry.Name)) {
      return ArmyFault{row, "name",
                       "is all digits, which would read as a row number"};
    }
    for (char c : entry.Name) {
      if (c == '/' || c == '\\') return ArmyFault{row, "name", "holds / or \\"};
    }
    for (int other = 1; other < row; ++other) {
      if (army.Row(other).Name == entry.Name) {
        return ArmyFault{row, "name", "repeats the name of an earlier row"};
      }
    }
    if (!ValidCount(entry.MinCount)) {
      return ArmyFault{row, "min", "runs from 0 to 999"};
    }
    if (!ValidCount(entry.MaxCount)) {
      return ArmyFault{row, "max", "runs from 0 to 999"};
    }
    const int16_t code = entry.Rule;
    if (RuleName(code).empty()) {
      return ArmyFault{row, "rule", "is not a rule a unit row may have"};
    }
    const RuleFacts& facts = FactsOf(code);
    if (facts.neighbour < 0 && row == 1) {
      return ArmyFault{row, "rule", "reads the row above, and there is none"};
    }
    if (facts.neighbour > 0 && row + 1 >= army.magic_row) {
      return ArmyFault{row, "rule", "reads the row below, and there is none"};
    }
    // Short of support, the rule takes a unit of the row above as a
    // "standard" row takes, past any bound that row's own rule sets.
    if (facts.tie == Tie::kTwoEach &&
        army.Row(row + facts.neighbour).Rule != cat::kRuleStandard) {
      return ArmyFault{row, "rule",
                       "is \"one-per-two-above\", which reads only a "
                       "\"standard\" row above it; the row above is",
                       row + facts.neighbour};
    }
    // A list ends when its total passes the target.
    if (facts.ceiling == kNoCeiling && code != cat::kRuleBloodline &&
        entry.Points == 0) {
      return ArmyFault{row, "points",
                       "is 0 on a row that may come without limit, so a "
                       "list of it would never end"};
    }
    // Whether a press's minimums can ever be met is worked out from their
    // rows' points, which holds while each such row takes by the standard
    // rule and allows its minimum under Use Max.
    if (entry.MinCount > 0 && entry.Kind != cat::kKindSpecial &&
        (code != cat::kRuleStandard || entry.MinCount > entry.MaxCount)) {
      return ArmyFault{row, "min",
                       "may be above 0 only on a \"standard\" row whose max is "
                       "at least its min"};
    }
    if (code == cat::kRuleBloodline) {
      if (entry.MinCount != 0) {
        return ArmyFault{row, "min", "must be 0 on the bloodline row"};
      }
      if (row != army.bloodline_row) {
        return ArmyFault{row, "rule", "gives a second bloodline row"};
      }
    }
  } else if (entry.MinCount != 0) {
    return ArmyFault{row, "min", "must be 0 from the magic row on"};
  }
  return std::nullopt;
}

}  // namespace detail

// The first fault of `army`, in row order and then the army's own data;
// nothing when the run may draw from it.
constexpr std::optional<ArmyFault> CheckArmy(const catalogue::Army& army) {
  namespace cat = catalogue;
  if (auto fault = detail::NameFault(army.name, kMostNameBytes)) {
    return ArmyFault{-1, "name", *fault};
  }
  if (!army.edition.empty()) {
    if (auto fault = detail::NameFault(army.edition, kMostEditionBytes)) {
      return ArmyFault{-1, "edition", *fault};
    }
  }
  if (!army.rows || army.magic_row < 2 || army.end_row != army.magic_row + 2 ||
      army.end_row >= cat::kRowCount) {
    return ArmyFault{-1, "rows", "must hold 1 to 21 unit rows"};
  }
  int32_t band = 0;
  for (int row = 0; row < army.end_row; ++row) {
    if (auto fault = detail::RowFault(army, row)) return fault;
    if (row == 0) continue;
    const int32_t top = army.Row(row).Chance;
    if (top <= band) return ArmyFault{row, "share", "must be at least 1"};
    band = top;
  }
  if (band != 100)
    return ArmyFault{-1, "share", "must add up to 100 over every row"};
  const cat::UnitEntry& magic = army.Row(army.magic_row);
  const cat::UnitEntry& honours = army.Row(army.magic_row + 1);
  if (magic.Kind != cat::kKindMagic || magic.Rule != cat::kRuleMagic ||
      honours.Rule != cat::kRuleHonours) {
    return ArmyFault{-1, "rows", "must end with the magic and the honours row"};
  }
  if (army.unit_rows != cat::UnitRowsOf(*army.rows, army.magic_row)) {
    return ArmyFault{-1, "rows", "must mark the army's unit rows"};
  }
  if ((army.forced_rows & ~army.unit_rows) != 0) {
    return ArmyFault{-1, "forced", "names a row that is not a unit row"};
  }
  const cat::Trade& trade = army.trade;
  if (trade.replaced != 0) {
    if (!army.IsUnitRow(trade.replaced) || !army.IsUnitRow(trade.given) ||
        (trade.weighed & ~army.unit_rows) != 0) {
      return ArmyFault{-1, "trade", "names a row that is not a unit row"};
    }
    if (trade.replaced == trade.given) {
      return ArmyFault{-1, "trade", "trades a row for itself"};
    }
    // The refusal of impossible requests counts on a trade never bringing
    // a list nearer its minimums.
    if (army.Row(trade.given).Points > army.Row(trade.replaced).Points) {
      return ArmyFault{-1, "trade",
                       "gives a row that costs more than the row it "
                       "replaces"};
    }
  }
  if (army.barred_items[0]) {
    return ArmyFault{-1, "barred", "names no item kind"};
  }
  for (std::size_t item = 1; item < army.barred_items.size(); ++item) {
    if (army.barred_items[item] &&
        cat::kMagicItems[item].Kind == cat::kKindGeneral) {
      return ArmyFault{-1, "barred", "cannot bar the general's items"};
    }
  }
  return std::nullopt;
}

static_assert(
    [] {
      for (int army = 1; army <= catalogue::kArmyCount; ++army) {
        if (CheckArmy(catalogue::BuiltInArmy(army))) return false;
      }
      return true;
    }(),
    "a built-in army breaks an invariant the run relies on");

}  // namespace hostmuster::generator
