// One army as a run reads it, whether built in or read from a player's
// army file: its rows and every behaviour a draw ties to the army, as data.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "catalogue/armies.h"
#include "catalogue/magic_items.h"
#include "catalogue/records.h"

namespace hostmuster::catalogue {

// One item flag per built-in magic item, indexed as the items are.
using ItemFlags = std::array<bool, kMagicItems.size()>;

// After the fill loop, one of `replaced` too many is traded for one of
// `given` at each row's own cost: "too many" when the replaced row holds
// more than the `weighed` rows together. No trade while `replaced` is 0.
struct Trade {
  int8_t replaced = 0;
  int8_t given = 0;
  // Bit r set for each weighed row r.
  uint32_t weighed = 0;

  bool operator==(const Trade&) const = default;
};

// An army as every draw and check reads it. A view: `rows` and the texts
// are owned elsewhere (the catalogue, or the player's army that holds the
// view) and must outlive it.
struct Army {
  std::string_view name;
  // Shown with every list drawn from a player's army; empty when built in.
  std::string_view edition;
  // Row 0 is the general, then the unit rows, the magic row and the
  // honours row; the end row repeats the general and stops every walk.
  const ArmyRows* rows = nullptr;
  int8_t end_row = 0;
  int8_t magic_row = 0;
  // The row a bloodline draw rewrites, -1 for none.
  int8_t bloodline_row = -1;
  // Bit r set for each unit row r: the rows a player can own and keep.
  uint32_t unit_rows = 0;
  // Bit r set for each row every attempt starts with, once.
  uint32_t forced_rows = 0;
  // The items every attempt starts with as used: the army's barred kinds.
  ItemFlags barred_items{};
  Trade trade;
  // True for an army read from a file: its presses always take the
  // bounded paths, as its rows may stall a fill loop that has no limit.
  bool players_own = false;

  constexpr const UnitEntry& Row(int row) const { return (*rows)[row]; }
  constexpr bool IsUnitRow(int row) const {
    return row >= 0 && row < kRowCount && (unit_rows >> row & 1u);
  }
};

// The magic item kinds an army may bar, and the flags of the items of
// kind `kind`. The general's items are taken without looking at flags,
// so their kind cannot be barred.
inline constexpr std::array<std::string_view, 4> kBarrableItemKinds = {
    "Unit", "Any", "WorR", "Wiz"};
constexpr ItemFlags ItemsOfKind(std::string_view kind) {
  ItemFlags items{};
  for (std::size_t i = 1; i < kMagicItems.size(); ++i) {
    items[i] = !kMagicItems[i].Name.empty() && kMagicItems[i].Kind == kind;
  }
  return items;
}

// Bit r set for each unit row of `rows`: row 1 up to the row before the
// magic row, except a bloodline row.
constexpr uint32_t UnitRowsOf(const ArmyRows& rows, int magic_row) {
  uint32_t mask = 0;
  for (int row = 1; row < magic_row; ++row) {
    if (rows[row].Rule != kRuleBloodline) mask |= 1u << row;
  }
  return mask;
}

// The row of `rows` before `magic_row` whose rule is the bloodline rule,
// the first if several are; -1 for none.
constexpr int8_t BloodlineRowOf(const ArmyRows& rows, int magic_row) {
  for (int row = 1; row < magic_row; ++row) {
    if (rows[row].Rule == kRuleBloodline) return static_cast<int8_t>(row);
  }
  return -1;
}

namespace detail {

constexpr Army BuiltInView(int army) {
  Army view;
  if (army < 1 || army > kArmyCount) return view;
  view.name = kArmyNames[army - 1];
  view.rows = &kCatalogue[army];
  view.end_row = static_cast<int8_t>(EndRow(army));
  view.magic_row = static_cast<int8_t>(EndRow(army) - 2);
  view.bloodline_row = BloodlineRowOf(kCatalogue[army], view.magic_row);
  view.unit_rows = UnitRowsOf(kCatalogue[army], view.magic_row);
  // What the built-in armies do by their number, as any army's data.
  switch (army) {
    case kBrettonianArmy:
      view.forced_rows = 1u << kBrettonianKnightsRow;
      break;
    case kDaemonArmy:
      view.forced_rows = 1u << kDaemonSorcererRow | 1u << kLesserDaemonsRow;
      break;
    case kDwarfArmy:
      view.barred_items = ItemsOfKind("Wiz");
      break;
    case kLizardmenArmy:
      view.trade = {kCarnosuarRow, kSkinksRow, 1u << 1 | 1u << 2 | 1u << 3};
      break;
    default:
      break;
  }
  return view;
}

}  // namespace detail

// The thirteen built-in armies at their numbers; index 0, no army, has no
// rows.
inline constexpr std::array<Army, kArmyCount + 1> kBuiltInArmies = [] {
  std::array<Army, kArmyCount + 1> armies{};
  for (int army = 1; army <= kArmyCount; ++army) {
    armies[army] = detail::BuiltInView(army);
  }
  return armies;
}();

// Built-in army `army` (1 to 13).
constexpr const Army& BuiltInArmy(int army) { return kBuiltInArmies[army]; }

static_assert(BuiltInArmy(kVampireArmy).bloodline_row == kBloodlineRow);
static_assert(BuiltInArmy(kDwarfArmy).barred_items[12] &&
              !BuiltInArmy(kDwarfArmy).barred_items[11]);

}  // namespace hostmuster::catalogue
