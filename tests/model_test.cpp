// Random sequences of user actions on one window. After every action the
// options stay consistent; after every Generate the result is sound.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/numbers.h"
#include "generator/random_source.h"
#include "support/invariants.h"
#include "support/option_clicks.h"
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

// Types one key at the end of the target text, or deletes the last one.
void TypeOrDeleteAKey(Player& player, window::Selection& w) {
  const std::string_view keys = "0123456789.-+ e,a";
  std::string text = w.Text1.Text();
  if (!text.empty() && player.Next(3) == 0) {
    text.pop_back();
  } else if (text.size() < 8) {
    text.push_back(keys[player.Next(static_cast<uint32_t>(keys.size()))]);
  }
  w.Text1.SetText(text);
}

TEST(ModelBased, RandomActionsKeepTheWindowConsistent) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Player player(seed);
    generator::SeededRandom random;
    window::Selection w(random);
    // Below 1000 bars Use Min until a number of 1000 or more is typed.
    bool barred = false;
    for (int step = 0; step < 400; ++step) {
      const std::string before = w.Text1.Text();
      const uint32_t action =
          player.Next(test_support::kOptionControlCount + 3);
      if (action < test_support::kOptionControlCount) {
        test_support::ClickOptionControl(action, w);
      } else if (action == test_support::kOptionControlCount) {
        TypeOrDeleteAKey(player, w);
      } else if (action == test_support::kOptionControlCount + 1) {
        w.List1.SetSelectedIndex(static_cast<int>(player.Next(13)));
      } else {
        w.SetNextSeed(
            generator::PressSeed(seed, static_cast<uint64_t>(step) + 1));
        w.CmdGenerate.UserClick();
        const auto problems = test_support::ResultProblems(w);
        ASSERT_TRUE(problems.empty())
            << "seed " << seed << " step " << step << ": " << problems.front();
      }
      if (w.Text1.Text() != before) {
        if (const auto value = generator::ReadNumber(w.Text1.Text()))
          barred = *value < 1000;
      }
      const auto problems = test_support::OptionProblems(w);
      ASSERT_TRUE(problems.empty())
          << "seed " << seed << " step " << step << ": " << problems.front();
      if (barred) {
        ASSERT_FALSE(w.Checkmin.Enabled || w.Checkmin.Checked())
            << "seed " << seed;
      }
    }
  }
}

}  // namespace
}  // namespace hostmuster
