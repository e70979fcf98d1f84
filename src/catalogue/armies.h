// The thirteen built-in army lists.
//
// Each list is written as its rows 1 to the honours row; MakeArmy adds the
// general as row 0 and again as the end row, as the load always did with
// its general template. Every invariant the generator relies on is checked
// at compile time at the bottom of this file, so a bad edit fails the build.
#pragma once

#include <cstddef>
#include <string_view>

#include "catalogue/records.h"

namespace hostmuster::catalogue {

inline constexpr std::array<std::string_view, kArmyCount> kArmyNames = {
    "Dwarf",   "Empire",       "Undead",   "Chaos",  "Orc",
    "High Elf", "Kislev",      "Brettonian", "Lizardmen", "Vampire",
    "Daemon Chaos", "Dark Elf", "Skaven"};

namespace detail {

template <std::size_t N>
constexpr ArmyRows MakeArmy(std::string_view general, int16_t points,
                            const UnitEntry (&rows)[N]) {
  static_assert(N + 2 <= kRowCount, "an army list must end by row 24");
  const UnitEntry general_row{general, kKindGeneral, points, 1, 1, 101,
                              kRuleSingle};
  ArmyRows army{};
  army[0] = general_row;
  for (std::size_t i = 0; i < N; ++i) army[i + 1] = rows[i];
  army[N + 1] = general_row;
  return army;
}

constexpr UnitEntry MagicRow(int32_t chance) {
  return {"Magic", kKindMagic, 0, 0, 0, chance, kRuleMagic};
}
inline constexpr UnitEntry kHonoursRow{"battle honours", "Honours", 60, 0, 0,
                                       100, kRuleHonours};

}  // namespace detail

// clang-format off
inline constexpr CatalogueGrid kCatalogue = {
    ArmyRows{},  // army 0 is never filled
    detail::MakeArmy("General", 155, {
        {"Hero", "Hero", 80, 0, 1, 3, 0},
        {"Runesmith", "Hero", 90, 0, 1, 6, 0},
        {"Anvil", "special", 10, 0, 1, 9, 11},
        {"Warriors", "Inf", 110, 2, 20, 43, 0},
        {"Handgunners", "Inf", 90, 0, 20, 65, 0},
        {"Rangers", "Inf", 110, 0, 2, 73, 0},
        {"Troll Slayers", "Inf", 80, 0, 2, 81, 0},
        {"Cannon", "Art", 90, 0, 1, 85, 0},
        {"Flame Cannon", "Art", 50, 0, 1, 89, 0},
        {"Gyrocopter", "Machine", 75, 0, 1, 92, 0},
        detail::MagicRow(96),
        detail::kHonoursRow}),
    detail::MakeArmy("General", 125, {
        {"Hero", "Hero", 80, 0, 2, 6, 0},
        {"Wizard", "Wiz", 45, 0, 1, 9, 0},
        {"WarAltar", "special", 15, 0, 0, 10, 11},
        {"Griffon", "mount", 80, 0, 1, 12, 0},
        {"Halbardiers", "Inf", 45, 2, 50, 29, 0},
        {"Handgunners", "Inf", 65, 0, 3, 38, 0},
        {"CrossBows", "Inf", 55, 2, 20, 52, 0},
        {"Skirmishers", "special", 25, 0, 20, 59, 0},
        {"Helblaster", "Art", 50, 0, 1, 62, 0},
        {"Cannon", "Art", 85, 0, 1, 65, 0},
        {"Steam Tank", "Machine", 120, 0, 1, 67, 0},
        {"Knights", "Cav", 110, 0, 10, 81, 0},
        {"Pistoliers", "Cav", 95, 0, 4, 93, 0},
        {"Flagellants", "Inf", 70, 0, 1, 96, 0},
        detail::MagicRow(98),
        detail::kHonoursRow}),
    detail::MakeArmy("Tomb King", 130, {
        {"Liche Priest", "Wiz", 90, 0, 2, 6, 0},
        {"Zombie Dragon", "mount", 100, 0, 1, 8, 0},
        {"Liche Chariot", "mount", 10, 0, 1, 10, 0},
        {"Skeletons", "inf", 30, 2, 40, 32, 0},
        {"Skeleton Bowmen", "Inf", 35, 2, 35, 54, 0},
        {"Skeleton Cavalry", "Cav", 60, 0, 20, 70, 0},
        {"Skeleton Chariots", "Cav", 110, 0, 3, 79, 0},
        {"Carrion", "Monster", 65, 0, 1, 82, 0},
        {"Bone Giant", "Monster", 125, 0, 1, 85, 0},
        {"Sphinx", "Monster", 150, 0, 1, 88, 0},
        {"Skull Chukka", "Art", 85, 0, 1, 92, 0},
        {"Bone Thrower", "Art", 65, 0, 1, 94, 0},
        detail::MagicRow(98),
        detail::kHonoursRow}),
    detail::MakeArmy("General", 125, {
        {"Hero", "Hero", 80, 0, 1, 4, 0},
        {"Sorcerer", "Wiz", 90, 0, 1, 8, 0},
        {"Chaos Dragon", "mount", 100, 0, 1, 10, 11},
        {"Chaos Warriors", "inf", 150, 1, 10, 24, 0},
        {"Marauders", "Inf", 60, 1, 15, 38, 0},
        {"Ogres", "Inf", 105, 0, 1, 41, 0},
        {"Trolls", "Inf", 110, 0, 3, 49, 0},
        {"Marauder Horsemen", "Cav", 90, 0, 4, 61, 0},
        {"Chaos Knights", "Cav", 200, 0, 4, 72, 0},
        {"Chaos Hounds", "Cav", 30, 0, 2, 78, 0},
        {"Chariots", "Cav", 95, 0, 3, 86, 0},
        {"Harpies", "Monsters", 65, 0, 1, 89, 0},
        {"Dragon Ogres", "Monster", 250, 0, 1, 91, 0},
        {"Chaos Spawn", "Monsters", 110, 0, 2, 95, 0},
        detail::MagicRow(98),
        detail::kHonoursRow}),
    detail::MakeArmy("Orc Boss", 95, {
        {"Orc Hero", "Hero", 80, 0, 2, 6, 0},
        {"Orc Shamam", "Wiz", 45, 0, 1, 9, 0},
        {"Goblin Hero", "Hero", 45, 0, 2, 14, 0},
        {"Goblin Shaman", "Wiz", 30, 0, 1, 17, 0},
        {"Wyvern", "mount", 80, 0, 1, 19, 0},
        {"Boar Chariot Mount", "mount", 10, 0, 1, 21, 0},
        {"Orc Warriors", "Inf", 60, 2, 20, 34, 0},
        {"Black Orcs", "Inf", 110, 0, 1, 37, 0},
        {"Goblins", "Inf", 30, 2, 80, 50, 0},
        {"Trolls", "Inf", 110, 0, 3, 57, 0},
        {"Ogres", "Inf", 105, 0, 1, 60, 0},
        {"Boar Riders", "Cav", 110, 0, 10, 71, 0},
        {"Wolf Riders", "Cav", 60, 0, 20, 82, 0},
        {"Wolf Chariots", "Cav", 80, 0, 3, 90, 0},
        {"Giant", "monster", 150, 0, 1, 93, 0},
        {"Rock Lobber", "Art", 85, 0, 1, 96, 0},
        detail::MagicRow(98),
        detail::kHonoursRow}),
    detail::MakeArmy("General", 155, {
        {"Hero", "Hero", 80, 0, 1, 3, 0},
        {"Wizards", "Wiz", 85, 0, 1, 6, 0},
        {"Eagle Mount", "mount", 20, 0, 1, 8, 11},
        {"Dragon Mount", "mount", 100, 0, 1, 9, 0},
        {"Chariot Mount", "mount", 10, 0, 1, 10, 0},
        {"Spearmen", "Inf", 60, 2, 20, 32, 0},
        {"Archers", "Inf", 75, 1, 20, 52, 0},
        {"Silver Helms", "Cav", 110, 0, 10, 68, 0},
        {"Reavers", "Cav", 100, 0, 3, 77, 0},
        {"Chariots", "Cav", 95, 0, 3, 85, 0},
        {"Eagles", "Monsters", 70, 0, 1, 88, 0},
        {"Dragon Riders", "Monsters", 350, 0, 1, 91, 0},
        {"Elven Bolt Throwers", "Art", 65, 0, 1, 94, 0},
        detail::MagicRow(97),
        detail::kHonoursRow}),
    detail::MakeArmy("General who may or may not be The ...", 125, {
        {"... Tzarina", "special", 25, 0, 1, 3, 10},
        {"Hero", "Hero", 80, 0, 2, 9, 0},
        {"Shaman", "wiz", 45, 0, 1, 12, 0},
        {"Bear Mount", "Mount", 10, 0, 1, 15, 0},
        {"Bowmen", "Inf", 55, 0, 20, 34, 0},
        {"Axemen", "Inf", 45, 2, 20, 55, 0},
        {"Knights", "Cav", 110, 0, 4, 67, 0},
        {"Horse Archers", "Cav", 80, 2, 25, 88, 0},
        {"Bears", "Monsters", 85, 0, 1, 91, 0},
        {"War Wagon", "Artillery", 130, 0, 1, 94, 0},
        detail::MagicRow(97),
        detail::kHonoursRow}),
    detail::MakeArmy("General", 125, {
        {"Hero", "Hero", 80, 0, 2, 6, 0},
        {"Enchantress", "Wiz", 45, 0, 1, 9, 0},
        {"Unicorn", "mount", 15, 0, 1, 11, 11},
        {"Pegasus", "Mount", 15, 0, 1, 14, 0},
        {"Bowmen", "Inf", 55, 0, 30, 35, 0},
        {"Men At Arms", "Inf", 45, 1, 30, 53, 0},
        {"Peasants", "Special", 30, 0, 4, 64, 0},
        {"Squires", "Cav", 90, 1, 4, 77, 0},
        {"Knights", "Cav", 110, 1, 10, 92, 0},
        {"Grail Knight", "Cav", 120, 0, 1, 95, 0},
        detail::MagicRow(98),
        detail::kHonoursRow}),
    detail::MakeArmy("General", 125, {
        {"Saurus Hero", "Hero", 55, 0, 1, 3, 0},
        {"Skink Hero", "Hero", 70, 0, 2, 9, 0},
        {"Skink Shaman", "Wiz", 30, 0, 1, 12, 0},
        {"Carnosuar", "mount", 85, 0, 1, 15, 0},
        {"Stegadon Mount", "Special", 90, 0, 1, 17, 12},
        {"Pallanquin", "Special", 20, 0, 1, 20, 13},
        {"Skinks", "Inf", 40, 2, 30, 39, 0},
        {"Saurus", "inf", 60, 2, 20, 58, 0},
        {"Temple Guard", "Inf", 75, 0, 1, 61, 0},
        {"Salamander", "Inf", 25, 0, 30, 77, 0},
        {"Kroxigor", "Inf", 135, 0, 1, 83, 0},
        {"Cold One Riders", "Cav", 140, 0, 2, 89, 0},
        {"Terradons", "Monsters", 80, 0, 1, 92, 0},
        {"Stegadon Unit", "Monster", 250, 0, 1, 95, 0},
        detail::MagicRow(98),
        detail::kHonoursRow}),
    detail::MakeArmy("Vamire Lord with..", 150, {
        {"no Bloodline", "special", 0, 0, 1, 2, 9},
        {"Vampire", "Hero", 80, 0, 2, 8, 0},
        {"Necromancer", "wiz", 45, 0, 1, 11, 0},
        {"Winged Nightmare + 80", "Mount", 80, 0, 1, 13, 0},
        {"Black Coach + 60", "Mount", 60, 0, 1, 15, 0},
        {"Skeletons", "Inf", 30, 3, 30, 33, 0},
        {"Zombies", "Cav", 30, 3, 30, 51, 0},
        {"Ghouls", "Inf", 35, 0, 30, 65, 0},
        {"Grave Guard", "Inf", 60, 0, 4, 76, 0},
        {"Etherel Host", "Inf", 120, 0, 1, 79, 0},
        {"Grave Knights", "Inf", 110, 0, 4, 90, 0},
        {"Dire Wolves", "Monsters", 40, 0, 2, 93, 0},
        {"Fell Bats", "Monsters", 65, 0, 1, 96, 0},
        detail::MagicRow(98),
        detail::kHonoursRow}),
    detail::MakeArmy("General", 125, {
        {"Hero", "Hero", 80, 0, 1, 3, 0},
        {"Sorcerer", "Wiz", 90, 0, 1, 6, 0},
        {"Chaos Dragon", "mount", 100, 0, 1, 8, 11},
        {"Chaos Warriors", "inf", 150, 1, 10, 20, 0},
        {"Marauders", "Inf", 60, 1, 15, 32, 0},
        {"Ogres", "Inf", 105, 0, 1, 34, 0},
        {"Trolls", "Inf", 110, 0, 3, 41, 0},
        {"Marauder Horsemen", "Cav", 90, 0, 4, 51, 0},
        {"Chaos Knights", "Cav", 200, 0, 4, 61, 0},
        {"Chaos Hounds", "Cav", 30, 0, 2, 67, 0},
        {"Chariots", "Cav", 95, 0, 3, 75, 0},
        {"Harpies", "Monsters", 65, 0, 1, 78, 0},
        {"Dragon Ogres", "Monster", 250, 0, 1, 81, 0},
        {"Chaos Spawn", "Monsters", 110, 0, 2, 86, 0},
        {"Lesser Daemons", "Infantry", 75, 0, 2, 93, 0},
        {"Daemon Prince", "Monsters", 300, 0, 1, 96, 20},
        detail::MagicRow(98),
        detail::kHonoursRow}),
    detail::MakeArmy("General", 125, {
        {"Hero", "Hero", 80, 0, 2, 6, 0},
        {"Sorceress", "Wiz", 80, 0, 1, 9, 0},
        {"Manticore", "mount", 100, 0, 1, 12, 11},
        {"Chariot mount", "mount", 10, 0, 1, 15, 0},
        {"Spearmen", "Inf", 60, 2, 20, 35, 0},
        {"CrossBowmen", "Inf", 75, 1, 20, 54, 0},
        {"Witch Elves", "Inf", 70, 0, 2, 61, 0},
        {"Dark Riders", "Cav", 100, 0, 3, 71, 0},
        {"Cold One Knights", "Cav", 110, 0, 4, 84, 0},
        {"Harpies", "Monsters", 65, 0, 1, 87, 0},
        {"War Hydra", "Monster", 135, 0, 1, 90, 0},
        {"Bolt Thrower", "Art", 60, 0, 1, 94, 0},
        detail::MagicRow(97),
        detail::kHonoursRow}),
    detail::MakeArmy("Grey Seer", 130, {
        {"Hero", "Hero", 70, 0, 2, 6, 0},
        {"Warlock", "Wiz", 30, 0, 1, 9, 0},
        {"Screaming Bell", "Chariot mount", 120, 0, 1, 12, 10},
        {"Clanrats", "Inf", 40, 2, 60, 39, 0},
        {"Jezzails", "Inf", 80, 0, 2, 45, 0},
        {"Plague Monks", "Inf", 70, 0, 2, 51, 0},
        {"Rat Swarms", "Inf", 25, 0, 2, 68, 0},
        {"Gutter Runners", "Inf", 60, 0, 4, 80, 0},
        {"Rat Ogres", "Cav", 110, 0, 2, 86, 0},
        {"War Lightning Cannon", "Art", 50, 0, 2, 92, 0},
        {"Doom Wheel", "Monster", 150, 0, 1, 95, 0},
        detail::MagicRow(98),
        detail::kHonoursRow}),
};
// clang-format on

// Row numbers the generation run singles out.
inline constexpr int kBrettonianArmy = 8;
inline constexpr int kBrettonianKnightsRow = 9;
inline constexpr int kLizardmenArmy = 9;
inline constexpr int kCarnosuarRow = 4;
inline constexpr int kSkinksRow = 7;
inline constexpr int kVampireArmy = 10;
inline constexpr int kBloodlineRow = 1;
inline constexpr int kDaemonArmy = 11;
inline constexpr int kDaemonSorcererRow = 2;
inline constexpr int kLesserDaemonsRow = 15;
inline constexpr int kDwarfArmy = 1;

// The end row of an army: the first row after row 0 whose kind is "Gen".
constexpr int EndRow(const ArmyRows& army) {
  for (int r = 1; r < kRowCount; ++r) {
    if (army[r].Kind == kKindGeneral) return r;
  }
  return kRowCount;  // unreachable for a valid list
}
constexpr int EndRow(int army) { return EndRow(kCatalogue[army]); }

constexpr bool IsEmpty(const UnitEntry& e) {
  return e.Name.empty() && e.Kind.empty() && e.Points == 0 &&
         e.MinCount == 0 && e.MaxCount == 0 && e.Chance == 0 && e.Rule == 0;
}

constexpr bool SameRow(const UnitEntry& a, const UnitEntry& b) {
  return a.Name == b.Name && a.Kind == b.Kind && a.Points == b.Points &&
         a.MinCount == b.MinCount && a.MaxCount == b.MaxCount &&
         a.Chance == b.Chance && a.Rule == b.Rule;
}

// The invariants every list must meet; the generator's loops rely on them
// to end (bands reach 100, an end row stops every walk).
constexpr bool IsValidArmy(const ArmyRows& army) {
  const int end = EndRow(army);
  if (end >= kRowCount || end < 4) return false;
  if (army[0].Kind != kKindGeneral || !SameRow(army[0], army[end])) {
    return false;
  }
  int magic_rows = 0;
  bool after_magic = false;
  int32_t previous_chance = 0;
  for (int r = 1; r < end; ++r) {
    const UnitEntry& row = army[r];
    if (row.Kind == kKindGeneral || !IsKnownRule(row.Rule)) return false;
    if (row.Chance <= previous_chance) return false;
    previous_chance = row.Chance;
    if (after_magic && row.MinCount > 0) return false;
    if (row.Kind == kKindMagic) {
      ++magic_rows;
      after_magic = true;
    }
  }
  if (army[end - 1].Chance != 100 || army[end - 1].Rule != kRuleHonours) {
    return false;
  }
  if (army[end - 2].Kind != kKindMagic) return false;
  for (int r = end + 1; r < kRowCount; ++r) {
    if (!IsEmpty(army[r])) return false;
  }
  return magic_rows == 1;
}

constexpr bool IsValidCatalogue(const CatalogueGrid& grid) {
  for (const UnitEntry& e : grid[0]) {
    if (!IsEmpty(e)) return false;
  }
  for (int a = 1; a <= kArmyCount; ++a) {
    if (!IsValidArmy(grid[a])) return false;
  }
  return true;
}

static_assert(IsValidCatalogue(kCatalogue),
              "every army list needs rising bands ending at 100, one magic "
              "row, general and end rows of kind Gen, known rule codes and "
              "an end row at most 24");
static_assert(EndRow(1) == 13 && EndRow(2) == 17 && EndRow(3) == 15 &&
              EndRow(4) == 17 && EndRow(5) == 19 && EndRow(6) == 16 &&
              EndRow(7) == 13 && EndRow(8) == 13 && EndRow(9) == 17 &&
              EndRow(10) == 16 && EndRow(11) == 19 && EndRow(12) == 15 &&
              EndRow(13) == 14);
static_assert(kCatalogue[kBrettonianArmy][kBrettonianKnightsRow].Name ==
              "Knights");
static_assert(kCatalogue[kLizardmenArmy][kCarnosuarRow].Name == "Carnosuar" &&
              kCatalogue[kLizardmenArmy][kSkinksRow].Name == "Skinks");
static_assert(kCatalogue[kVampireArmy][kBloodlineRow].Rule == kRuleBloodline);
static_assert(kCatalogue[kDaemonArmy][kDaemonSorcererRow].Name == "Sorcerer" &&
              kCatalogue[kDaemonArmy][kLesserDaemonsRow].Name ==
                  "Lesser Daemons");

}  // namespace hostmuster::catalogue
