// The shared magic items, battle honour titles and Vampire bloodlines.
#pragma once

#include "catalogue/records.h"

namespace hostmuster::catalogue {

// Indices 0 to 20. Items 1 to 18 are complete; item 19 carries only its
// name and nothing ever draws it; items 0 and 20 stay empty. The names are
// shown as they stand, double spaces included.
inline constexpr std::array<MagicItem, 21> kMagicItems = {{
    {},
    {"The Battle Banner 50pts", 50, "Unit"},
    {"Banner of Shielding 50pts", 50, "Unit"},
    {"Banner of Fortitude 50pts", 50, "Unit"},
    {"Banner of Steadfastness  30pts", 30, "Unit"},
    {"Banner of Fortune 20pts", 20, "Unit"},
    {"Sword of Destruction  10pts", 10, "Any"},
    {"Sword of Fate  5pts", 5, "Any"},
    {"Sword of Cleaving 10pts", 10, "Any"},
    {"Sword of Might 10pts", 10, "Any"},
    {"Staff of Spellbinding  30pts", 30, "WorR"},
    {"Scroll of Dispelling  20pts", 20, "WorR"},
    {"Ring of Magic  30pts", 30, "Wiz"},
    {"Wand of Power  10pts", 10, "Wiz"},
    {"Rod of Repetition  10pts", 10, "Wiz"},
    {"Crown of Command  100pts", 100, "Gen"},
    {"Helm of Dominion  50pts", 50, "Gen"},
    {"Sceptre of Sovereignty  30pts", 30, "Gen"},
    {"ORB of Majesty  30pts", 30, "Gen"},
    {"19", 0, ""},
    {},
}};

// The Orb of Majesty, which only Try for Orb lets a draw reach.
inline constexpr int16_t kOrbItem = 18;
// The highest item index any draw can reach.
inline constexpr int16_t kLastDrawableItem = kOrbItem;

// The magic pool: the highest item index a draw may reach.
inline constexpr int16_t kMagicPoolNormal = 17;
inline constexpr int16_t kMagicPoolWithOrb = kLastDrawableItem;
inline constexpr int16_t kMagicPoolAfterGeneralItem = 14;

// Entry 0 stays empty; titles are drawn from 1 to 6.
inline constexpr std::array<std::string_view, 7> kHonourTitles = {
    "",         "Guards = Cocky Sods", "Loyal troops", "Vicious Fighters",
    "Stubborn", "Bushwacking",         "Hard as Nails"};

// Drawn from 1 to 5; entry 0 is what every Vampire attempt starts with.
inline constexpr std::array<BloodlineEntry, 6> kBloodlines = {{
    {"no Bloodline", 0},
    {"Von Carstine Bloodline", 20},
    {"Necrarch Bloodline", 20},
    {"Blood Dragon Bloodline", 10},
    {"Lahmia Bloodline", 30},
    {"Strigoi Bloodline", 15},
}};

inline constexpr std::string_view kHonourJoint = " has BH ";

}  // namespace hostmuster::catalogue
