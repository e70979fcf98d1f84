// Seeded runs over every army, option and factor, several presses on one
// window, each result checked against what any list must satisfy.
#include "support/invariants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/armies.h"
#include "generator/random_source.h"
#include "support/option_clicks.h"
#include "window/selection.h"

namespace hostmuster {
namespace {

void Set(int army_index, const char* target, unsigned options,
         window::Selection& w) {
  w.List1.SetSelectedIndex(army_index);
  w.Text1.SetText(target);
  testing::ClickOptions(options, w);
}

TEST(Invariants, HoldForEveryArmyOptionAndFactor) {
  const char* targets[] = {"550",    "999",  "1000", "1000.5", "1999", "2000",
                           "2999.5", "4321", "9000", "12000",  "18000"};
  int presses = 0;
  for (int army = 0; army < catalogue::kArmyCount; ++army) {
    for (unsigned options = 0; options < testing::kAllOptionSets; ++options) {
      const char* target = targets[(options + army) % std::size(targets)];
      const uint64_t seed = options * 31 + static_cast<unsigned>(army);
      generator::SeededRandom random;
      window::Selection w(random);
      Set(army, target, options, w);
      for (int press = 0; press < 2; ++press, ++presses) {
        w.SetNextSeed(generator::PressSeed(seed, press + 1));
        w.CmdGenerate.UserClick();
        const auto problems = testing::ResultProblems(w);
        ASSERT_TRUE(problems.empty())
            << "army " << army + 1 << " target " << target << " options "
            << options << ": " << problems.front();
      }
    }
  }
  EXPECT_EQ(presses, 13 * 128 * 2);
}

TEST(Invariants, EveryOptionOnKeepsTotalsAndMagicCountsInStep) {
  for (int army = 0; army < catalogue::kArmyCount; ++army) {
    const uint64_t seed = 1000 + static_cast<unsigned>(army);
    generator::SeededRandom random;
    window::Selection w(random);
    Set(army, "6000",
        testing::kTryForOrb | testing::kHonours | testing::kUseMax |
            testing::kUseMin,
        w);
    for (int press = 0; press < 40; ++press) {
      w.SetNextSeed(generator::PressSeed(seed, press + 1));
      w.CmdGenerate.UserClick();
      const auto problems = testing::ResultProblems(w);
      ASSERT_TRUE(problems.empty())
          << "army " << army + 1 << ": " << problems.front();
    }
  }
}

}  // namespace
}  // namespace hostmuster
