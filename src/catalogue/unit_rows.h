// The unit rows of an army: the rows a player can own and keep, and how a
// front end names one of them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "catalogue/armies.h"
#include "catalogue/army.h"
#include "catalogue/records.h"

namespace hostmuster::catalogue {

// The army's magic row (1 to 13): in every built-in list the row two
// above the end row, as the catalogue's own checks require.
constexpr int MagicRow(int army) { return EndRow(army) - 2; }

// Whether `row` of built-in army `army` (1 to 13) is a unit row (see
// Army::unit_rows); false for any other army.
constexpr bool IsUnitRow(int army, int row) {
  return army >= 1 && army <= kArmyCount && BuiltInArmy(army).IsUnitRow(row);
}
static_assert(!IsUnitRow(kVampireArmy, kBloodlineRow) &&
              IsUnitRow(kVampireArmy, kBloodlineRow + 1));

// The unit row of `army` (1 to 13) that `text` names: the row's name
// exactly as listed ("Black Orcs"; case and blanks count), or its row
// number in plain digits without sign or leading zero ("8"). Nothing when
// no unit row answers to it. The one reading of a row that every front
// end shares: --keep, the collection file, the list file and the link.
constexpr std::optional<int> FindUnitRow(const Army& army,
                                         std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Row numbers have at most two digits.
  if (text.size() <= 2 && text.front() != '0' &&
      text.find_first_not_of("0123456789") == std::string_view::npos) {
    int number = 0;
    for (char c : text) number = number * 10 + (c - '0');
    if (army.IsUnitRow(number)) return number;
    return std::nullopt;
  }
  for (int row = 1; row < army.magic_row; ++row) {
    if (army.IsUnitRow(row) && army.Row(row).Name == text) return row;
  }
  return std::nullopt;
}
// The same of built-in army `army` (1 to 13); nothing for another number.
constexpr std::optional<int> FindUnitRow(int army, std::string_view text) {
  if (army < 1 || army > kArmyCount) return std::nullopt;
  return FindUnitRow(BuiltInArmy(army), text);
}

// A name must lead to one row, and a name is never mistaken for a number.
constexpr bool UnitRowNamesAreUnique() {
  for (int army = 1; army <= kArmyCount; ++army) {
    for (int row = 1; row < MagicRow(army); ++row) {
      if (!IsUnitRow(army, row)) continue;
      const std::string_view name = kCatalogue[army][row].Name;
      if (FindUnitRow(army, name) != row) return false;
      if (name.find_first_not_of("0123456789") == std::string_view::npos) {
        return false;
      }
    }
  }
  return true;
}
static_assert(UnitRowNamesAreUnique(),
              "each unit row of an army needs a name of its own");

}  // namespace hostmuster::catalogue
