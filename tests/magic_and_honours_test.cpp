// Magic items, battle honours and bloodlines with every fraction scripted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_window.h"

namespace hostmuster {
namespace {

using test_support::Bloodline;
using test_support::Pick;
using test_support::Roll;
using test_support::TestWindow;
using test_support::Title;
using Lines = std::vector<std::string>;

// The roll that every magic draw in these tests starts with, whether scripted through MagicRoll or
// through Rolls.
constexpr int kEmpireMagic = 97;
// Every test ends with ThenRoll of this value, so the rest of the 550 points fills with Knights;
// the expected totals count four of them as 4 × 110.
constexpr int kEmpireKnights = 70;  // 110 points

// An Empire window at 550 points that fills up with "Knights".
void Empire(TestWindow& t) {
  t.SelectArmy(2);
  t.Type("550");
}

// Takes the candidates by value and puts the magic roll in front, so MagicRoll({Pick(2, 17)})
// yields {Roll(97), Pick(2, 17)}: one magic selection followed by the fractions for its item.
std::vector<float> MagicRoll(std::vector<float> candidates) {
  candidates.insert(candidates.begin(), Roll(kEmpireMagic));
  return candidates;
}

TEST(MagicDraw, MagicOffSpendsTheRollOnNothing) {
  TestWindow t;
  Empire(t);
  // With magic off, the scripted 97 is still consumed but adds nothing: Extras holds only its two
  // blank lines and the total stays 125 + 440.
  t.window.Check1.UserClick();
  t.Rolls({kEmpireMagic});
  t.ThenRoll(kEmpireKnights);
  t.Generate();
  EXPECT_EQ(t.CountOf("Magic"), 0);
  EXPECT_EQ(t.Extras(), (Lines{"", ""}));
  EXPECT_EQ(t.Total(), 125 + 4 * 110);
  EXPECT_EQ(t.random.reseeds(), 1);
}

TEST(MagicDraw, CandidateIsRoundedInSinglePrecisionHalfToEven) {
  // 16 × r + 1 is exactly 1.5 and 2.5 for these fractions; both give 2.
  for (float r : {1.0f / 32, 3.0f / 32}) {
    TestWindow t;
    Empire(t);
    t.Fractions(MagicRoll({r}));
    t.ThenRoll(kEmpireKnights);
    t.Generate();
    EXPECT_EQ(t.Extras(), (Lines{"", "Banner of Shielding 50pts", ""})) << r;
  }
}

// The second selection draws item 2 again, which is already used, so its next candidate, item 7,
// is taken. That yields Sword of Fate after Banner of Shielding.
TEST(MagicDraw, ItemsAreListedInDrawOrderAndUsedOnesAreRedrawn) {
  TestWindow t;
  Empire(t);
  t.Fractions(MagicRoll({Pick(2, 17)}));
  t.Fractions(MagicRoll({Pick(2, 17), Pick(7, 17)}));
  t.ThenRoll(kEmpireKnights);
  t.Generate();
  EXPECT_EQ(t.Extras(), (Lines{"", "Banner of Shielding 50pts",
                               "Sword of Fate  5pts", ""}));
  EXPECT_EQ(t.CountOf("Magic"), 2);
  // Items add 50 + 5 to the total, yet PaidFor("Magic") stays zero.
  EXPECT_EQ(t.PaidFor("Magic"), 0);
  EXPECT_EQ(t.Total(), 125 + 50 + 5 + 4 * 110);
  EXPECT_EQ(t.random.reseeds(), 3);  // the attempt and one per selection
}

// Pick(15, 17) draws a general's item, and from then on the next draw's fraction scales over 14
// items instead of 17.
TEST(MagicDraw, GeneralsItemLowersThePoolToFourteen) {
  TestWindow t;
  Empire(t);
  t.Fractions(MagicRoll({Pick(15, 17)}));
  t.Fractions(MagicRoll({0.9999f}));  // the top of a pool of 14
  t.ThenRoll(kEmpireKnights);
  t.Generate();
  EXPECT_EQ(t.Extras(), (Lines{"", "Crown of Command  100pts",
                               "Rod of Repetition  10pts", ""}));
}

// The same top fraction yields the ORB only when Try for Orb is checked, and Sceptre of
// Sovereignty otherwise.
TEST(MagicDraw, OrbOnlyWithTryForOrb) {
  for (bool orb : {false, true}) {
    TestWindow t;
    Empire(t);
    if (orb) t.window.CheckTryOrb.UserClick();
    t.Fractions(MagicRoll({0.9999f}));
    t.ThenRoll(kEmpireKnights);
    t.Generate();
    EXPECT_EQ(t.Extras()[1],
              orb ? "ORB of Majesty  30pts" : "Sceptre of Sovereignty  30pts");
  }
}

// Items 1 to 14, then item 3 again is redrawn as item 16, making fifteen. The sixteenth magic roll
// adds nothing and costs no reseed: 1 attempt + 15 selections = 16.
TEST(MagicDraw, FifteenthItemIsAGeneralsItemAndTheSixteenthIsRefused) {
  TestWindow t;
  Empire(t);
  for (int item = 1; item <= 14; ++item)
    t.Fractions(MagicRoll({Pick(item, 17)}));
  t.Fractions(MagicRoll({Pick(3, 17), Pick(16, 17)}));
  t.Rolls({kEmpireMagic});
  t.ThenRoll(kEmpireKnights);
  t.Generate();
  EXPECT_EQ(t.CountOf("Magic"), 15);
  const Lines extras = t.Extras();
  // Fifteen item lines plus the two blank lines.
  ASSERT_EQ(extras.size(), 17u);
  EXPECT_EQ(extras[15], "Helm of Dominion  50pts");
  EXPECT_EQ(t.random.reseeds(), 16);
}

// The default army is drawn here. After a general's item and eleven items from a pool of 14, the
// thirteenth magic roll finds nothing left: still 12 items, 14 lines and 13 reseeds.
TEST(MagicDraw, DwarfSelectionWithNoItemLeftChangesNothing) {
  TestWindow t;
  t.Fractions({Roll(95), Pick(15, 17)});
  for (int item = 1; item <= 11; ++item)
    t.Fractions({Roll(95), Pick(item, 14)});
  t.Rolls({95});
  t.ThenRoll(83);  // Cannon
  t.Generate();
  EXPECT_EQ(t.CountOf("Magic"), 12);
  EXPECT_EQ(t.Extras().size(), 14u);
  EXPECT_EQ(t.random.reseeds(), 13);
  EXPECT_EQ(t.Total(), 155 + 100 + 285 + 6 * 90);
}

TEST(MagicDraw, DwarfNeverDrawsWizardItems) {
  TestWindow t;
  // Candidates 12 to 14 of 17 are passed over, and the fourth candidate, item 11, is the one
  // drawn.
  t.Fractions(
      {Roll(95), Pick(12, 17), Pick(13, 17), Pick(14, 17), Pick(11, 17)});
  t.ThenRoll(83);
  t.Generate();
  EXPECT_EQ(t.Extras()[1], "Scroll of Dispelling  20pts");
}

TEST(BattleHonours, WorkedExampleHonoursTheFourthUnit) {
  TestWindow t;
  t.window.Check2.UserClick();
  // Five units, so Pick(4, 5) honours the fourth, the second 50-roll unit, and the honour costs
  // 60.
  t.Rolls({30, 30, 30, 50, 50});
  t.Fractions({Roll(98), Pick(4, 5), Title(4)});
  t.ThenRoll(83);
  t.Generate();
  EXPECT_EQ(t.Extras(), (Lines{"", "Handgunners has BH Stubborn", ""}));
  EXPECT_EQ(t.CountOf("battle honours"), 1);
  EXPECT_EQ(t.PaidFor("battle honours"), 60);
  EXPECT_EQ(t.random.reseeds(), 2);
}

TEST(BattleHonours, NeedTwoUnitsOfExactlyInfOrCav) {
  struct Case {
    const char* name;
    int army;
    bool honours_on;
    std::vector<float> fractions;
    int then_roll;
    Lines extras;
  };
  const Case cases[] = {
      {"OptionOff", 1, false, {Roll(30), Roll(30), Roll(98)}, 83, {"", ""}},
      {"OneUnit", 1, true, {Roll(30), Roll(98)}, 83, {"", ""}},
      {"SkeletonsAreNotInf",
       3,
       true,
       {Roll(20), Roll(20), Roll(20), Roll(100)},
       90,
       {"", ""}},
      {"ZombiesAreCav",
       10,
       true,
       {Roll(40), Roll(40), Roll(100), Pick(1, 2), Title(1)},
       85,
       {"", "Zombies has BH Guards = Cocky Sods", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWindow t;
    t.SelectArmy(c.army);
    if (c.honours_on) t.window.Check2.UserClick();
    t.Fractions(c.fractions);
    t.ThenRoll(c.then_roll);
    t.Generate();
    EXPECT_EQ(t.Extras(), c.extras);
    // The expected count is the number of lines in the extras list minus its two blank lines.
    EXPECT_EQ(t.CountOf("battle honours"),
              static_cast<int>(c.extras.size()) - 2);
  }
}

TEST(BattleHonours, FiftyFirstHonourIsRefused) {
  TestWindow t;
  t.Type("5000");
  t.window.Check2.UserClick();
  t.Rolls({30, 30});
  // Fifty honours all go to the second unit. The 98 after them is refused, leaving 50 honour lines
  // between the blanks, and extras[50] is the last of them.
  for (int i = 0; i < 50; ++i) t.Fractions({Roll(98), Pick(1, 2), Title(2)});
  t.Rolls({98});
  t.ThenRoll(30);
  t.Generate();
  EXPECT_EQ(t.CountOf("battle honours"), 50);
  EXPECT_EQ(t.Extras().size(), 52u);
  EXPECT_EQ(t.Extras()[50], "Warriors has BH Loyal troops");
}

TEST(Bloodlines, OnePerAttemptWithItsPointsAndResetByTheNextRun) {
  TestWindow t;
  t.SelectArmy(10);
  t.Fractions({Roll(1), Bloodline(4), Roll(2)});
  t.ThenRoll(85);  // "Grave Knights", 110
  t.Generate();
  EXPECT_EQ(t.names()[1], "Lahmia Bloodline");
  EXPECT_EQ(t.CountOf("Lahmia Bloodline"), 1);
  EXPECT_EQ(t.PaidFor("Lahmia Bloodline"), 30);
  EXPECT_EQ(t.Total(), 150 + 30 + 8 * 110);
  EXPECT_EQ(t.random.reseeds(), 2);

  // This run has no Bloodline fraction scripted, so the name and points fall back to "no
  // Bloodline" at zero.
  t.Generate();
  EXPECT_EQ(t.names()[1], "no Bloodline");
  EXPECT_EQ(t.CountOf("no Bloodline"), 0);
  EXPECT_EQ(t.PaidFor("no Bloodline"), 0);
}

TEST(Bloodlines, DiscardedAttemptTakesItsBloodlineWithIt) {
  TestWindow t;
  t.SelectArmy(10);
  t.window.Checkmin.UserClick();  // "Skeletons" and "Zombies" need 3 each
  t.Fractions({Roll(1), Bloodline(2)});
  // Eight Grave Knights meet neither Use Min minimum, so the first attempt is discarded together
  // with its bloodline. The second attempt's three Skeletons and three Zombies cost 180.
  t.Rolls(std::vector<int>(8, 85));
  t.Rolls({20, 20, 20, 40, 40, 40});
  t.ThenRoll(85);
  t.Generate();
  EXPECT_EQ(t.window.state().Attempts, 2);
  EXPECT_EQ(t.names()[1], "no Bloodline");
  EXPECT_EQ(t.Total(), 150 + 180 + 7 * 110);
}

}  // namespace
}  // namespace hostmuster
