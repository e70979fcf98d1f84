// Record types of the built-in game data.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace hostmuster::catalogue {

// One row of an army list. Texts are views of literals built into the
// program, so copying a row never allocates.
struct UnitEntry {
  std::string_view Name;
  std::string_view Kind;
  int16_t Points = 0;
  int16_t MinCount = 0;
  int16_t MaxCount = 0;
  int32_t Chance = 0;
  int16_t Rule = 0;
};

// One magic item as built in. Whether an item is used in the current
// attempt is run state and lives with the generator.
struct MagicItem {
  std::string_view Name;
  int16_t Points = 0;
  std::string_view Kind;
};

// A Vampire bloodline: what the bloodline row becomes when it is drawn.
struct BloodlineEntry {
  std::string_view Name;
  int16_t Points = 0;
};

// Selection rule codes held in the rows' Rule field. The generator's rule
// table gives each its function, and the build refuses a row whose code has
// none.
enum RuleCode : int16_t {
  kRuleStandard = 0,
  kRuleSingle = 1,
  kRuleMagic = 2,
  kRuleHonours = 3,
  kRuleInert = 4,
  kRuleBloodline = 9,
  kRuleSingleAlt = 10,
  kRuleAfterPrevious = 11,
  kRuleNotWithNext = 12,
  kRuleNotWithPrevious = 13,
  kRuleSupported = 20,
};

// Kind words that steer the generator. Comparisons are exact and
// case-sensitive: "inf" and "Special" are mere labels.
inline constexpr std::string_view kKindGeneral = "Gen";
inline constexpr std::string_view kKindInfantry = "Inf";
inline constexpr std::string_view kKindCavalry = "Cav";
inline constexpr std::string_view kKindSpecial = "special";
inline constexpr std::string_view kKindMagic = "magic";
inline constexpr std::string_view kKindWizard = "Wiz";

// Grid bounds: armies 0 to 13 (0 is never filled), rows 0 to 24.
inline constexpr int kArmyCount = 13;
inline constexpr int kRowCount = 25;
using ArmyRows = std::array<UnitEntry, kRowCount>;
using CatalogueGrid = std::array<ArmyRows, kArmyCount + 1>;

}  // namespace hostmuster::catalogue
