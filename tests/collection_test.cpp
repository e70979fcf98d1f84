// Presses with the player's collection and kept rows, driven by scripted
// fractions, so every roll is fixed and the columns compare exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/unit_rows.h"
#include "generator/constraints.h"
#include "generator/generation_run.h"
#include "generator/numbers.h"
#include "generator/random_source.h"
#include "generator/rules.h"
#include "generator/run_window.h"
#include "support/attempt_search.h"
#include "support/option_clicks.h"
#include "support/silent_window.h"
#include "support/test_window.h"
#include "window/inputs.h"
#include "window/selection.h"

namespace hostmuster {
namespace {

using generator::RunEnd;
using test_support::Pick;
using test_support::Roll;
using test_support::TestWindow;
using Counts = std::vector<std::pair<const char*, int>>;

// Scripted roll values named after the row each lands on. kDwarfMagic and kDaemonPrince share 95,
// and kWarriors and kMarauders share 30, because the same value lands on a different row once
// another army is selected.
constexpr int kWarriors = 30;     // Dwarf, 110 points
constexpr int kHandgunners = 44;  // Dwarf, 90 points
constexpr int kDwarfMagic = 95;
constexpr int kDaemonPrince = 95;  // Daemon Chaos
constexpr int kMarauders = 30;     // Daemon Chaos, 60 points

// Checks only the rows listed, looking each up by name through CountOf. Streaming the row name
// into every failure shows which pair of a multi-row check went wrong.
void ExpectCounts(const TestWindow& t, const Counts& counts) {
  for (const auto& [row, count] : counts)
    EXPECT_EQ(t.CountOf(row), count) << row;
}

// Warriors are owned at 2, so the third Warriors roll takes nothing but is still consumed. The
// Handgunners roll then fills from 375, the start with both Warriors: 375 + 7 × 90 = 1005.
TEST(Collection, OwnedOutRowTakesNothingAndTheRollIsSpent) {
  TestWindow t;
  t.Own("Warriors", 2);
  t.Rolls({kWarriors, kWarriors, kWarriors});  // the third takes nothing
  t.ThenRoll(kHandgunners);                    // 375 + 7 × 90
  t.Generate();
  ExpectCounts(t, {{"Warriors", 2}, {"Handgunners", 7}});
  EXPECT_EQ(t.Total(), 1005);
  // Ten draws are three Warriors rolls plus seven Handgunners rolls. A count of 9 would mean the
  // refused third roll had not been spent.
  EXPECT_EQ(t.random.used(), 10u);
  EXPECT_EQ(t.Outcome().end, RunEnd::kListed);
  // A press that lists normally leaves the outcome line empty.
  EXPECT_EQ(t.Outcome().line, "");
}

// Owned counts limit the paired Lesser Daemons and Daemon Prince rows at the same steps where Use
// Max would. Each case gives a number of prince rolls and the counts both rows must end with.
TEST(Collection, SupportedRowTestsOwnedCountsWhereItTestsUseMax) {
  struct Case {
    const char* name;
    Counts owned;
    int rolls_on_prince;
    int lesser_daemons, daemon_prince;
  };
  // Without a collection two rolls give a second "Lesser Daemons" (step 4)
  // and then the "Daemon Prince" (step 3).
  const Case cases[] = {
      {"no collection", {}, 2, 2, 1},
      {"prince owned out: nothing at step 2", {{"Daemon Prince", 0}}, 2, 1, 0},
      {"support owned out: nothing at step 4",
       {{"Lesser Daemons", 1}},
       2,
       1,
       0},
      {"prince full: nothing more", {{"Daemon Prince", 1}}, 4, 2, 1},
  };
  // Each case gets a fresh window, so owned counts never carry over between cases.
  for (const Case& c : cases) {
    // SCOPED_TRACE prefixes any failure with the case name.
    SCOPED_TRACE(c.name);
    TestWindow t;
    // Army 11 at 2000 points, the first target at which Daemon Prince may come, as the
    // SupportedRowAtASmallTarget refusal shows for 1999.
    t.SelectArmy(11);
    t.Type("2000");
    for (const auto& [row, count] : c.owned) t.Own(row, count);
    // The prince rolls come first, then Marauders fill the rest. In the "prince full" case the
    // third and fourth prince rolls take nothing, since the one owned Daemon Prince is already in
    // the list.
    t.Rolls(std::vector<int>(c.rolls_on_prince, kDaemonPrince));
    t.ThenRoll(kMarauders);
    t.Generate();
    ExpectCounts(t, {{"Lesser Daemons", c.lesser_daemons},
                     {"Daemon Prince", c.daemon_prince}});
  }
}

// Army 8 forces one Knights, and keeping 3 adds two more at the start. The kept count is a full
// count, so the roll of 85 on Knights takes nothing. Men At Arms then fill from 455: 455 + 3 × 45
// = 590, which passes 550.
TEST(Collection, KeptRowsStartEveryAttemptAfterTheForcedRowsAndAreFull) {
  TestWindow t;
  t.SelectArmy(8);  // Brettonian: one "Knights" forced
  t.Type("550");
  t.Keep("Knights", 3);  // so two more
  t.Rolls({85});         // a roll on "Knights" takes nothing
  t.ThenRoll(40);        // "Men At Arms", 45: 455 + 3 × 45
  t.Generate();
  ExpectCounts(t, {{"Knights", 3}, {"Men At Arms", 3}});
  EXPECT_EQ(t.Total(), 590);
  // Four draws: the refused Knights roll plus three Men At Arms rolls.
  EXPECT_EQ(t.random.used(), 4u);
  // The shown list still carries Knights at its row 9, the row the ForcedRowOwnedZero refusal
  // names for army 8.
  EXPECT_EQ(t.names()[9], "Knights");
}

// Use Min at the default 1000 points asks for two Warriors. Keeping two meets that before any
// draw, so no Warriors roll needs to be scripted.
TEST(Collection, KeptRowsCountTowardsUseMin) {
  TestWindow t;
  t.window.Checkmin.UserClick();  // two "Warriors" at 1000
  t.Keep("Warriors", 2);
  t.ThenRoll(kHandgunners);  // 375 + 7 × 90
  t.Generate();
  // One attempt only: a miss on Use Min would have started another attempt and needed more rolls
  // than the script holds.
  EXPECT_EQ(t.window.state().Attempts, 1);
  ExpectCounts(t, {{"Warriors", 2}, {"Handgunners", 7}});
  EXPECT_EQ(t.Total(), 1005);
}

// Army 9 at 550. Without constraints the trade leaves one Carnosuar and one Skinks, which moves
// the total by −85 + 40 from the 620 of no trade. Keeping Carnosuar at 2 needs no Carnosuar rolls
// and blocks the trade, and so does owning Skinks at 0. Keeping Skinks at 1 also blocks it, since
// that row is already full, and adds 40 for a total of 660.
TEST(Collection, LizardmenTradeSkipsKeptCarnosuarAndFullSkinks) {
  struct Case {
    const char* name;
    Counts owned, kept;
    std::vector<int> rolls;  // 14 "Carnosuar", 2 "Saurus Hero"
    int carnosuar, skinks, total;
  };
  // "Kroxigor" (135) fills up; the trade would give 1 and 1.
  const Case cases[] = {
      {"no constraints", {}, {}, {14, 14, 2}, 1, 1, 620 - 85 + 40},
      {"Carnosuar kept", {}, {{"Carnosuar", 2}}, {2}, 2, 0, 620},
      {"Skinks owned out", {{"Skinks", 0}}, {}, {14, 14, 2}, 2, 0, 620},
      {"Skinks kept", {}, {{"Skinks", 1}}, {14, 14, 2}, 2, 1, 660},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWindow t;
    t.SelectArmy(9);
    t.Type("550");
    for (const auto& [row, count] : c.owned) t.Own(row, count);
    for (const auto& [row, count] : c.kept) t.Keep(row, count);
    t.Rolls(c.rolls);
    // The closing roll of 80 fills each list to its end.
    t.ThenRoll(80);
    t.Generate();
    ExpectCounts(t, {{"Carnosuar", c.carnosuar}, {"Skinks", c.skinks}});
    EXPECT_EQ(t.Total(), c.total);
  }
}

// Every Dwarf row before the Magic row is owned at 0, except Warriors (row 4) at 2. Once two
// Warriors are drawn no unit row can take anything, and the fill loop stops without another draw.
TEST(Collection, FillLoopEndsWhenNoUnitRowCanTakeAnything) {
  TestWindow t;
  for (int row = 1; row < catalogue::MagicRow(1); ++row) {
    t.Own(catalogue::kCatalogue[1][row].Name, row == 4 ? 2 : 0);
  }
  // An item on the way stays; then two "Warriors", and no further draw
  // (the script has no more fractions).
  t.Rolls({kDwarfMagic});
  // Pick(2, 17) is the scripted fraction that selects the item named on the right.
  t.Fractions({Pick(2, 17)});  // "Banner of Shielding 50pts"
  t.Rolls({kWarriors, kWarriors});
  t.Generate();
  EXPECT_EQ(t.random.used(), 4u);
  ExpectCounts(t, {{"Warriors", 2}, {"Magic", 1}});
  EXPECT_EQ(t.Extras(),
            (std::vector<std::string>{"", "Banner of Shielding 50pts", ""}));
  // 155 + 50 + 220 = 425: the start, the banner and two Warriors at 110 each.
  EXPECT_EQ(t.Total(), 155 + 50 + 220);
  // kRanOut ends the list short of its target, and its line gives both totals.
  EXPECT_EQ(t.Outcome().end, RunEnd::kRanOut);
  EXPECT_EQ(t.Outcome().line,
            "The collection runs out at 425 of 1000 points; the list ends "
            "there.");
}

// Keeping every unit row at 1 leaves no row that can take more, so the press stops at the 940
// points of its start without drawing. Owning Warriors at 5 alone would still allow draws, so the
// line blames the kept rows.
TEST(Collection, EveryRowKeptEndsTheListBeforeTheFirstDraw) {
  TestWindow t;
  for (int row = 1; row < catalogue::MagicRow(1); ++row) {
    t.Keep(catalogue::kCatalogue[1][row].Name, 1);
  }
  t.Own("Warriors", 5);  // owned, but it is the kept rows that stop the list
  t.Generate();
  EXPECT_EQ(t.random.used(), 0u);
  EXPECT_EQ(t.Total(), 940);
  EXPECT_EQ(t.Outcome().line,
            "The kept rows leave nothing more to draw at 940 of 1000 points; "
            "the list ends there.");
}

// The rolls land on Rangers (70) and Troll Slayers (78) until neither row can take more. With
// Rangers owned at 1, one Rangers roll is dropped and the total falls by 110, from 1130 to 1020.
// The line then blames the collection instead of Use Max.
TEST(Collection, TheRanOutLineNamesWhatStoppedTheList) {
  struct Case {
    const char* name;
    const char* target;
    int rangers_owned;
    std::vector<int> rolls;
    const char* line;
  };
  // Every Dwarf row but "Rangers" and "Troll Slayers" is kept at 1 (750
  // points); Use Max at 1999 allows two of each of those.
  const Case cases[] = {
      {"Use Max holds the rest",
       "1999",
       5,
       {70, 70, 78, 78},
       "The kept rows and Use Max leave nothing more to draw at 1130 of "
       "1999 points; the list ends there."},
      {"the collection holds Rangers",
       "1999",
       1,
       {70, 78, 78},
       "The collection runs out at 1020 of 1999 points; the list ends "
       "there."},
      {"a target with decimals keeps them",
       "1999.125",
       5,
       {70, 70, 78, 78},
       "The kept rows and Use Max leave nothing more to draw at 1130 of "
       "1999.125 points; the list ends there."},
  };
  // These eight kept rows, together with the general, come to the 750 points of the start in every
  // case.
  const char* kept[] = {"Hero",         "Runesmith",   "Anvil",
                        "Warriors",     "Handgunners", "Cannon",
                        "Flame Cannon", "Gyrocopter"};
  // The target is typed before Use Max is clicked. Only the Rangers owned count and the rolls
  // differ between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWindow t;
    t.Type(c.target);
    t.window.CheckMax.UserClick();
    for (const char* row : kept) t.Keep(row, 1);
    t.Own("Rangers", c.rangers_owned);
    t.Rolls(c.rolls);  // and no more: a further draw would throw
    t.Generate();
    EXPECT_EQ(t.Outcome().end, RunEnd::kRanOut);
    EXPECT_EQ(t.Outcome().line, c.line);
  }
}

// The kept rows total 895 points. At 1005, the first Warriors (110) brings the total to exactly
// 1005, so the second may pass the target, ending at 1115. At 1004.5 the first Warriors already
// passes the target, so the press is refused before any draw and names row 4.
TEST(Collection, UseMinIsRefusedExactlyWhenItsRowsCannotFitBelowTheTarget) {
  // The kept rows come to 895 points; two "Warriors" (110 each) then fit
  // when the first is drawn at most at the target, since the second may
  // pass it.
  const auto set_up = [](TestWindow& t, const char* target) {
    t.Type(target);
    t.window.Checkmin.UserClick();
    t.Keep("Handgunners", 4);
    t.Keep("Troll Slayers", 1);
    t.Keep("Flame Cannon", 6);
  };
  TestWindow fits;
  set_up(fits, "1005");
  fits.Rolls({kWarriors, kWarriors});  // 1005, then 1115
  fits.Generate();
  EXPECT_EQ(fits.Outcome().end, RunEnd::kListed);
  // A single attempt: the check passes and the first attempt holds both Warriors.
  EXPECT_EQ(fits.window.state().Attempts, 1);
  EXPECT_EQ(fits.Total(), 1115);

  TestWindow short_by_half;
  set_up(short_by_half, "1004.5");
  // No rolls are scripted, because a refused press draws nothing.
  short_by_half.Generate();
  EXPECT_EQ(short_by_half.Outcome().end, RunEnd::kRefused);
  EXPECT_EQ(short_by_half.Outcome().row, 4);
  EXPECT_EQ(short_by_half.Outcome().line,
            "Use Min at 1004.5 points asks for at least 2 Warriors; the "
            "general, the forced and the kept rows come to 895 points, so a "
            "list passes 1004.5 points before it can hold them");
}

// The first press lists under Use Min, and its names, counts, total and seed are recorded. In the
// second press, owning Warriors at 5 does not block the two needed. Every roll after the script
// lands on Handgunners, so each attempt lacks Warriors and the press gives up at 10000.
TEST(Collection, GivesUpAfterTenThousandAttemptsAndKeepsTheShownList) {
  TestWindow t;
  t.window.Checkmin.UserClick();  // two "Warriors" at 1000
  t.Rolls({kWarriors, kWarriors});
  t.ThenRoll(kHandgunners);
  t.Generate();  // no constraints: the second attempt passes
  ASSERT_EQ(t.Outcome().end, RunEnd::kListed);
  const std::vector<std::string> names = t.names();
  const std::vector<std::string> counts = t.window.List3.Lines();
  const int total = t.window.state().Total;
  const std::optional<uint64_t> seed = t.window.ListSeed();

  t.Own("Warriors", 5);  // owned, yet "Handgunners" come every time
  // Seed 7 is set for the second press. Because that press gives up, NextSeed still reports 7
  // afterwards, and ListSeed keeps the first list's seed.
  t.window.SetNextSeed(7);
  t.Generate();
  EXPECT_EQ(t.Outcome().end, RunEnd::kGaveUp);
  EXPECT_EQ(t.Outcome().row, 4);
  EXPECT_EQ(t.Outcome().line,
            "Gave up after 10000 attempts: Use Min at 1000 points asks for at "
            "least 2 Warriors, and 10000 of them had fewer");
  // The reseed count grows by exactly 10000 over the 1 it held after the first press.
  EXPECT_EQ(t.random.reseeds(), 1 + 10000);
  EXPECT_EQ(t.names(), names);
  EXPECT_EQ(t.window.List3.Lines(), counts);
  EXPECT_EQ(t.window.state().Total, total);
  EXPECT_EQ(t.window.ListSeed(), seed);
  EXPECT_EQ(t.window.NextSeed(), 7u);  // still to be drawn
}

// One refused press: the army, the target text, the option set for ClickOptions, the owned and
// kept counts, and the row and line the refusal must name.
struct Refusal {
  const char* name;
  int army;
  const char* target;
  unsigned options;
  Counts owned, kept;
  int row;
  const char* line;
};

// gtest calls PrintTo to show a parameter in failure output. Printing only the name keeps that
// output to the case's label.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class Refusals : public ::testing::TestWithParam<Refusal> {};

// A first press with seed 3 puts a list on show. The settings under test are then applied, and the
// press with seed 4 must be refused. It must leave the shown names, the caption, ListSeed 3, the
// reseed count and the typed target unchanged.
TEST_P(Refusals, NameTheRowAndLeaveTheShownListAlone) {
  const Refusal& c = GetParam();
  TestWindow t;
  t.SelectArmy(c.army);
  // ThenRoll(50) supplies every roll of the first press, whichever army the case selects.
  t.ThenRoll(50);
  t.window.SetNextSeed(3);
  t.Generate();
  const std::vector<std::string> names = t.names();
  const std::string total = t.window.Label2.Caption();
  const int reseeds = t.random.reseeds();

  t.Type(c.target);
  test_support::ClickOptions(c.options, t.window);
  for (const auto& [row, count] : c.owned) t.Own(row, count);
  for (const auto& [row, count] : c.kept) t.Keep(row, count);
  t.window.SetNextSeed(4);
  t.Generate();
  EXPECT_EQ(t.Outcome().end, RunEnd::kRefused);
  EXPECT_EQ(t.Outcome().row, c.row);
  EXPECT_EQ(t.Outcome().line, c.line);
  EXPECT_EQ(t.random.reseeds(), reseeds);
  EXPECT_EQ(t.names(), names);
  EXPECT_EQ(t.window.Label2.Caption(), total);
  EXPECT_EQ(t.window.ListSeed(), 3u);
  EXPECT_EQ(t.window.Text1.Text(), c.target);  // not even "" is rewritten
}

using test_support::kUseMax;
using test_support::kUseMin;

// The expected numbers follow the cases' own rules. Use Min asks for 2 Warriors at 1000 points and
// 6 at 3000. Use Max allows 9 Trolls at 3000. Owned counts run from 0 to 999 and kept counts from
// 1 to 999.
INSTANTIATE_TEST_SUITE_P(
    BeforeDrawing, Refusals,
    ::testing::Values(
        Refusal{"UseMinAboveCollection",
                1,
                "3000",
                kUseMin,
                {{"Warriors", 4}},
                {},
                4,
                "Use Min at 3000 points asks for at least 6 Warriors; the "
                "collection has 4"},
        Refusal{"ForcedRowOwnedZero",
                8,
                "",
                0,
                {{"Knights", 0}},
                {},
                9,
                "Every Brettonian list holds Knights; the collection has 0"},
        Refusal{"KeptAboveOwned",
                5,
                "1000",
                0,
                {{"Trolls", 3}},
                {{"Trolls", 5}},
                10,
                "5 Trolls are kept; the collection has 3"},
        Refusal{"KeptAboveUseMax",
                5,
                "3000",
                kUseMax,
                {},
                {{"Trolls", 10}},
                10,
                "Use Max at 3000 points allows at most 9 Trolls; 10 are kept"},
        Refusal{
            "KeptBelowUseMin",
            1,
            "3000",
            kUseMin,
            {},
            {{"Warriors", 4}},
            4,
            "Use Min at 3000 points asks for at least 6 Warriors; 4 are kept"},
        Refusal{"KeptTwiceOnARowThatComesOnce",
                1,
                "1000",
                0,
                {},
                {{"Runesmith", 1}, {"Anvil", 2}},
                3,
                "Anvil comes at most once; 2 are kept"},
        Refusal{"ExclusionKeptTogether",
                9,
                "1000",
                0,
                {},
                {{"Stegadon Mount", 1}, {"Pallanquin", 1}},
                5,
                "Stegadon Mount and Pallanquin never come together; both are "
                "kept"},
        Refusal{"PairedRowWithoutTheRowAbove",
                1,
                "1000",
                0,
                {},
                {{"Anvil", 1}},
                3,
                "Anvil comes only after Runesmith; Runesmith is not kept"},
        Refusal{"SupportedRowBeyondItsSupport",
                11,
                "3000",
                0,
                {},
                {{"Lesser Daemons", 3}, {"Daemon Prince", 2}},
                16,
                "Each Daemon Prince needs two Lesser Daemons; 2 are kept with "
                "3 Lesser Daemons"},
        Refusal{"SupportedRowAtASmallTarget",
                11,
                "1999",
                0,
                {},
                {{"Lesser Daemons", 2}, {"Daemon Prince", 1}},
                16,
                "Daemon Prince comes only above 1999 points; the target is "
                "1999"},
        Refusal{"StartPassesTheTargetShortOfAMinimum",
                1,
                "1000",
                kUseMin,
                {},
                {{"Handgunners", 10}},
                4,
                "The general, the forced and the kept rows already pass 1000 "
                "points, yet Use Min asks for at least 2 Warriors; the list "
                "holds 0"},
        Refusal{"UseMinOutOfReach",
                1,
                "1000",
                kUseMin,
                {},
                {{"Handgunners", 9}},
                4,
                "Use Min at 1000 points asks for at least 2 Warriors; the "
                "general, the forced and the kept rows come to 965 points, so "
                "a list passes 1000 points before it can hold them"},
        Refusal{"UseMinOutOfReachOnTwoRows",
                2,
                "1000",
                kUseMin,
                {},
                {{"Knights", 7}},
                5,
                "Use Min at 1000 points asks for at least 2 Halbardiers and 2 "
                "CrossBows; the general, the forced and the kept rows come to "
                "895 points, so a list passes 1000 points before it can hold "
                "them"},
        Refusal{"OwnedCountOutOfRange",
                1,
                "1000",
                0,
                {{"Warriors", 1000}},
                {},
                4,
                "Warriors: an owned count runs from 0 to 999, not 1000"},
        Refusal{"KeptAtZero",
                1,
                "1000",
                0,
                {},
                {{"Warriors", 0}},
                4,
                "Warriors: a kept count runs from 1 to 999, not 0 (owning 0 "
                "leaves a row out)"}),
    [](const ::testing::TestParamInfo<Refusal>& param_info) {
      // The case name becomes the test name's suffix, so each must be a valid gtest name: letters,
      // digits and underscores only.
      return param_info.param.name;
    });

// These checks are called directly, without a window. Dwarf's Magic row 11 cannot be owned. Army
// 10's row 1 cannot be kept, and FindUnitRow refuses it too; row 0 cannot be kept either. Empty
// kept counts pass, army 14 is out of range, and a press with no army is refused.
TEST(Collection, CountsOnRowsThatAreNoUnitRowsAreRefused) {
  generator::RowCounts magic;
  magic.Set(11, 1);
  EXPECT_EQ(generator::CheckOwned(1, magic)->line,
            "\"Magic\" (row 11) is not a unit row of Dwarf; only unit rows "
            "can be owned");
  generator::RowCounts bloodline;
  bloodline.Set(1, 1);
  EXPECT_EQ(generator::CheckKept(10, bloodline)->row, 1);
  generator::RowCounts general;
  general.Set(0, 1);
  EXPECT_TRUE(generator::CheckKept(5, general).has_value());
  EXPECT_FALSE(generator::CheckKept(5, {}).has_value());
  EXPECT_EQ(generator::CheckOwned(14, magic)->line,
            "There is no army 14; armies run from 1 to 13");
  generator::PressSettings no_army;
  no_army.army = nullptr;
  EXPECT_TRUE(generator::CheckPress(no_army, {}).has_value());
}

// The cases show that whole values get no decimal point and fractions get no trailing zeros. 0.1 +
// 0.2 keeps the 17 digits that tell it apart from 0.3.
TEST(Collection, LinesWriteTargetsAsTheProgramWritesNumbers) {
  const std::pair<double, const char*> cases[] = {
      {3000, "3000"},
      {1000.5, "1000.5"},
      {1000.25, "1000.25"},
      {2999.1, "2999.1"},
      {18000, "18000"},
      {550.000001, "550.000001"},
      {999.5, "999.5"},
      {1000.1234567, "1000.1234567"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-12.75, "-12.75"}};
  for (const auto& [points, text] : cases) {
    EXPECT_EQ(generator::PointsText(points), text);
  }
}

// FindUnitRow accepts a name exactly as listed, with case and spaces significant, or a plain
// decimal row number with no sign or leading zero. Numbers outside the army's unit rows, the Magic
// row, names not listed as unit rows, oversized numbers and armies outside 1 to 13 all give
// nothing. Army 5's unit rows reach 16 but not 17.
TEST(UnitRows, FindUnitRowReadsNamesAsListedAndRowNumbers) {
  struct Case {
    int army;
    const char* text;
    std::optional<int> row;
  };
  const Case cases[] = {
      {5, "Black Orcs", 8},
      {5, "8", 8},
      {5, "16", 16},
      {5, "black orcs", {}},
      {5, " Black Orcs", {}},
      {5, "08", {}},
      {5, "+8", {}},
      {5, "0", {}},
      {5, "17", {}},
      {5, "Magic", {}},
      {5, "Orc Boss", {}},
      {5, "", {}},
      {5, "999999999999", {}},
      {10, "1", {}},
      {10, "no Bloodline", {}},
      {10, "2", 2},
      {10, "Vampire", 2},
      {0, "1", {}},
      {14, "1", {}},
      {1, "Warriors", 4},
      {1, "Trolls", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.army) + " " + c.text);
    EXPECT_EQ(catalogue::FindUnitRow(c.army, c.text), c.row);
  }
}

// Owning every unit row at 999 must not change any list. Two windows, each with its own
// SeededRandom and the same seed, must show the same three columns. Every 13th option set is
// taken, and the target rotates with army and options.
TEST(Collection, EveryRowOwnedBeyondReachDrawsWhatNoCollectionDraws) {
  const char* targets[] = {"550", "2000", "4321", "18000"};
  for (int army = 1; army <= catalogue::kArmyCount; ++army) {
    for (unsigned options = 0; options < test_support::kAllOptionSets;
         options += 13) {
      // For example, army 1 with options 13 picks targets[14 % 4], which is "4321".
      const char* target = targets[(options + army) % std::size(targets)];
      generator::SeededRandom plain_random, owned_random;
      window::Selection plain(plain_random), owned(owned_random);
      test_support::SetUpWindow(army - 1, target, options, plain);
      test_support::SetUpWindow(army - 1, target, options, owned);
      generator::RowCounts all;
      for (int row = 1; row < catalogue::MagicRow(army); ++row) {
        if (catalogue::IsUnitRow(army, row)) all.Set(row, 999);
      }
      owned.holdings().SetCollection(army, all);
      for (uint64_t seed = 1; seed <= 3; ++seed) {
        plain.SetNextSeed(seed);
        owned.SetNextSeed(seed);
        plain.CmdGenerate.UserClick();
        owned.CmdGenerate.UserClick();
        // The owned press must list. A refusal or a give-up here would mean the 999 counts changed
        // what the check or the search allows.
        ASSERT_EQ(owned.LastPress().end, RunEnd::kListed);
        ASSERT_EQ(owned.List2.Lines(), plain.List2.Lines())
            << "army " << army << " options " << options;
        ASSERT_EQ(owned.List3.Lines(), plain.List3.Lines());
        ASSERT_EQ(owned.List4.Lines(), plain.List4.Lines());
      }
    }
  }
}

// ToggleKept works only on a shown list of the current army, and only on a unit row shown above 0.
// Keeping sets the kept army. The kept rows vanish when the army changes, when the last kept row
// stops being kept, or when the list is forgotten.
TEST(KeptRows, FollowTheShownListAndItsArmy) {
  TestWindow t;
  EXPECT_FALSE(t.window.ToggleKept(4));  // nothing shown yet
  t.ThenRoll(kWarriors);
  t.Generate();
  EXPECT_FALSE(t.window.ToggleKept(5));   // shows 0
  EXPECT_FALSE(t.window.ToggleKept(11));  // the magic row
  EXPECT_TRUE(t.window.ToggleKept(4));
  // Keeping takes the shown count of 8 Warriors: 155 + 8 × 110 = 1035, the first total past 1000.
  EXPECT_EQ(t.window.holdings().Kept().Get(4), 8);
  EXPECT_EQ(t.window.holdings().KeptArmy(), 1);

  t.Generate();  // keeping every "Warriors" already passes 1000
  EXPECT_EQ(t.CountOf("Warriors"), 8);
  t.window.holdings().StopKeeping(4);
  EXPECT_EQ(t.window.holdings().KeptArmy(), 0);

  t.window.ToggleKept(4);
  t.SelectArmy(5);  // another army: the kept rows go at once
  EXPECT_EQ(t.window.holdings().KeptArmy(), 0);
  EXPECT_FALSE(t.window.ToggleKept(4));  // the list shown is not Orc's
  t.SelectArmy(1);
  // Returning to Dwarf does not bring back the Warriors that were kept before the switch.
  EXPECT_TRUE(t.window.holdings().Kept().empty());
  t.SelectArmy(5);
  t.Generate();
  // An Orc press with no collection and no kept rows records no constraints with its list.
  EXPECT_FALSE(t.window.ListConstraints().has_value());

  EXPECT_TRUE(t.window.ToggleKept(7));  // "Orc Warriors"
  EXPECT_EQ(t.window.holdings().KeptArmy(), 5);
  t.window.ForgetList();
  EXPECT_EQ(t.window.holdings().KeptArmy(), 0);
}

// A list shown through ShowList carries the constraints it was drawn with. Its kept counts become
// the window's kept rows only through ToggleKept. Showing a list with default Constraints records
// none.
TEST(KeptRows, ListsShownFromElsewhereCarryTheirConstraints) {
  TestWindow t;
  t.SelectArmy(5);
  std::vector<std::string> counts(catalogue::EndRow(5), "0");
  counts[10] = "2";  // "Trolls"
  std::vector<int> row_counts(catalogue::EndRow(5), 0);
  row_counts[10] = 2;
  generator::Constraints drawn_with;
  drawn_with.owned.Set(10, 3);
  drawn_with.kept.Set(10, 2);
  t.window.ShowList({}, counts, {}, "1005", 9, "1000", row_counts, drawn_with);
  EXPECT_EQ(t.window.ListConstraints(), drawn_with);
  EXPECT_TRUE(t.window.holdings().Kept().empty());  // kept for the next presses
  EXPECT_TRUE(t.window.ToggleKept(10));    // only when asked
  EXPECT_EQ(t.window.holdings().Kept().Get(10), 2);
  EXPECT_EQ(t.window.holdings().KeptArmy(), 5);

  t.window.ShowList({}, counts, {}, "1005", 9, "1000", row_counts,
                    generator::Constraints{});
  EXPECT_FALSE(t.window.ListConstraints().has_value());
}

// Presses for an Orc list at 3000 points, Magic on, with Use Min at `min`,
// drawn as press 1 of the series from `seed`; returns how the press ended.
RunEnd DrawOrc3000(window::Selection& w, window::MinFactor min, uint64_t seed) {
  // Army 5, target 3000, Magic on, Use Max off and Use Min at min. Using the seed of press 1 from
  // the given series makes each call draw the same list again.
  window::ApplyControls(
      {5, "3000", true, false, false, window::MaxFactor::kOff, min}, w);
  w.SetNextSeed(generator::PressSeed(seed, 1));
  w.CmdGenerate.UserClick();
  return w.LastPress().end;
}

// A press that lists nothing has still drawn its attempts over the run's
// tallies; what can be kept is what the list on show shows.
TEST(KeptRows, APressThatGivesUpLeavesTheShownCountsToKeep) {
  generator::SeededRandom random;
  window::Selection w(random);
  ASSERT_EQ(DrawOrc3000(w, window::MinFactor::kNormal, 1), RunEnd::kListed);
  const std::vector<std::string> shown = w.List3.Lines();

  // Keeping 13 Giants makes the next press give up, as asserted. KeepableCount must then still
  // offer the shown count for every unit row shown above 0, not the tallies of the failed
  // attempts.
  generator::RowCounts giants;
  giants.Set(catalogue::FindUnitRow(5, "Giant").value(), 13);
  w.holdings().SetKept(5, giants);
  w.SetNextSeed(generator::PressSeed(1, 2));
  w.CmdGenerate.UserClick();
  ASSERT_EQ(w.LastPress().end, RunEnd::kGaveUp);
  ASSERT_EQ(w.List3.Lines(), shown);
  for (int row = 1; row < static_cast<int>(shown.size()); ++row) {
    if (!catalogue::IsUnitRow(5, row) || shown[row] == "0") continue;
    EXPECT_EQ(w.KeepableCount(row), std::stoi(shown[row])) << "row " << row;
  }
}

// Keep is offered only where the next press with the row kept passes its
// own check: a row shown at more than the collection now owns is not.
TEST(KeptRows, KeepIsOfferedOnlyWhereTheNextPressWouldPass) {
  // most is the unit row with the highest shown count, and the strict comparison keeps the first
  // row on ties. That count must be at least 2, so owning count − 1 still owns some of the row
  // rather than leaving it out.
  generator::SeededRandom random;
  window::Selection w(random);
  ASSERT_EQ(DrawOrc3000(w, window::MinFactor::kOff, 2), RunEnd::kListed);
  const std::vector<std::string> shown = w.List3.Lines();
  int most = 0;
  for (int row = 1; row < static_cast<int>(shown.size()); ++row) {
    if (!catalogue::IsUnitRow(5, row) || shown[row].empty()) continue;
    if (most == 0 || std::stoi(shown[row]) > std::stoi(shown[most])) most = row;
  }
  ASSERT_NE(most, 0);
  const int count = std::stoi(shown[most]);
  ASSERT_GE(count, 2);
  ASSERT_EQ(w.KeepableCount(most), count);

  // The collection names only row most, at one below its shown count. The next press would refuse
  // that row, so it is not offered. Every other shown row is absent from the collection and stays
  // keepable at its shown count.
  generator::RowCounts owned;
  owned.Set(most, count - 1);
  w.holdings().SetCollection(5, owned);
  EXPECT_EQ(w.KeepableCount(most), std::nullopt);
  EXPECT_FALSE(w.ToggleKept(most));
  for (int row = 1; row < static_cast<int>(shown.size()); ++row) {
    if (row == most || !catalogue::IsUnitRow(5, row) || shown[row].empty() ||
        shown[row] == "0") {
      continue;
    }
    EXPECT_EQ(w.KeepableCount(row), std::stoi(shown[row])) << "row " << row;
  }
  // Owned at the shown count, it may be kept again.
  owned.Set(most, count);
  w.holdings().SetCollection(5, owned);
  EXPECT_TRUE(w.ToggleKept(most));
  EXPECT_TRUE(w.IsShownRowKept(most));
}

// The refusal of minimums out of reach against the search: over small
// presses of every army, a press is refused for Use Min exactly when no
// attempt of it can pass. Each keeps a row without a minimum at a count
// that leaves little room below the target, and owns a few of the others.
TEST(Collection, UseMinRefusalsAgreeWithASearchOfEveryAttempt) {
  // next(below) advances a stream through PressSeed and returns a value from 0 to below − 1, so
  // the drawn cases are the same on every run.
  uint64_t stream = 5;
  const auto next = [&stream](int below) {
    stream = generator::PressSeed(stream, 3);
    return static_cast<int>(stream % static_cast<uint64_t>(below));
  };
  const double targets[] = {1000, 1000.5, 1499, 1999, 2000, 2500, 3000};
  constexpr std::size_t kMostLists = 100000;
  int refused = 0, drawn = 0;
  for (int army = 1; army <= catalogue::kArmyCount; ++army) {
    const catalogue::ArmyRows& rows = catalogue::kCatalogue[army];
    for (int round = 0; round < 40; ++round) {
      generator::PressSettings s;
      s.army = &catalogue::BuiltInArmy(army);
      s.target = targets[next(std::size(targets))];
      // RoundHalfEven, then integer division by 1000: 1499 gives 1, 1000.5 gives 1 and 2500 gives
      // 2.
      const int32_t thousands = generator::RoundHalfEven(s.target) / 1000;
      s.use_max = next(2) == 0;
      // The Use Max factor is thousands or twice it, and at least 1. The Use Min factor is
      // thousands or half of it, so a target of 1499 can give 0.5.
      s.max_factor = s.use_max ? std::max(1, thousands * (1 + next(2))) : 0;
      s.use_min = true;
      s.min_factor = next(2) == 0 ? thousands : thousands / 2.0;
      generator::Constraints c;
      std::vector<int> fillers;
      // start sums the general's points and the points of every forced row: what a list holds
      // before any draw.
      int32_t start = rows[0].Points;
      for (int row = 1; row < catalogue::MagicRow(army); ++row) {
        if (!catalogue::IsUnitRow(army, row)) continue;
        start += generator::ForcedCount(army, row) * rows[row].Points;
        const bool minimum =
            rows[row].MinCount > 0 && rows[row].Kind != catalogue::kKindSpecial;
        // A row with a minimum is either owned at 999 or left out of the collection, so the
        // collection never cuts a minimum short.
        if (minimum) {
          if (next(3) == 0) c.owned.Set(row, 999);
        } else {
          // Other rows are owned at 0 to 2 beyond their forced count. Standard-rule rows with no
          // forced count are the candidate fillers.
          c.owned.Set(row, next(3) + generator::ForcedCount(army, row));
          if (rows[row].Rule == catalogue::kRuleStandard &&
              !generator::ForcedCount(army, row)) {
            fillers.push_back(row);
          }
        }
      }
      const int filler = fillers[next(static_cast<int>(fillers.size()))];
      // The offset next(400) − 100 runs from −100 to 299. For example, target 2000, start 600 and
      // a draw of 150 give room 2000 − 600 − 50 = 1350, and a 90-point filler is kept at 15. The
      // int32_t cast drops the .5 of 1000.5.
      const int32_t room = static_cast<int32_t>(s.target) - start -
                           (next(400) - 100);  // what the start leaves
      int count = std::max(1, room / rows[filler].Points);
      // Under Use Max the kept count is capped at MaxCount × max_factor, so the kept row cannot
      // trigger the KeptAboveUseMax refusal.
      if (s.use_max)
        count = std::min(count, rows[filler].MaxCount * s.max_factor);
      // The filler leaves the collection and is kept instead, so an owned count cannot refuse its
      // kept count.
      c.owned.Erase(filler);
      c.kept.Set(filler, count);

      const std::optional<generator::ConstraintProblem> problem =
          generator::CheckPress(s, c);
      // Only Use Min refusals may occur here. Any other refusal would mean the setup broke a
      // different rule.
      ASSERT_TRUE(!problem ||
                  problem->line.find("Use Min") != std::string::npos)
          << problem->line;
      // SomeAttemptPasses searches at most kMostLists lists, and it must finish within that bound
      // to give a definite answer.
      const std::optional<bool> passes =
          test_support::SomeAttemptPasses(s, c, kMostLists);
      ASSERT_TRUE(passes.has_value());
      // The check must refuse exactly when no attempt can pass, in both directions.
      ASSERT_EQ(*passes, !problem)
          << "army " << army << " target " << s.target << " keeping " << count
          << " of row " << filler << ": "
          << (problem ? problem->line : "not refused");
      refused += !*passes;
      drawn += *passes;
    }
  }
  // Each outcome must occur more than 50 times, so neither side of the equivalence goes untested.
  EXPECT_GT(refused, 50);
  EXPECT_GT(drawn, 50);
}

// The fill loop ends on CouldTake, so it must say exactly whether the rule
// would take something: over random counts, owned counts, targets and Use
// Max, on every unit row of every army.
TEST(Collection, CouldTakeAgreesWithWhatTheRuleTakes) {
  // Each round sets owned counts of 0 to 3 on about half the unit rows, and picked counts of 0 to
  // 4 on every row, with zero made more likely. The targets 1999 and 2000 fall on either side of
  // the threshold named in the Daemon Prince refusal.
  uint64_t stream = 1;
  const auto next = [&stream](int below) {
    stream = generator::PressSeed(stream, 2);
    return static_cast<int>(stream % static_cast<uint64_t>(below));
  };
  int took = 0, refused = 0;
  for (int army = 1; army <= catalogue::kArmyCount; ++army) {
    for (int round = 0; round < 300; ++round) {
      generator::Constraints constraints;
      for (int row = 1; row < catalogue::MagicRow(army); ++row) {
        if (catalogue::IsUnitRow(army, row) && next(2) == 0) {
          constraints.owned.Set(row, next(4));
        }
      }
      generator::RunState state;
      for (int row = 1; row < catalogue::kRowCount; ++row) {
        state.Picked[row].Count =
            static_cast<int16_t>(next(3) == 0 ? 0 : next(5));
      }
      // A SilentWindow with magic off and an empty ScriptedRandom back the run. The run's fields
      // are set by hand instead of through a press.
      test_support::SilentWindow window(army, /*magic=*/false);
      test_support::ScriptedRandom random;
      generator::GenerationRun run(state, window, random, &constraints);
      run.army = &catalogue::BuiltInArmy(army);
      run.rows = &catalogue::kCatalogue[army];
      run.target = next(2) == 0 ? 1999 : 2000;
      run.use_max = next(2) == 0;
      run.max_factor = 1 + next(2);
      // For each unit row, CouldTake is asked first and then the rule is run. Any change to the
      // total, to the row or to the row above counts as taking something. The row above is watched
      // because a rule may change it too, as the paired and supported rows do.
      for (int row = 1; row < catalogue::MagicRow(army); ++row) {
        if (!catalogue::IsUnitRow(army, row)) continue;
        const int16_t rule = catalogue::kCatalogue[army][row].Rule;
        const bool could = generator::CouldTake(rule, run, row);
        const int32_t total = state.Total;
        const auto counts = state.Picked;
        generator::CallRule(rule, run, row);
        const bool changed =
            state.Total != total ||
            state.Picked[row].Count != counts[row].Count ||
            state.Picked[row - 1].Count != counts[row - 1].Count;
        ASSERT_EQ(could, changed) << "army " << army << " row " << row;
        took += changed;
        refused += !changed;
        // Restoring Picked and Total after each row tests every row against the same drawn state.
        state.Picked = counts;
        state.Total = total;
      }
    }
  }
  // Both outcomes must occur at least once, so the agreement is checked on rows that take and rows
  // that refuse.
  EXPECT_GT(took, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace hostmuster
