// The built-in data as the generator sees it. The list invariants
// themselves are checked when the program is compiled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/armies.h"
#include "catalogue/magic_items.h"

namespace hostmuster {
namespace {

namespace cat = catalogue;

// The build checks the rows' shape (bands, kinds, rule codes, end rows);
// the names and points are what it cannot judge.
TEST(Catalogue, EveryListHasItsGeneralMagicAndHonoursRows) {
  // One row-0 expectation per army: the general's name and points.
  struct Case {
    int army;
    const char* general;
    int points;
  };
  const Case cases[] = {
      {1, "General", 155},
      {2, "General", 125},
      {3, "Tomb King", 130},
      {4, "General", 125},
      {5, "Orc Boss", 95},
      {6, "General", 155},
      {7, "General who may or may not be The ...", 125},
      {8, "General", 125},
      {9, "General", 125},
      {10, "Vamire Lord with..", 150},
      {11, "General", 125},
      {12, "General", 125},
      {13, "Grey Seer", 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.army);
    // kCatalogue is indexed by army number, 1 to 13 here.
    const cat::ArmyRows& rows = cat::kCatalogue[c.army];
    // The two rows just before EndRow are checked as the Magic row (0 points) and the battle
    // honours row (60 points); army 1's Magic row is at 11, so its EndRow is 13.
    const int end_row = cat::EndRow(c.army);
    EXPECT_EQ(rows[0].Name, c.general);
    EXPECT_EQ(rows[0].Points, c.points);
    EXPECT_EQ(rows[end_row - 2].Name, "Magic");
    EXPECT_EQ(rows[end_row - 2].Points, 0);
    EXPECT_EQ(rows[end_row - 1].Name, "battle honours");
    EXPECT_EQ(rows[end_row - 1].Points, 60);
  }
}

TEST(Catalogue, RowsKeepTheirExactTextsAndValues) {
  struct Case {
    int army, row;
    cat::UnitEntry entry;
  };
  // Each brace lists a UnitEntry's fields in declaration order, and SameRow compares all of them,
  // so every text here must match the catalogue character for character.
  const Case cases[] = {
      {1, 3, {"Anvil", "special", 10, 0, 1, 9, 11}},
      {2, 3, {"WarAltar", "special", 15, 0, 0, 10, 11}},
      {3, 4, {"Skeletons", "inf", 30, 2, 40, 32, 0}},
      {5, 2, {"Orc Shamam", "Wiz", 45, 0, 1, 9, 0}},
      {6, 12, {"Dragon Riders", "Monsters", 350, 0, 1, 91, 0}},
      {7, 1, {"... Tzarina", "special", 25, 0, 1, 3, 10}},
      {8, 7, {"Peasants", "Special", 30, 0, 4, 64, 0}},
      {9, 4, {"Carnosuar", "mount", 85, 0, 1, 15, 0}},
      {10, 1, {"no Bloodline", "special", 0, 0, 1, 2, 9}},
      {10, 10, {"Etherel Host", "Inf", 120, 0, 1, 79, 0}},
      {11, 15, {"Lesser Daemons", "Infantry", 75, 0, 2, 93, 0}},
      {11, 16, {"Daemon Prince", "Monsters", 300, 0, 1, 96, 20}},
      {12, 4, {"Chariot mount", "mount", 10, 0, 1, 15, 0}},
      {13, 3, {"Screaming Bell", "Chariot mount", 120, 0, 1, 12, 10}},
      {13, 11, {"Doom Wheel", "Monster", 150, 0, 1, 95, 0}},
      {1, 11, {"Magic", "magic", 0, 0, 0, 96, 2}},
      {6, 15, {"battle honours", "Honours", 60, 0, 0, 100, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry.Name));
    EXPECT_TRUE(cat::SameRow(cat::kCatalogue[c.army][c.row], c.entry));
  }
}

// Army 11 repeats rows 1 to 14 of army 4 and differs only in Chance. Copying 11's Chance into a
// copy of 4's row lets SameRow check every other field.
TEST(Catalogue, ArmyFourRowsRecurInArmyElevenWithOtherBands) {
  for (int row = 1; row <= 14; ++row) {
    cat::UnitEntry chaos = cat::kCatalogue[4][row];
    chaos.Chance = cat::kCatalogue[11][row].Chance;
    EXPECT_TRUE(cat::SameRow(chaos, cat::kCatalogue[11][row])) << row;
  }
}

TEST(Catalogue, UnusedMagicAndTitleEntriesStayEmpty) {
  // Entry 19 keeps the name "19" with 0 points and an empty kind, while entries 0 and 20 have
  // empty names.
  EXPECT_EQ(cat::kMagicItems[19].Name, "19");
  EXPECT_EQ(cat::kMagicItems[19].Points, 0);
  EXPECT_EQ(cat::kMagicItems[19].Kind, "");
  EXPECT_TRUE(cat::kMagicItems[0].Name.empty() &&
              cat::kMagicItems[20].Name.empty());
  EXPECT_EQ(cat::kHonourTitles[0], "");
}

TEST(Catalogue, MagicItemNamesCarryTheirPointsWithTheirSpacing) {
  // For each drawable item the name must end in a space, its points and "pts", e.g. 30 points
  // gives " 30pts".
  for (int i = 1; i <= cat::kLastDrawableItem; ++i) {
    const cat::MagicItem& item = cat::kMagicItems[i];
    std::string figure(" ");
    figure.append(std::to_string(item.Points)).append("pts");
    EXPECT_TRUE(item.Name.ends_with(figure)) << item.Name;
  }
  // The check above demands only one space before the figure, so a name with two spaces, like this
  // one, still passes it.
  EXPECT_EQ(cat::kMagicItems[4].Name, "Banner of Steadfastness  30pts");
  EXPECT_EQ(cat::kMagicItems[cat::kOrbItem].Name, "ORB of Majesty  30pts");
}

}  // namespace
}  // namespace hostmuster
