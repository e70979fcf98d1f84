// The option handlers and their cascades, without any toolkit.
#include <gtest/gtest.h>

#include <string>

#include "generator/random_source.h"
#include "support/invariants.h"
#include "window/selection.h"

namespace hostmuster {
namespace {

using window::SystemColour;

class WindowTest : public ::testing::Test {
 protected:
  generator::ClockedRandom random{5};
  window::Selection w{random};

  void Type(const std::string& text) {
    // One key at a time, each raising the change handler.
    for (char c : text) w.Text1.SetText(w.Text1.Text() + c);
  }
  void ExpectSound() { EXPECT_EQ(testing::OptionProblems(w), std::vector<std::string>{}); }
};

TEST_F(WindowTest, StartState) {
  EXPECT_EQ(w.Text1.Text(), "1000");
  EXPECT_EQ(w.Label2.Caption(), "0");
  EXPECT_TRUE(w.Check1.Checked());
  for (const window::CheckBox* box : {&w.Check2, &w.CheckTryOrb, &w.CheckMax, &w.Checkmin}) {
    EXPECT_FALSE(box->Checked());
    EXPECT_TRUE(box->Enabled);
  }
  for (const window::OptionButton* option :
       {&w.OptMaxNorm, &w.OptMaxDouble, &w.OptMinNorm, &w.OptMinHalf}) {
    EXPECT_FALSE(option->Selected());
    EXPECT_FALSE(option->Enabled);
    EXPECT_EQ(option->TextColour, SystemColour::kGreyText);
  }
  EXPECT_TRUE(w.List2.Lines().empty() && w.List3.Lines().empty() && w.List4.Lines().empty());
  ExpectSound();
}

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

TEST_F(WindowTest, DeletingOrTypingANonNumberLeavesUseMinAsItWas) {
  w.Checkmin.UserClick();
  for (const char* text : {"", "-", "abc", "1e5", " "}) {
    w.Text1.SetText(text);
    EXPECT_TRUE(w.Checkmin.Enabled) << text;
    EXPECT_TRUE(w.Checkmin.Checked()) << text;
  }
}

TEST_F(WindowTest, TargetsReadAsRealNumbers) {
  const std::pair<const char*, bool> cases[] = {
      {"999.9", false}, {"1000", true}, {"1000.0", true}, {"-5000", false}, {" 2000 ", true}};
  for (const auto& [text, offered] : cases) {
    w.Text1.SetText(text);
    EXPECT_EQ(w.Checkmin.Enabled, offered) << text;
  }
}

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
