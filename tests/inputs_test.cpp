// Inputs set on a window as a user would, from any state it may be in.
#include "lists/inputs.h"

#include <gtest/gtest.h>

#include "generator/random_source.h"
#include "support/invariants.h"
#include "support/option_clicks.h"
#include "window/selection.h"

namespace hostmuster {
namespace {

using lists::Inputs;
using lists::MaxFactor;
using lists::MinFactor;

TEST(ApplyInputs, ReachesEveryCombinationFromEveryStartingState) {
  const Inputs wanted[] = {
      {},
      {6, "2000", true, false, true, MaxFactor::kDouble, MinFactor::kOff},
      {9, "3000", false, true, false, MaxFactor::kNormal, MinFactor::kHalf},
      {13, "18000", true, true, true, MaxFactor::kOff, MinFactor::kNormal},
      {2, " 1500.5 ", false, false, true, MaxFactor::kDouble, MinFactor::kHalf},
  };
  for (unsigned start = 0; start < test_support::kAllOptionSets; ++start) {
    for (const Inputs& inputs : wanted) {
      generator::SeededRandom random;
      window::Selection w(random);
      test_support::ClickOptions(start, w);
      EXPECT_TRUE(lists::ApplyInputs(inputs, w).empty());
      EXPECT_EQ(lists::InputsOf(w), inputs) << "from options " << start;
      EXPECT_TRUE(test_support::OptionProblems(w).empty())
          << "from options " << start;
    }
  }
}

TEST(ApplyInputs, UseMinBelowAThousandIsRefusedAsTheWindowRefusesIt) {
  generator::SeededRandom random;
  window::Selection w(random);
  w.Checkmin.UserClick();
  const Inputs inputs{
      1, "999", true, false, false, MaxFactor::kOff, MinFactor::kHalf};
  EXPECT_EQ(lists::ApplyInputs(inputs, w).size(), 1u);
  EXPECT_FALSE(w.Checkmin.Checked());
  EXPECT_FALSE(w.Checkmin.Enabled);
}

TEST(InputsOf, RecordsTheTargetAsTypedBeforeTheRunRewroteIt) {
  generator::SeededRandom random;
  window::Selection w(random);
  w.Text1.SetText("400");
  w.CmdGenerate.UserClick();
  EXPECT_EQ(w.Text1.Text(), "1000");
  EXPECT_EQ(lists::InputsOf(w).points, "400");
}

TEST(FactorWords, ReadBackWhatTheyWrite) {
  for (MaxFactor f :
       {MaxFactor::kOff, MaxFactor::kNormal, MaxFactor::kDouble}) {
    EXPECT_EQ(lists::ParseMaxFactor(lists::Word(f)), f);
  }
  for (MinFactor f : {MinFactor::kOff, MinFactor::kNormal, MinFactor::kHalf}) {
    EXPECT_EQ(lists::ParseMinFactor(lists::Word(f)), f);
  }
  EXPECT_EQ(lists::ParseMaxFactor("Double"), std::nullopt);
  EXPECT_EQ(lists::ParseMinFactor("half "), std::nullopt);
}

}  // namespace
}  // namespace hostmuster
