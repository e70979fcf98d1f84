// The option handlers and their cascades, without any toolkit.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/armies.h"
#include "generator/random_source.h"
#include "support/invariants.h"
#include "support/option_clicks.h"
#include "window/selection.h"

namespace hostmuster {
namespace {

using window::SystemColour;

// Drives the option handlers of window::Selection through simulated clicks and text edits,
// checking which controls are enabled, checked or selected and in what colour. Each test builds a
// fresh Selection over its own SeededRandom. ExpectSound asks test_support::OptionProblems for
// broken option rules and expects none. The SeedPurity tests use Press to set army, target and
// options, generate from a set seed, capture all four outputs and then click the same options
// again. They check that a list depends only on its seed and inputs, and that the shown seed lasts
// for one press and is cleared by ForgetList.
class WindowTest : public ::testing::Test {
 protected:
  generator::SeededRandom random;
  window::Selection w{random};

  // Appends to whatever text is already there, so with "100" in the box, Type("0") produces
  // "1000".
  void Type(const std::string& text) {
    // One key at a time, each raising the change handler.
    for (char c : text) w.Text1.SetText(w.Text1.Text() + c);
  }
  void ExpectSound() {
    // Comparing against an empty vector makes a failure print every problem string that was found.
    EXPECT_EQ(test_support::OptionProblems(w), std::vector<std::string>{});
  }
};

TEST_F(WindowTest, LoadFillsTheSelectorInArmyOrderWithDwarfSelected) {
  EXPECT_EQ(w.List1.Lines(),
            (std::vector<std::string>{"Dwarf", "Empire", "Undead", "Chaos",
                                      "Orc", "High Elf", "Kislev", "Brettonian",
                                      "Lizardmen", "Vampire", "Daemon Chaos",
                                      "Dark Elf", "Skaven"}));
  EXPECT_EQ(w.List1.SelectedIndex(), 0);
}

// The four factor option buttons start unselected, disabled and grey because their Use Max and Use
// Min boxes start unchecked.
TEST_F(WindowTest, StartState) {
  EXPECT_EQ(w.Text1.Text(), "1000");
  EXPECT_EQ(w.Label2.Caption(), "0");
  EXPECT_TRUE(w.Check1.Checked());
  for (const window::CheckBox* box :
       {&w.Check2, &w.CheckTryOrb, &w.CheckMax, &w.Checkmin}) {
    EXPECT_FALSE(box->Checked());
    EXPECT_TRUE(box->Enabled);
  }
  for (const window::OptionButton* option :
       {&w.OptMaxNorm, &w.OptMaxDouble, &w.OptMinNorm, &w.OptMinHalf}) {
    EXPECT_FALSE(option->Selected());
    EXPECT_FALSE(option->Enabled);
    EXPECT_EQ(option->TextColour, SystemColour::kGreyText);
  }
  EXPECT_TRUE(w.List2.Lines().empty() && w.List3.Lines().empty() &&
              w.List4.Lines().empty());
  ExpectSound();
}

// Ticking magic greys Try For Orb and ignores clicks on it, but leaves its checked value alone.
// Unticking magic gives it back its button-text colour with the same value.
TEST_F(WindowTest, MagicGreysTryForOrbButKeepsItsValue) {
  w.CheckTryOrb.UserClick();
  w.Check1.UserClick();
  EXPECT_TRUE(w.CheckTryOrb.Checked());
  EXPECT_FALSE(w.CheckTryOrb.Enabled);
  EXPECT_EQ(w.CheckTryOrb.TextColour, SystemColour::kGreyText);
  w.CheckTryOrb.UserClick();  // greyed out: no effect
  EXPECT_TRUE(w.CheckTryOrb.Checked());
  w.Check1.UserClick();
  EXPECT_TRUE(w.CheckTryOrb.Enabled);
  EXPECT_TRUE(w.CheckTryOrb.Checked());
  EXPECT_EQ(w.CheckTryOrb.TextColour, SystemColour::kButtonText);
}

// Unticking Use Max clears both radio buttons and disables them. Ticking it again always selects
// Normal, even if Double was chosen before.
TEST_F(WindowTest, CheckingUseMaxAgainAlwaysGivesNormal) {
  w.CheckMax.UserClick();
  EXPECT_TRUE(w.OptMaxNorm.Selected());
  EXPECT_EQ(w.OptMaxNorm.TextColour, SystemColour::kWindowText);
  w.OptMaxDouble.UserClick();
  EXPECT_TRUE(w.OptMaxDouble.Selected());
  EXPECT_FALSE(w.OptMaxNorm.Selected());
  ExpectSound();
  w.CheckMax.UserClick();
  EXPECT_FALSE(w.OptMaxDouble.Selected() || w.OptMaxNorm.Selected());
  EXPECT_FALSE(w.OptMaxDouble.Enabled);
  w.CheckMax.UserClick();
  EXPECT_TRUE(w.OptMaxNorm.Selected());
  EXPECT_FALSE(w.OptMaxDouble.Selected());
  ExpectSound();
}

// A target below 1000 unticks and disables Use Min and clears its factor. Going back to 1000
// enables Use Min again but leaves it unticked.
TEST_F(WindowTest, TargetBelowAThousandBarsUseMinUntilOneIsTypedAgain) {
  w.Checkmin.UserClick();
  w.OptMinHalf.UserClick();
  w.Text1.SetText("999");
  EXPECT_FALSE(w.Checkmin.Enabled);
  EXPECT_FALSE(w.Checkmin.Checked());
  EXPECT_FALSE(w.OptMinNorm.Selected() || w.OptMinHalf.Selected());
  EXPECT_FALSE(w.OptMinHalf.Enabled);
  EXPECT_EQ(w.OptMinHalf.TextColour, SystemColour::kGreyText);
  w.Checkmin.UserClick();  // barred
  EXPECT_FALSE(w.Checkmin.Checked());
  w.Text1.SetText("1000");
  EXPECT_TRUE(w.Checkmin.Enabled);
  EXPECT_FALSE(w.Checkmin.Checked());
  ExpectSound();
}

// The partial targets 1, 10 and 100 each bar Use Min. Only the fourth key reaches 1000.
TEST_F(WindowTest, TypingAThousandKeyByKey) {
  w.Text1.SetText("");
  EXPECT_TRUE(w.Checkmin.Enabled);  // empty text changes nothing
  for (const char* key : {"1", "0", "0"}) {
    Type(key);
    EXPECT_FALSE(w.Checkmin.Enabled) << w.Text1.Text();
  }
  Type("0");
  EXPECT_EQ(w.Text1.Text(), "1000");
  EXPECT_TRUE(w.Checkmin.Enabled);
  EXPECT_FALSE(w.Checkmin.Checked());
}

// None of these strings is read as a number, so the Use Min state is left as it was. Since "1e5"
// is in the list, exponent notation does not count as a number.
TEST_F(WindowTest, DeletingOrTypingANonNumberLeavesUseMinAsItWas) {
  w.Checkmin.UserClick();
  for (const char* text : {"", "-", "abc", "1e5", " "}) {
    w.Text1.SetText(text);
    EXPECT_TRUE(w.Checkmin.Enabled) << text;
    EXPECT_TRUE(w.Checkmin.Checked()) << text;
  }
}

// The bar sits at 1000 itself, so "1000.0" is offered and "999.9" is not. Spaces around the number
// are allowed.
TEST_F(WindowTest, TargetsReadAsRealNumbers) {
  const std::pair<const char*, bool> cases[] = {{"999.9", false},
                                                {"1000", true},
                                                {"1000.0", true},
                                                {"-5000", false},
                                                {" 2000 ", true}};
  for (const auto& [text, offered] : cases) {
    w.Text1.SetText(text);
    EXPECT_EQ(w.Checkmin.Enabled, offered) << text;
  }
}

// Generate rewrites a target of 500 to 1000. Label2 then shows the same text as the last line of
// List4.
TEST_F(WindowTest, GenerateRewritingTheTargetOffersUseMinUnchecked) {
  w.Text1.SetText("500");
  ASSERT_FALSE(w.Checkmin.Enabled);
  w.CmdGenerate.UserClick();
  EXPECT_EQ(w.Text1.Text(), "1000");
  EXPECT_TRUE(w.Checkmin.Enabled);
  EXPECT_FALSE(w.Checkmin.Checked());
  EXPECT_EQ(w.Label2.Caption(), w.List4.Lines().back());
}

TEST_F(WindowTest, ExitCallsTheViewAtOnce) {
  int exits = 0;
  w.on_exit = [&] { ++exits; };
  w.CmdExt.UserClick();
  EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace hostmuster

namespace hostmuster {
namespace {

// Holds the lines of List2, List3 and List4 and the Label2 caption. The defaulted == compares all
// four.
struct Drawn {
  std::vector<std::string> names, counts, points;
  std::string total;
  bool operator==(const Drawn&) const = default;
};

// Calling ClickOptions a second time restores the options only because each click toggles its
// control.
Drawn Press(window::Selection& w, int army, const char* target,
            unsigned options, uint64_t seed) {
  w.List1.SetSelectedIndex(army);
  w.Text1.SetText(target);
  test_support::ClickOptions(options, w);
  w.SetNextSeed(seed);
  w.CmdGenerate.UserClick();
  Drawn drawn{w.List2.Lines(), w.List3.Lines(), w.List4.Lines(),
              w.Label2.Caption()};
  test_support::ClickOptions(options, w);  // every option back as it was
  return drawn;
}

// A list is a function of its seed and inputs alone: nothing a window keeps
// from earlier presses (the bloodline row, honour tables, the random
// source's state after Use Min retries) may change it.
TEST(SeedPurity, SameSeedSameListWhateverCameBefore) {
  using namespace test_support;
  // The bit mask for all four checkboxes, used for the warm-up presses and two of the cases.
  const unsigned every = kTryForOrb | kHonours | kUseMax | kUseMin;
  struct Case {
    int army;
    const char* target;
    unsigned options;
  };
  const Case cases[] = {{0, "1000", 0},
                        {8, "3000", every},
                        {4, "18000", every},
                        {10, "2500", kUseMin | kMinHalf},
                        {11, "1500", kHonours | kMaxDouble | kUseMax}};
  for (const Case& c : cases) {
    // For the seed ~0, the warm-up seed seed + army + 1 wraps to 0 for army 0, which is defined
    // behaviour for unsigned numbers.
    for (uint64_t seed : {uint64_t{1}, uint64_t{20261213}, ~uint64_t{0}}) {
      generator::SeededRandom fresh_random;
      window::Selection fresh(fresh_random);
      const Drawn expected = Press(fresh, c.army, c.target, c.options, seed);

      generator::SeededRandom used_random;
      window::Selection used(used_random);
      // Leaves the used window with a state shaped by every army at 6000 points with every option,
      // plus one extra press that has no set seed.
      for (int army = 0; army < catalogue::kArmyCount; ++army) {
        Press(used, army, "6000", every, seed + army + 1);
        used.CmdGenerate.UserClick();  // an unpredictable press as well
      }
      // The army is printed counting from one, so index 0 reads as army 1.
      EXPECT_EQ(Press(used, c.army, c.target, c.options, seed), expected)
          << "army " << c.army + 1 << " seed " << seed;
    }
  }
}

TEST(SeedPurity, TheShownSeedIsTheOneDrawnFromAndCloseForgetsIt) {
  generator::SeededRandom random;
  window::Selection w(random);
  // No seed is shown before the first press.
  EXPECT_EQ(w.ListSeed(), std::nullopt);
  w.SetNextSeed(77);
  w.CmdGenerate.UserClick();
  EXPECT_EQ(w.ListSeed(), uint64_t{77});
  w.CmdGenerate.UserClick();  // the set seed serves one press only
  ASSERT_TRUE(w.ListSeed().has_value());
  EXPECT_NE(*w.ListSeed(), 77u);
  w.ForgetList();
  EXPECT_EQ(w.ListSeed(), std::nullopt);
  EXPECT_TRUE(w.List2.Lines().empty());
  EXPECT_TRUE(w.List3.Lines().empty());
  EXPECT_TRUE(w.List4.Lines().empty());
  EXPECT_EQ(w.Label2.Caption(), "0");
}

}  // namespace
}  // namespace hostmuster
