// Seeded runs over every army, option and factor, several presses on one
// window, each result checked against what any list must satisfy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/armies.h"
#include "generator/random_source.h"
#include "support/invariants.h"
#include "window/selection.h"

namespace hostmuster {
namespace {

struct Setting {
  int army_index;
  const char* target;
  unsigned options;  // bits: magic off, orb, honours, max, double, min, half
};

void Apply(const Setting& s, window::Selection& w) {
  w.List1.SetSelectedIndex(s.army_index);
  w.Text1.SetText(s.target);
  if (s.options & 2) w.CheckTryOrb.UserClick();
  if (s.options & 1) w.Check1.UserClick();
  if (s.options & 4) w.Check2.UserClick();
  if (s.options & 8) w.CheckMax.UserClick();
  if (s.options & 16) w.OptMaxDouble.UserClick();
  if (s.options & 32) w.Checkmin.UserClick();
  if (s.options & 64) w.OptMinHalf.UserClick();
}

TEST(Invariants, HoldForEveryArmyOptionAndFactor) {
  const char* targets[] = {"550", "999", "1000", "1000.5", "1999", "2000",
                           "2999.5", "4321", "9000", "12000", "18000"};
  int presses = 0;
  for (int army = 0; army < catalogue::kArmyCount; ++army) {
    for (unsigned options = 0; options < 128; ++options) {
      const Setting setting{army, targets[(options + army) % std::size(targets)], options};
      generator::ClockedRandom random(options * 31 + static_cast<unsigned>(army));
      window::Selection w(random);
      Apply(setting, w);
      for (int press = 0; press < 2; ++press, ++presses) {
        w.CmdGenerate.UserClick();
        const auto problems = testing::ResultProblems(w);
        ASSERT_TRUE(problems.empty())
            << "army " << army + 1 << " target " << setting.target << " options " << options
            << ": " << problems.front();
      }
    }
  }
  EXPECT_EQ(presses, 13 * 128 * 2);
}

TEST(Invariants, EveryOptionOnKeepsTotalsAndMagicCountsInStep) {
  for (int army = 0; army < catalogue::kArmyCount; ++army) {
    generator::ClockedRandom random(1000 + static_cast<unsigned>(army));
    window::Selection w(random);
    Apply({army, "6000", 2 | 4 | 8 | 32}, w);
    for (int press = 0; press < 40; ++press) {
      w.CmdGenerate.UserClick();
      const auto problems = testing::ResultProblems(w);
      ASSERT_TRUE(problems.empty()) << "army " << army + 1 << ": " << problems.front();
    }
  }
}

}  // namespace
}  // namespace hostmuster
