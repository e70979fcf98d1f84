// The generation run driven by scripted fractions: every roll, candidate
// and title is fixed, so the columns can be compared exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "generator/draws.h"
#include "generator/random_source.h"
#include "support/test_window.h"

namespace hostmuster {
namespace {

using test_support::Pick;
using test_support::Roll;
using test_support::TestWindow;
using Lines = std::vector<std::string>;

constexpr int kCannon = 83;  // Dwarf, 90 points, no maximum unless Use Max

// Every draw after the general answers 30, which lands on Warriors at 110 each; 155 + 7 × 110 =
// 925 has not passed 1000, 155 + 8 × 110 = 1035 has, so the run stops at eight.
TEST(GenerationRun, DefaultDwarfListsEveryRowThenTheEmptySectionsAndTotal) {
  TestWindow t;
  t.ThenRoll(30);  // Warriors, 110 each: eight take 155 past 1000
  t.Generate();

  EXPECT_EQ(
      t.names(),
      (Lines{"General", "Hero", "Runesmith", "Anvil", "Warriors", "Handgunners",
             "Rangers", "Troll Slayers", "Cannon", "Flame Cannon", "Gyrocopter",
             "Magic", "battle honours", "", "", "", "        TOTAL"}));
  // The counts column has one line per row only, thirteen here, while the names and points columns
  // carry four more lines: three blank lines and then the total.
  EXPECT_EQ(t.window.List3.Lines(), (Lines{"1", "0", "0", "0", "8", "0", "0",
                                           "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(t.points(), (Lines{"155", "0", "0", "0", "880", "0", "0", "0", "0",
                               "0", "0", "0", "0", " ", " ", "", "1035"}));
  EXPECT_EQ(t.window.Label2.Caption(), "1035");
  EXPECT_EQ(t.window.Text1.Text(), "1000");
  // One reseed for the single press and eight fractions, one per Warriors draw; the general is
  // listed without using a fraction.
  EXPECT_EQ(t.random.reseeds(), 1);
  EXPECT_EQ(t.random.used(), 8u);
}

// Each case uses a fresh window with seed 11; texts that are empty, not a plain number, or below
// 550 become 1000, and "18000.5" becomes 12000, while " 700 " keeps its spaces and still counts as
// 700.
TEST(GenerationRun, TargetCheckRewritesTextsOutsideTheRange) {
  struct Case {
    const char* typed;
    const char* after;
    int target;
  };
  const Case cases[] = {
      {"", "1000", 1000},          {"549", "1000", 1000},
      {"550", "550", 550},         {"18000", "18000", 18000},
      {"18000.5", "12000", 12000}, {"-3", "1000", 1000},
      {"abc", "1000", 1000},       {"1e3", "1000", 1000},
      {"1,000", "1000", 1000},     {"   ", "1000", 1000},
      {"+", "1000", 1000},         {" 700 ", " 700 ", 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    generator::SeededRandom random;
    window::Selection window(random);
    window.Text1.SetText(c.typed);
    window.SetNextSeed(11);
    window.CmdGenerate.UserClick();
    EXPECT_EQ(window.Text1.Text(), c.after);
    // The total caption is a plain integer, so std::stoi reads it whole.
    const int total = std::stoi(window.Label2.Caption());
    EXPECT_GT(total, c.target);
    EXPECT_LE(total, c.target + 110);  // no single Dwarf draw adds more
  }
}

// A total of exactly 1000 has passed 999.5, so the fill stops after the eighth roll and the queued
// Cannon roll is never used; if the target were compared as the whole number 1000, the run would
// draw once more and list a Cannon.
TEST(GenerationRun, FillLoopComparesTheTargetAsARealNumber) {
  TestWindow t;
  t.Type("999.5");                            // a whole 1000 would draw again
  t.Rolls({30, 30, 30, 30, 30, 30, 30, 91});  // 155 + 7 × 110 + 75 = 1000
  t.ThenRoll(kCannon);
  t.Generate();
  EXPECT_EQ(t.Total(), 1000);
  EXPECT_EQ(t.CountOf("Cannon"), 0);
}

// Hero's maximum of one is multiplied by a factor that, in these cases, is the thousands of the
// target with a floor of one; Double doubles it from 1999 up but leaves it at one for 999.
TEST(GenerationRun, MaximumFactorFollowsTargetAndFactorOption) {
  struct Case {
    const char* target;
    bool twice;
    int heroes;  // "Hero" has a maximum of one
  };
  const Case cases[] = {{"999", false, 1},    {"1999", false, 1},
                        {"2000", false, 2},   {"2999", false, 2},
                        {"18000", false, 18}, {"999", true, 1},
                        {"1999", true, 2},    {"2000", true, 4},
                        {"2999", true, 4},    {"18000", true, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + (c.twice ? " double" : " normal"));
    TestWindow t;
    t.Type(c.target);
    t.window.CheckMax.UserClick();
    if (c.twice) t.window.OptMaxDouble.UserClick();
    // Forty rolls of 1 keep asking for Hero, so only the maximum limits its count; the closing
    // roll of 30 then fills the rest with Warriors.
    t.Rolls(std::vector<int>(40, 1));
    t.ThenRoll(30);
    t.Generate();
    EXPECT_EQ(t.CountOf("Hero"), c.heroes);
  }
}

// The scripted fractions are used in order across attempts: the first attempt's Warriors and
// Rangers fall one Warriors short and are discarded, then the second attempt, after its own
// reseed, draws exactly the required number.
TEST(GenerationRun, MinimumCheckDiscardsAttemptsUntilOneMeetsTheFactor) {
  struct Case {
    const char* target;
    bool half;
    int first_warriors, first_rangers;  // the attempt that falls short
    int warriors, rangers;              // the attempt that passes
  };
  // Normal at 1000 asks for 2 "Warriors"; Half at 3000 gives factor 1.5,
  // so 3.
  const Case cases[] = {{"1000", false, 1, 7, 2, 6},
                        {"3000", true, 2, 24, 3, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    TestWindow t;
    t.Type(c.target);
    t.window.Checkmin.UserClick();
    if (c.half) t.window.OptMinHalf.UserClick();
    t.Rolls(std::vector<int>(c.first_warriors, 30));
    t.Rolls(std::vector<int>(c.first_rangers, 70));
    t.Rolls(std::vector<int>(c.warriors, 30));
    t.ThenRoll(70);
    t.Generate();
    EXPECT_EQ(t.window.state().Attempts, 2);
    EXPECT_EQ(t.random.reseeds(), 2);
    EXPECT_EQ(t.CountOf("Warriors"), c.warriors);
    EXPECT_EQ(t.CountOf("Rangers"), c.rangers);
  }
}

// The end values 1 and 100 each get only half of the fraction range that the inner values get,
// because the rounding of 99 × r + 1 sends r below 0.5 / 99 to 1 and r above 98.5 / 99 to 100.
TEST(GenerationRun, RollsCoverOneToHundredWithHalfWeightEnds) {
  EXPECT_EQ(generator::PercentileRoll(0.0f), 1);
  EXPECT_EQ(generator::PercentileRoll(0x1.fffffep-1f), 100);
  // 99 × r + 1 crosses 2.5 between these two fractions; 2.5 itself is 2.
  const float edge = static_cast<float>(1.5 / 99.0);
  const float below = std::nextafter(edge, 0.0f);
  const float above = std::nextafter(edge, 1.0f);
  EXPECT_EQ(generator::PercentileRoll(below), 2);
  EXPECT_EQ(generator::PercentileRoll(above), 3);
}

// Each case spends one roll on the row under test and then lets the Cannon roll fill the rest at
// 550; roll 9 lands on Anvil, which this run does not list, so that case expects no Anvil.
TEST(GenerationRun, RollLandsOnTheFirstRowWhoseChanceReachesIt) {
  struct Case {
    int roll;
    const char* row;
    int count;
  };
  const Case cases[] = {{1, "Hero", 1},         {3, "Hero", 1},
                        {4, "Runesmith", 1},    {9, "Anvil", 0},
                        {10, "Warriors", 1},    {43, "Warriors", 1},
                        {44, "Handgunners", 1}, {92, "Gyrocopter", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    TestWindow t;
    t.Type("550");
    t.Rolls({c.roll});
    t.ThenRoll(kCannon);
    t.Generate();
    EXPECT_EQ(t.CountOf(c.row), c.count);
  }
}

// The forced rows are paid for before any roll: the Bretonnian list gets Knights at 110 even
// though every roll names Men At Arms, and eleven Marauders would give only 290 + 660 = 950, so
// the twelfth is drawn.
TEST(GenerationRun, ForcedRowsStartTheirArmies) {
  TestWindow brettonian;
  brettonian.SelectArmy(8);
  brettonian.Type("550");
  brettonian.ThenRoll(40);  // "Men At Arms", never "Knights"
  brettonian.Generate();
  EXPECT_EQ(brettonian.CountOf("Knights"), 1);
  EXPECT_EQ(brettonian.PaidFor("Knights"), 110);

  TestWindow daemons;
  daemons.SelectArmy(11);
  daemons.ThenRoll(30);  // "Marauders", 60 each: 290 + 12 × 60
  daemons.Generate();
  EXPECT_EQ(daemons.CountOf("Sorcerer"), 1);
  EXPECT_EQ(daemons.CountOf("Lesser Daemons"), 1);
  EXPECT_EQ(daemons.Total(), 1010);
}

// Each case rolls for Carnosuar and then fills with Kroxigor; the trade removes one Carnosuar at
// 85 and adds one Skinks at 40, so every total drops by 45.
TEST(GenerationRun, LizardmenTradeSurplusCarnosuarForSkinksAtTheirOwnCost) {
  struct Case {
    std::vector<int> rolls;
    int carnosuar, skinks, total;
  };
  // Kroxigor (135) fills up; before the trade 620 and 650.
  const Case cases[] = {{{14, 14, 2}, 1, 1, 620 - 85 + 40},
                        {{14, 14, 14}, 2, 1, 650 - 85 + 40}};
  for (const Case& c : cases) {
    TestWindow t;
    t.SelectArmy(9);
    t.Type("550");
    t.Rolls(c.rolls);
    t.ThenRoll(80);
    t.Generate();
    EXPECT_EQ(t.CountOf("Carnosuar"), c.carnosuar);
    EXPECT_EQ(t.CountOf("Skinks"), c.skinks);
    EXPECT_EQ(t.Total(), c.total);
  }
}

// ThenRoll keeps answering 30, as in the first test where one call covered eight draws, so the
// second press, which reads the rewritten 1000, lists the same rows.
TEST(GenerationRun, StateCarriesOverBetweenPresses) {
  TestWindow t;
  t.Type("500");
  t.ThenRoll(30);
  t.Generate();
  EXPECT_EQ(t.window.Text1.Text(), "1000");
  const Lines first = t.names();
  t.Generate();
  EXPECT_EQ(t.names(), first);  // emptied and filled, not appended
  EXPECT_EQ(t.random.reseeds(), 2);
}

}  // namespace
}  // namespace hostmuster
