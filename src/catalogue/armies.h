// The thirteen built-in army lists.
//
// Each list is written as its rows 1 to the honours row; MakeArmy adds the
// general as row 0, and the same row again as the end row that stops every
// walk down the list. Every invariant the generator relies on is checked
// at compile time at the bottom of this file, so a bad edit fails the build.
#pragma once

#include <cstddef>
#include <string_view>

#include "catalogue/records.h"

namespace hostmuster::catalogue {

// Entry a - 1 names catalogue army a, because index 0 of kCatalogue is the empty army; for
// example, kArmyNames[7] is "Brettonian", which is army 8 (kBrettonianArmy).
inline constexpr std::array<std::string_view, kArmyCount> kArmyNames = {
    "Dwarf",        "Empire",   "Undead",     "Chaos",     "Orc",
    "High Elf",     "Kislev",   "Brettonian", "Lizardmen", "Vampire",
    "Daemon Chaos", "Dark Elf", "Skaven"};

// The rows every army has, built in or read from a file: the general (row
// 0, and again as the end row), the magic row with the top of its band,
// and the honours row, whose band ends at 100.
constexpr UnitEntry GeneralEntry(std::string_view name, int16_t points) {
  // Its kind is what EndRow searches for, so this row marks both row 0 and the end row. Its
  // minimum and maximum counts are both 1. A band top of 101 lies past the 100 where the honours
  // band closes.
  return {name, kKindGeneral, points, 1, 1, 101, kRuleSingle};
}
// The magic row has no points and no counts; only its band top differs between armies. IsValidArmy
// requires it to sit at end - 2, requires it to be the only row of kind kKindMagic, and requires
// no row after it to have a minimum count above 0.
constexpr UnitEntry MagicEntry(int32_t chance) {
  // `chance` must be above the previous row's top and below the honours row's 100, or the
  // rising-band check fails the build; for example, Dwarf uses 96, so its magic band runs from 93
  // to 96.
  return {"Magic", kKindMagic, 0, 0, 0, chance, kRuleMagic};
}
// IsValidArmy requires the row before the end row to have a band top of 100 and the honours rule,
// which this entry carries. Its minimum count of 0 also meets the rule for rows after the magic
// row.
inline constexpr UnitEntry kHonoursEntry{
    "battle honours", "Honours", 60, 0, 0, 100, kRuleHonours};

namespace detail {

// N is deduced from the braced list of rows, so each list sets its own length. For example, Dwarf
// writes 12 rows, which land at indices 1 to 12, with the general at 0 and the end row at 13,
// matching EndRow(1) == 13 below.
template <std::size_t N>
constexpr ArmyRows MakeArmy(std::string_view general, int16_t points,
                            const UnitEntry (&rows)[N]) {
  // The general takes index 0 and the end row takes index N + 1, so N + 2 slots must fit; a list
  // that is too long fails here at compile time rather than writing past the array.
  static_assert(N + 2 <= kRowCount, "an army list must end by row 24");
  const UnitEntry general_row = GeneralEntry(general, points);
  // Value-initialised, so every row after the end row stays empty, which IsValidArmy checks with
  // IsEmpty.
  ArmyRows army{};
  army[0] = general_row;
  for (std::size_t i = 0; i < N; ++i) army[i + 1] = rows[i];
  // This is an exact copy of row 0, which is what IsValidArmy checks with SameRow; a walk down the
  // rows stops on reaching it.
  army[N + 1] = general_row;
  return army;
}

// Wraps MagicEntry in detail so that each list literal below reads row by row.
constexpr UnitEntry MagicRow(int32_t chance) { return MagicEntry(chance); }
// Every built-in list ends with this same honours row.
inline constexpr UnitEntry kHonoursRow = kHonoursEntry;

}  // namespace detail

// Each row, in UnitEntry's order:
//   name, kind, points, minimum count and maximum count (each per 1000
//   points of target, for Use Min and Use Max), top of the row's chance
//   band (a roll above the previous row's top and up to this one lands
//   here), selection rule.
// clang-format off
inline constexpr CatalogueGrid kCatalogue = {
    ArmyRows{},  // army 0 is never filled
    detail::MakeArmy("General", 155, {
        {"Hero", "Hero", 80, 0, 1, 3, kRuleStandard},
        {"Runesmith", "Hero", 90, 0, 1, 6, kRuleStandard},
        {"Anvil", "special", 10, 0, 1, 9, kRuleAfterPrevious},
        {"Warriors", "Inf", 110, 2, 20, 43, kRuleStandard},
        {"Handgunners", "Inf", 90, 0, 20, 65, kRuleStandard},
        {"Rangers", "Inf", 110, 0, 2, 73, kRuleStandard},
        {"Troll Slayers", "Inf", 80, 0, 2, 81, kRuleStandard},
        {"Cannon", "Art", 90, 0, 1, 85, kRuleStandard},
        {"Flame Cannon", "Art", 50, 0, 1, 89, kRuleStandard},
        {"Gyrocopter", "Machine", 75, 0, 1, 92, kRuleStandard},
        detail::MagicRow(96),
        detail::kHonoursRow}),
    detail::MakeArmy("General", 125, {
        {"Hero", "Hero", 80, 0, 2, 6, kRuleStandard},
        {"Wizard", "Wiz", 45, 0, 1, 9, kRuleStandard},
        {"WarAltar", "special", 15, 0, 0, 10, kRuleAfterPrevious},
        {"Griffon", "mount", 80, 0, 1, 12, kRuleStandard},
        {"Halbardiers", "Inf", 45, 2, 50, 29, kRuleStandard},
        {"Handgunners", "Inf", 65, 0, 3, 38, kRuleStandard},
        {"CrossBows", "Inf", 55, 2, 20, 52, kRuleStandard},
        {"Skirmishers", "special", 25, 0, 20, 59, kRuleStandard},
        {"Helblaster", "Art", 50, 0, 1, 62, kRuleStandard},
        {"Cannon", "Art", 85, 0, 1, 65, kRuleStandard},
        {"Steam Tank", "Machine", 120, 0, 1, 67, kRuleStandard},
        {"Knights", "Cav", 110, 0, 10, 81, kRuleStandard},
        {"Pistoliers", "Cav", 95, 0, 4, 93, kRuleStandard},
        {"Flagellants", "Inf", 70, 0, 1, 96, kRuleStandard},
        detail::MagicRow(98),
        detail::kHonoursRow}),
    detail::MakeArmy("Tomb King", 130, {
        {"Liche Priest", "Wiz", 90, 0, 2, 6, kRuleStandard},
        {"Zombie Dragon", "mount", 100, 0, 1, 8, kRuleStandard},
        {"Liche Chariot", "mount", 10, 0, 1, 10, kRuleStandard},
        {"Skeletons", "inf", 30, 2, 40, 32, kRuleStandard},
        {"Skeleton Bowmen", "Inf", 35, 2, 35, 54, kRuleStandard},
        {"Skeleton Cavalry", "Cav", 60, 0, 20, 70, kRuleStandard},
        {"Skeleton Chariots", "Cav", 110, 0, 3, 79, kRuleStandard},
        {"Carrion", "Monster", 65, 0, 1, 82, kRuleStandard},
        {"Bone Giant", "Monster", 125, 0, 1, 85, kRuleStandard},
        {"Sphinx", "Monster", 150, 0, 1, 88, kRuleStandard},
        {"Skull Chukka", "Art", 85, 0, 1, 92, kRuleStandard},
        {"Bone Thrower", "Art", 65, 0, 1, 94, kRuleStandard},
        detail::MagicRow(98),
        detail::kHonoursRow}),
    detail::MakeArmy("General", 125, {
        {"Hero", "Hero", 80, 0, 1, 4, kRuleStandard},
        {"Sorcerer", "Wiz", 90, 0, 1, 8, kRuleStandard},
        {"Chaos Dragon", "mount", 100, 0, 1, 10, kRuleAfterPrevious},
        {"Chaos Warriors", "inf", 150, 1, 10, 24, kRuleStandard},
        {"Marauders", "Inf", 60, 1, 15, 38, kRuleStandard},
        {"Ogres", "Inf", 105, 0, 1, 41, kRuleStandard},
        {"Trolls", "Inf", 110, 0, 3, 49, kRuleStandard},
        {"Marauder Horsemen", "Cav", 90, 0, 4, 61, kRuleStandard},
        {"Chaos Knights", "Cav", 200, 0, 4, 72, kRuleStandard},
        {"Chaos Hounds", "Cav", 30, 0, 2, 78, kRuleStandard},
        {"Chariots", "Cav", 95, 0, 3, 86, kRuleStandard},
        {"Harpies", "Monsters", 65, 0, 1, 89, kRuleStandard},
        {"Dragon Ogres", "Monster", 250, 0, 1, 91, kRuleStandard},
        {"Chaos Spawn", "Monsters", 110, 0, 2, 95, kRuleStandard},
        detail::MagicRow(98),
        detail::kHonoursRow}),
    detail::MakeArmy("Orc Boss", 95, {
        {"Orc Hero", "Hero", 80, 0, 2, 6, kRuleStandard},
        {"Orc Shamam", "Wiz", 45, 0, 1, 9, kRuleStandard},
        {"Goblin Hero", "Hero", 45, 0, 2, 14, kRuleStandard},
        {"Goblin Shaman", "Wiz", 30, 0, 1, 17, kRuleStandard},
        {"Wyvern", "mount", 80, 0, 1, 19, kRuleStandard},
        {"Boar Chariot Mount", "mount", 10, 0, 1, 21, kRuleStandard},
        {"Orc Warriors", "Inf", 60, 2, 20, 34, kRuleStandard},
        {"Black Orcs", "Inf", 110, 0, 1, 37, kRuleStandard},
        {"Goblins", "Inf", 30, 2, 80, 50, kRuleStandard},
        {"Trolls", "Inf", 110, 0, 3, 57, kRuleStandard},
        {"Ogres", "Inf", 105, 0, 1, 60, kRuleStandard},
        {"Boar Riders", "Cav", 110, 0, 10, 71, kRuleStandard},
        {"Wolf Riders", "Cav", 60, 0, 20, 82, kRuleStandard},
        {"Wolf Chariots", "Cav", 80, 0, 3, 90, kRuleStandard},
        {"Giant", "monster", 150, 0, 1, 93, kRuleStandard},
        {"Rock Lobber", "Art", 85, 0, 1, 96, kRuleStandard},
        detail::MagicRow(98),
        detail::kHonoursRow}),
    detail::MakeArmy("General", 155, {
        {"Hero", "Hero", 80, 0, 1, 3, kRuleStandard},
        {"Wizards", "Wiz", 85, 0, 1, 6, kRuleStandard},
        {"Eagle Mount", "mount", 20, 0, 1, 8, kRuleAfterPrevious},
        {"Dragon Mount", "mount", 100, 0, 1, 9, kRuleStandard},
        {"Chariot Mount", "mount", 10, 0, 1, 10, kRuleStandard},
        {"Spearmen", "Inf", 60, 2, 20, 32, kRuleStandard},
        {"Archers", "Inf", 75, 1, 20, 52, kRuleStandard},
        {"Silver Helms", "Cav", 110, 0, 10, 68, kRuleStandard},
        {"Reavers", "Cav", 100, 0, 3, 77, kRuleStandard},
        {"Chariots", "Cav", 95, 0, 3, 85, kRuleStandard},
        {"Eagles", "Monsters", 70, 0, 1, 88, kRuleStandard},
        {"Dragon Riders", "Monsters", 350, 0, 1, 91, kRuleStandard},
        {"Elven Bolt Throwers", "Art", 65, 0, 1, 94, kRuleStandard},
        detail::MagicRow(97),
        detail::kHonoursRow}),
    detail::MakeArmy("General who may or may not be The ...", 125, {
        {"... Tzarina", "special", 25, 0, 1, 3, kRuleSingleAlt},
        {"Hero", "Hero", 80, 0, 2, 9, kRuleStandard},
        {"Shaman", "wiz", 45, 0, 1, 12, kRuleStandard},
        {"Bear Mount", "Mount", 10, 0, 1, 15, kRuleStandard},
        {"Bowmen", "Inf", 55, 0, 20, 34, kRuleStandard},
        {"Axemen", "Inf", 45, 2, 20, 55, kRuleStandard},
        {"Knights", "Cav", 110, 0, 4, 67, kRuleStandard},
        {"Horse Archers", "Cav", 80, 2, 25, 88, kRuleStandard},
        {"Bears", "Monsters", 85, 0, 1, 91, kRuleStandard},
        {"War Wagon", "Artillery", 130, 0, 1, 94, kRuleStandard},
        detail::MagicRow(97),
        detail::kHonoursRow}),
    detail::MakeArmy("General", 125, {
        {"Hero", "Hero", 80, 0, 2, 6, kRuleStandard},
        {"Enchantress", "Wiz", 45, 0, 1, 9, kRuleStandard},
        {"Unicorn", "mount", 15, 0, 1, 11, kRuleAfterPrevious},
        {"Pegasus", "Mount", 15, 0, 1, 14, kRuleStandard},
        {"Bowmen", "Inf", 55, 0, 30, 35, kRuleStandard},
        {"Men At Arms", "Inf", 45, 1, 30, 53, kRuleStandard},
        {"Peasants", "Special", 30, 0, 4, 64, kRuleStandard},
        {"Squires", "Cav", 90, 1, 4, 77, kRuleStandard},
        {"Knights", "Cav", 110, 1, 10, 92, kRuleStandard},
        {"Grail Knight", "Cav", 120, 0, 1, 95, kRuleStandard},
        detail::MagicRow(98),
        detail::kHonoursRow}),
    detail::MakeArmy("General", 125, {
        {"Saurus Hero", "Hero", 55, 0, 1, 3, kRuleStandard},
        {"Skink Hero", "Hero", 70, 0, 2, 9, kRuleStandard},
        {"Skink Shaman", "Wiz", 30, 0, 1, 12, kRuleStandard},
        {"Carnosuar", "mount", 85, 0, 1, 15, kRuleStandard},
        {"Stegadon Mount", "Special", 90, 0, 1, 17, kRuleNotWithNext},
        {"Pallanquin", "Special", 20, 0, 1, 20, kRuleNotWithPrevious},
        {"Skinks", "Inf", 40, 2, 30, 39, kRuleStandard},
        {"Saurus", "inf", 60, 2, 20, 58, kRuleStandard},
        {"Temple Guard", "Inf", 75, 0, 1, 61, kRuleStandard},
        {"Salamander", "Inf", 25, 0, 30, 77, kRuleStandard},
        {"Kroxigor", "Inf", 135, 0, 1, 83, kRuleStandard},
        {"Cold One Riders", "Cav", 140, 0, 2, 89, kRuleStandard},
        {"Terradons", "Monsters", 80, 0, 1, 92, kRuleStandard},
        {"Stegadon Unit", "Monster", 250, 0, 1, 95, kRuleStandard},
        detail::MagicRow(98),
        detail::kHonoursRow}),
    detail::MakeArmy("Vamire Lord with..", 150, {
        {"no Bloodline", "special", 0, 0, 1, 2, kRuleBloodline},
        {"Vampire", "Hero", 80, 0, 2, 8, kRuleStandard},
        {"Necromancer", "wiz", 45, 0, 1, 11, kRuleStandard},
        {"Winged Nightmare + 80", "Mount", 80, 0, 1, 13, kRuleStandard},
        {"Black Coach + 60", "Mount", 60, 0, 1, 15, kRuleStandard},
        {"Skeletons", "Inf", 30, 3, 30, 33, kRuleStandard},
        {"Zombies", "Cav", 30, 3, 30, 51, kRuleStandard},
        {"Ghouls", "Inf", 35, 0, 30, 65, kRuleStandard},
        {"Grave Guard", "Inf", 60, 0, 4, 76, kRuleStandard},
        {"Etherel Host", "Inf", 120, 0, 1, 79, kRuleStandard},
        {"Grave Knights", "Inf", 110, 0, 4, 90, kRuleStandard},
        {"Dire Wolves", "Monsters", 40, 0, 2, 93, kRuleStandard},
        {"Fell Bats", "Monsters", 65, 0, 1, 96, kRuleStandard},
        detail::MagicRow(98),
        detail::kHonoursRow}),
    detail::MakeArmy("General", 125, {
        {"Hero", "Hero", 80, 0, 1, 3, kRuleStandard},
        {"Sorcerer", "Wiz", 90, 0, 1, 6, kRuleStandard},
        {"Chaos Dragon", "mount", 100, 0, 1, 8, kRuleAfterPrevious},
        {"Chaos Warriors", "inf", 150, 1, 10, 20, kRuleStandard},
        {"Marauders", "Inf", 60, 1, 15, 32, kRuleStandard},
        {"Ogres", "Inf", 105, 0, 1, 34, kRuleStandard},
        {"Trolls", "Inf", 110, 0, 3, 41, kRuleStandard},
        {"Marauder Horsemen", "Cav", 90, 0, 4, 51, kRuleStandard},
        {"Chaos Knights", "Cav", 200, 0, 4, 61, kRuleStandard},
        {"Chaos Hounds", "Cav", 30, 0, 2, 67, kRuleStandard},
        {"Chariots", "Cav", 95, 0, 3, 75, kRuleStandard},
        {"Harpies", "Monsters", 65, 0, 1, 78, kRuleStandard},
        {"Dragon Ogres", "Monster", 250, 0, 1, 81, kRuleStandard},
        {"Chaos Spawn", "Monsters", 110, 0, 2, 86, kRuleStandard},
        {"Lesser Daemons", "Infantry", 75, 0, 2, 93, kRuleStandard},
        {"Daemon Prince", "Monsters", 300, 0, 1, 96, kRuleSupported},
        detail::MagicRow(98),
        detail::kHonoursRow}),
    detail::MakeArmy("General", 125, {
        {"Hero", "Hero", 80, 0, 2, 6, kRuleStandard},
        {"Sorceress", "Wiz", 80, 0, 1, 9, kRuleStandard},
        {"Manticore", "mount", 100, 0, 1, 12, kRuleAfterPrevious},
        {"Chariot mount", "mount", 10, 0, 1, 15, kRuleStandard},
        {"Spearmen", "Inf", 60, 2, 20, 35, kRuleStandard},
        {"CrossBowmen", "Inf", 75, 1, 20, 54, kRuleStandard},
        {"Witch Elves", "Inf", 70, 0, 2, 61, kRuleStandard},
        {"Dark Riders", "Cav", 100, 0, 3, 71, kRuleStandard},
        {"Cold One Knights", "Cav", 110, 0, 4, 84, kRuleStandard},
        {"Harpies", "Monsters", 65, 0, 1, 87, kRuleStandard},
        {"War Hydra", "Monster", 135, 0, 1, 90, kRuleStandard},
        {"Bolt Thrower", "Art", 60, 0, 1, 94, kRuleStandard},
        detail::MagicRow(97),
        detail::kHonoursRow}),
    detail::MakeArmy("Grey Seer", 130, {
        {"Hero", "Hero", 70, 0, 2, 6, kRuleStandard},
        {"Warlock", "Wiz", 30, 0, 1, 9, kRuleStandard},
        {"Screaming Bell", "Chariot mount", 120, 0, 1, 12, kRuleSingleAlt},
        {"Clanrats", "Inf", 40, 2, 60, 39, kRuleStandard},
        {"Jezzails", "Inf", 80, 0, 2, 45, kRuleStandard},
        {"Plague Monks", "Inf", 70, 0, 2, 51, kRuleStandard},
        {"Rat Swarms", "Inf", 25, 0, 2, 68, kRuleStandard},
        {"Gutter Runners", "Inf", 60, 0, 4, 80, kRuleStandard},
        {"Rat Ogres", "Cav", 110, 0, 2, 86, kRuleStandard},
        {"War Lightning Cannon", "Art", 50, 0, 2, 92, kRuleStandard},
        {"Doom Wheel", "Monster", 150, 0, 1, 95, kRuleStandard},
        detail::MagicRow(98),
        detail::kHonoursRow}),
};
// clang-format on

// Row numbers the generation run singles out.
inline constexpr int kBrettonianArmy = 8;
// Rows are counted with the general as row 0, so Brettonian Knights, ninth in its written list, is
// row 9. The static_asserts at the end check these numbers against the rows' names or rules, so
// reordering a list breaks the build instead of a run.
inline constexpr int kBrettonianKnightsRow = 9;
inline constexpr int kLizardmenArmy = 9;
// Carnosuar and Skinks are the replaced and given rows of the Lizardmen trade in army.h.
inline constexpr int kCarnosuarRow = 4;
inline constexpr int kSkinksRow = 7;
inline constexpr int kVampireArmy = 10;
// The Vampire list's first written row carries kRuleBloodline; army.h finds it again with
// BloodlineRowOf and asserts it equals this number.
inline constexpr int kBloodlineRow = 1;
inline constexpr int kDaemonArmy = 11;
// The Daemon army's Sorcerer (row 2) and Lesser Daemons (row 15) become the rows every Daemon
// attempt starts with, in army.h.
inline constexpr int kDaemonSorcererRow = 2;
inline constexpr int kLesserDaemonsRow = 15;
// The Dwarf army bars the "Wiz" magic items in army.h.
inline constexpr int kDwarfArmy = 1;

// The end row of an army: the first row after row 0 whose kind is "Gen".
constexpr int EndRow(const ArmyRows& army) {
  // The search starts at 1 so that row 0, the general itself, is never taken as the end.
  for (int r = 1; r < kRowCount; ++r) {
    if (army[r].Kind == kKindGeneral) return r;
  }
  // Returning kRowCount lets IsValidArmy reject a list with no end row through its end >=
  // kRowCount test; army 0, being all empty, also gives this value.
  return kRowCount;  // unreachable for a valid list
}
// Every army's end row, worked out once by the compiler (index 0, the
// empty army, holds kRowCount).
inline constexpr std::array<int, kArmyCount + 1> kEndRows = [] {
  // The lambda runs at compile time, so each lookup of EndRow(int) costs one array read.
  std::array<int, kArmyCount + 1> rows{};
  // Index 0 is included so that the table covers every index kCatalogue has.
  for (int a = 0; a <= kArmyCount; ++a) rows[a] = EndRow(kCatalogue[a]);
  return rows;
}();
// `army` must lie between 0 and kArmyCount, since it indexes kEndRows directly.
constexpr int EndRow(int army) { return kEndRows[army]; }

// True only when every one of the seven fields equals its default, as in a row left by ArmyRows{}.
constexpr bool IsEmpty(const UnitEntry& e) {
  return e.Name.empty() && e.Kind.empty() && e.Points == 0 && e.MinCount == 0 &&
         e.MaxCount == 0 && e.Chance == 0 && e.Rule == 0;
}

// Compares all seven fields, which is how IsValidArmy confirms that the end row copies the
// general.
constexpr bool SameRow(const UnitEntry& a, const UnitEntry& b) {
  return a.Name == b.Name && a.Kind == b.Kind && a.Points == b.Points &&
         a.MinCount == b.MinCount && a.MaxCount == b.MaxCount &&
         a.Chance == b.Chance && a.Rule == b.Rule;
}

// The invariants every list must meet; the generator's loops rely on them
// to end (bands reach 100, an end row stops every walk).
constexpr bool IsValidArmy(const ArmyRows& army) {
  // Every later test is placed relative to this end row.
  const int end = EndRow(army);
  // An end below 4 leaves no room for at least one unit row at 1, the magic row at 2, honours at 3
  // and the end row at 4. An end at kRowCount or beyond is EndRow's result when no row has the
  // general's kind.
  if (end >= kRowCount || end < 4) return false;
  // Row 0 must be a general, and the end row must repeat it in every field.
  if (army[0].Kind != kKindGeneral || !SameRow(army[0], army[end])) {
    return false;
  }
  int magic_rows = 0;
  bool after_magic = false;
  int32_t previous_chance = 0;
  // Only the rows strictly between the general and the end row are walked.
  for (int r = 1; r < end; ++r) {
    const UnitEntry& row = army[r];
    if (row.Kind == kKindGeneral) return false;
    // Band tops must rise strictly from above 0. For example, Kislev runs 3, 9, 12, 15, 34, 55,
    // 67, 88, 91, 94, 97, 100, so a roll of 10 lands on row 3, the Shaman, whose band is 10 to 12.
    if (row.Chance <= previous_chance) return false;
    previous_chance = row.Chance;
    // Only the honours row follows the magic row, and a row there must not demand a minimum count.
    if (after_magic && row.MinCount > 0) return false;
    if (row.Kind == kKindMagic) {
      ++magic_rows;
      after_magic = true;
    }
  }
  // Together with the rising tops, this makes the bands cover everything above 0 up to 100, with
  // the honours row last.
  if (army[end - 1].Chance != 100 || army[end - 1].Rule != kRuleHonours) {
    return false;
  }
  // army.h takes the magic row as end - 2, so the magic row must sit directly before the honours
  // row.
  if (army[end - 2].Kind != kKindMagic) return false;
  // Rows after the end row must stay as MakeArmy left them, empty.
  for (int r = end + 1; r < kRowCount; ++r) {
    if (!IsEmpty(army[r])) return false;
  }
  // The walk counts magic rows; exactly one is allowed.
  return magic_rows == 1;
}

// Army 0 is a placeholder and must be empty in every row; armies 1 to kArmyCount must each pass
// IsValidArmy.
constexpr bool IsValidCatalogue(const CatalogueGrid& grid) {
  for (const UnitEntry& e : grid[0]) {
    if (!IsEmpty(e)) return false;
  }
  for (int a = 1; a <= kArmyCount; ++a) {
    if (!IsValidArmy(grid[a])) return false;
  }
  return true;
}

// Evaluated by the compiler, so any edit that breaks a list fails the build with this message.
static_assert(IsValidCatalogue(kCatalogue),
              "every army list needs rising bands ending at 100, one magic "
              "row, general and end rows of kind Gen and an end row at most "
              "24");
// Pins each army's end row to its written length plus one. For example, Empire writes 16 rows, so
// its end row is 17; a row added or dropped shows up here.
static_assert(EndRow(1) == 13 && EndRow(2) == 17 && EndRow(3) == 15 &&
              EndRow(4) == 17 && EndRow(5) == 19 && EndRow(6) == 16 &&
              EndRow(7) == 13 && EndRow(8) == 13 && EndRow(9) == 17 &&
              EndRow(10) == 16 && EndRow(11) == 19 && EndRow(12) == 15 &&
              EndRow(13) == 14);
// Ties kBrettonianKnightsRow to the row actually named Knights.
static_assert(kCatalogue[kBrettonianArmy][kBrettonianKnightsRow].Name ==
              "Knights");
// Both rows of the Lizardmen trade are checked by name.
static_assert(kCatalogue[kLizardmenArmy][kCarnosuarRow].Name == "Carnosuar" &&
              kCatalogue[kLizardmenArmy][kSkinksRow].Name == "Skinks");
// The Vampire bloodline row is checked by its rule, since a bloodline draw rewrites that row.
static_assert(kCatalogue[kVampireArmy][kBloodlineRow].Rule == kRuleBloodline);
// Both of the Daemon army's starting rows are checked by name.
static_assert(kCatalogue[kDaemonArmy][kDaemonSorcererRow].Name == "Sorcerer" &&
              kCatalogue[kDaemonArmy][kLesserDaemonsRow].Name ==
                  "Lesser Daemons");

}  // namespace hostmuster::catalogue
