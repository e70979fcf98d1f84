// Rows that come once, after another, instead of another, or only with
// support from the row above.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "generator/generation_run.h"
#include "generator/rules.h"
#include "support/silent_window.h"
#include "support/test_window.h"

namespace hostmuster {
namespace {

using test_support::TestWindow;

// Each case picks an army by number and types a points target. It then hands the window the
// scripted rolls, with then_roll passed after them, and names the row counts the finished list
// must show.
struct RuleCase {
  const char* name;
  int army;
  const char* target;
  std::vector<int> rolls;
  int then_roll;
  std::vector<std::pair<const char*, int>> counts;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// Parameterised suite: each RuleCase below runs TakeOnlyWhatTheirNeighboursAllow once.
class SelectionRules : public ::testing::TestWithParam<RuleCase> {};

// Only the rows named in counts are checked. Other rows the draw takes are never compared, so each
// case pins just the neighbour rule it is named for.
TEST_P(SelectionRules, TakeOnlyWhatTheirNeighboursAllow) {
  const RuleCase& c = GetParam();
  TestWindow t;
  t.SelectArmy(c.army);
  t.Type(c.target);
  t.Rolls(c.rolls);
  t.ThenRoll(c.then_roll);
  t.Generate();
  for (const auto& [row, count] : c.counts)
    EXPECT_EQ(t.CountOf(row), count) << row;
}

// Paired cases show both sides of a rule: AnvilNeedsRunesmith expects no Anvil, while
// AnvilOnceAfterRunesmith expects one of each. At 1999 the Daemon Prince is refused and one Lesser
// Daemons is taken. At 2000 two Lesser Daemons come first and then one prince.
INSTANTIATE_TEST_SUITE_P(
    Rows, SelectionRules,
    ::testing::Values(
        RuleCase{"AnvilNeedsRunesmith", 1, "550", {8, 9}, 83, {{"Anvil", 0}}},
        RuleCase{"AnvilOnceAfterRunesmith",
                 1,
                 "550",
                 {8, 5, 8, 7},
                 83,
                 {{"Runesmith", 1}, {"Anvil", 1}}},
        RuleCase{"WarAltarAfterWizard",
                 2,
                 "550",
                 {10, 8, 10, 10},
                 70,
                 {{"Wizard", 1}, {"WarAltar", 1}}},
        RuleCase{"StegadonShutsOutPallanquin",
                 9,
                 "550",
                 {16, 18, 16, 19},
                 80,
                 {{"Stegadon Mount", 1}, {"Pallanquin", 0}}},
        RuleCase{"PallanquinShutsOutStegadon",
                 9,
                 "550",
                 {18, 16, 20, 17},
                 80,
                 {{"Stegadon Mount", 0}, {"Pallanquin", 1}}},
        RuleCase{"TzarinaOnce", 7, "550", {1, 2, 3}, 60, {{"... Tzarina", 1}}},
        RuleCase{"ScreamingBellOnce",
                 13,
                 "550",
                 {10, 11, 12},
                 85,
                 {{"Screaming Bell", 1}}},
        RuleCase{"DaemonPrinceRefusedAt1999",
                 11,
                 "1999",
                 {95, 95, 95},
                 30,
                 {{"Daemon Prince", 0}, {"Lesser Daemons", 1}}},
        RuleCase{"DaemonPrinceNeedsTwoLesserDaemons",
                 11,
                 "2000",
                 {95, 95},
                 30,
                 {{"Lesser Daemons", 2}, {"Daemon Prince", 1}}}),
    [](const ::testing::TestParamInfo<RuleCase>& param_info) {
      // The case name becomes the test's suffix, so each name must be unique and hold only
      // letters, digits or underscores, as gtest requires.
      return param_info.param.name;
    });

TEST(SelectionRulesUnderUseMax,
     DaemonPrinceStopsAtItsMaximumAndAddsNothingMore) {
  TestWindow t;
  t.SelectArmy(11);
  t.Type("2000");
  t.window.CheckMax.UserClick();  // factor 2: prince up to 2, daemons up to 4
  t.Rolls({95, 95, 95, 95, 95, 95, 95});
  t.ThenRoll(55);  // "Chaos Knights", 200
  t.Generate();
  // With the factor of 2, the seven rolls of 95 fill both prince places and all four daemon
  // places, and the leftover roll adds neither.
  EXPECT_EQ(t.CountOf("Daemon Prince"), 2);
  EXPECT_EQ(t.CountOf("Lesser Daemons"), 4);
}

// CallRule is driven on a bare GenerationRun with no test window. This shows that codes 4 and 5
// and the out-of-range 99 and -1 change no count, no total and no random draw.
TEST(SelectionRules, InertAndUnknownCodesTakeNothing) {
  generator::RunState state;
  test_support::SilentWindow window;
  test_support::ScriptedRandom random;
  generator::GenerationRun run(state, window, random);
  run.army = &catalogue::BuiltInArmy(1);
  for (int16_t code : {int16_t{4}, int16_t{5}, int16_t{99}, int16_t{-1}}) {
    generator::CallRule(code, run, 4);
  }
  EXPECT_EQ(state.Picked[4].Count, 0);
  EXPECT_EQ(state.Total, 0);
  // A used() of zero shows no code consumed even one roll.
  EXPECT_EQ(random.used(), 0u);
}

}  // namespace
}  // namespace hostmuster
