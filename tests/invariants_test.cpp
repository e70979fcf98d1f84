// Seeded runs over every army, option and factor, several presses on one
// window, each result checked against what any list must satisfy.
#include "support/invariants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/armies.h"
#include "catalogue/unit_rows.h"
#include "generator/constraints.h"
#include "generator/generation_run.h"
#include "generator/random_source.h"
#include "support/option_clicks.h"
#include "window/selection.h"

namespace hostmuster {
namespace {

// The same result columns and total caption.
bool SameList(const window::Selection& a, const window::Selection& b) {
  return a.List2.Lines() == b.List2.Lines() &&
         a.List3.Lines() == b.List3.Lines() &&
         a.List4.Lines() == b.List4.Lines() &&
         a.Label2.Caption() == b.Label2.Caption();
}

TEST(Invariants, HoldForEveryArmyOptionAndFactor) {
  const char* targets[] = {"550",    "999",  "1000", "1000.5", "1999", "2000",
                           "2999.5", "4321", "9000", "12000",  "18000"};
  // The sweep reaches the paths the options open.
  int retried = 0, honoured = 0, with_items = 0;
  for (int army = 0; army < catalogue::kArmyCount; ++army) {
    for (unsigned options = 0; options < test_support::kAllOptionSets;
         ++options) {
      const char* target = targets[(options + army) % std::size(targets)];
      const uint64_t seed = options * 31 + static_cast<unsigned>(army);
      generator::SeededRandom random;
      window::Selection w(random);
      test_support::SetUpWindow(army, target, options, w);
      for (uint64_t press = 1; press <= 2; ++press) {
        w.SetNextSeed(generator::PressSeed(seed, press));
        w.CmdGenerate.UserClick();
        const auto problems = test_support::ResultProblems(w);
        ASSERT_TRUE(problems.empty())
            << "army " << army + 1 << " target " << target << " options "
            << options << ": " << problems.front();
        retried += w.state().Attempts > 1;
        honoured += w.state().HonourCount > 0;
        with_items += w.state().MagicCount > 0;
      }
      // A list is made by its seed, army, target and options alone: the
      // second press of a used window draws what a new window's first
      // press draws from the same seed.
      generator::SeededRandom fresh_random;
      window::Selection fresh(fresh_random);
      test_support::SetUpWindow(army, target, options, fresh);
      fresh.SetNextSeed(generator::PressSeed(seed, 2));
      fresh.CmdGenerate.UserClick();
      ASSERT_TRUE(SameList(w, fresh)) << "army " << army + 1 << " target "
                                      << target << " options " << options;
    }
  }
  EXPECT_GT(retried, 0);
  EXPECT_GT(honoured, 0);
  EXPECT_GT(with_items, 0);
}

TEST(Invariants, EveryOptionOnKeepsTotalsAndMagicCountsInStep) {
  for (int army = 0; army < catalogue::kArmyCount; ++army) {
    const uint64_t seed = 1000 + static_cast<unsigned>(army);
    generator::SeededRandom random;
    window::Selection w(random);
    test_support::SetUpWindow(army, "6000",
                              test_support::kTryForOrb |
                                  test_support::kHonours |
                                  test_support::kUseMax | test_support::kUseMin,
                              w);
    for (int press = 0; press < 40; ++press) {
      w.SetNextSeed(generator::PressSeed(seed, press + 1));
      w.CmdGenerate.UserClick();
      const auto problems = test_support::ResultProblems(w);
      ASSERT_TRUE(problems.empty())
          << "army " << army + 1 << ": " << problems.front();
    }
  }
}

// Collections of a few of each row, rows kept from the list on show, and
// both, over every army and a spread of options: every press lists a sound
// list within the counts, or refuses or gives up leaving the shown list.
TEST(Invariants, HoldWithCollectionsAndKeptRows) {
  const char* targets[] = {"550", "1000", "2000", "3000", "6000"};
  int ran_out = 0, refused = 0, kept_listed = 0;
  for (int army = 1; army <= catalogue::kArmyCount; ++army) {
    for (unsigned options = 0; options < test_support::kAllOptionSets;
         options += 9) {
      const char* target = targets[(options + army) % std::size(targets)];
      generator::SeededRandom random;
      window::Selection w(random);
      test_support::SetUpWindow(army - 1, target, options, w);
      generator::RowCounts owned;
      for (int row = 1; row < catalogue::MagicRow(army); ++row) {
        if (catalogue::IsUnitRow(army, row) && (row + options) % 3 != 0) {
          owned.Set(row, static_cast<int>((row * 7 + options) % 5));
        }
      }
      w.holdings().SetCollection(army, owned);
      for (uint64_t press = 1; press <= 6; ++press) {
        if (press == 3) w.holdings().SetCollection(army, {});
        if (press >= 3) {
          w.ToggleKept(static_cast<int>((press * 5 + options) % 12) + 1);
        }
        const test_support::ShownList before = test_support::ShownListOf(w);
        w.SetNextSeed(generator::PressSeed(options + 77, press));
        w.CmdGenerate.UserClick();
        const auto problems = test_support::PressProblems(w, before);
        ASSERT_TRUE(problems.empty())
            << "army " << army << " target " << target << " options " << options
            << " press " << press << ": " << problems.front();
        ran_out += w.LastPress().end == generator::RunEnd::kRanOut;
        refused += w.LastPress().end == generator::RunEnd::kRefused;
        kept_listed += w.ListConstraints() && !w.holdings().Kept().empty() &&
                       w.LastPress().end == generator::RunEnd::kListed;
      }
    }
  }
  EXPECT_GT(ran_out, 0);
  EXPECT_GT(refused, 0);
  EXPECT_GT(kept_listed, 0);
}

}  // namespace
}  // namespace hostmuster
