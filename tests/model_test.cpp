// Random sequences of user actions on one window. After every action the
// options stay consistent; after every Generate the result is sound.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "generator/numbers.h"
#include "generator/random_source.h"
#include "support/invariants.h"
#include "window/selection.h"

namespace hostmuster {
namespace {

class Player {
 public:
  explicit Player(uint32_t seed) : state_(seed) {}
  uint32_t Next(uint32_t n) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % n;
  }

 private:
  uint32_t state_;
};

TEST(ModelBased, RandomActionsKeepTheWindowConsistent) {
  const std::string keys = "0123456789.-+ e,a";
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Player player(seed);
    generator::SeededRandom random;
    window::Selection w(random);
    // Below 1000 bars Use Min until a number of 1000 or more is typed.
    bool barred = false;
    for (int step = 0; step < 400; ++step) {
      const std::string before = w.Text1.Text();
      switch (player.Next(12)) {
        case 0: w.Check1.UserClick(); break;
        case 1: w.Check2.UserClick(); break;
        case 2: w.CheckTryOrb.UserClick(); break;
        case 3: w.CheckMax.UserClick(); break;
        case 4: w.Checkmin.UserClick(); break;
        case 5: w.OptMaxNorm.UserClick(); break;
        case 6: w.OptMaxDouble.UserClick(); break;
        case 7: w.OptMinNorm.UserClick(); break;
        case 8: w.OptMinHalf.UserClick(); break;
        case 9: {
          std::string text = w.Text1.Text();
          if (!text.empty() && player.Next(3) == 0) {
            text.pop_back();
          } else if (text.size() < 8) {
            text.push_back(keys[player.Next(static_cast<uint32_t>(keys.size()))]);
          }
          w.Text1.SetText(text);
          break;
        }
        case 10: w.List1.SetSelectedIndex(static_cast<int>(player.Next(13))); break;
        default: {
          w.SetNextSeed(generator::PressSeed(seed, static_cast<uint64_t>(step) + 1));
          w.CmdGenerate.UserClick();
          const auto problems = testing::ResultProblems(w);
          ASSERT_TRUE(problems.empty()) << "seed " << seed << " step " << step << ": "
                                        << problems.front();
        }
      }
      if (w.Text1.Text() != before) {
        if (const auto value = generator::ReadNumber(w.Text1.Text())) barred = *value < 1000;
      }
      const auto problems = testing::OptionProblems(w);
      ASSERT_TRUE(problems.empty()) << "seed " << seed << " step " << step << ": "
                                    << problems.front();
      if (barred) {
        ASSERT_FALSE(w.Checkmin.Enabled || w.Checkmin.Checked()) << "seed " << seed;
      }
    }
  }
}

}  // namespace
}  // namespace hostmuster
