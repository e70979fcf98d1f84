// Inputs set on a window as a user would, from any state it may be in.
#include "window/inputs.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <utility>

#include "generator/random_source.h"
#include "support/invariants.h"
#include "support/option_clicks.h"
#include "window/selection.h"

namespace hostmuster {
namespace {

using window::Inputs;
using window::MaxFactor;
using window::MinFactor;

Inputs OwnedAndKept() {
  Inputs inputs{5,     "3000",          true,           false,
                false, MaxFactor::kOff, MinFactor::kOff};
  inputs.constraints.owned.Set(10, 3);  // "Trolls"
  inputs.constraints.owned.Set(7, 20);
  inputs.constraints.kept.Set(10, 2);
  return inputs;
}

TEST(ApplyInputs, ReachesEveryCombinationFromEveryStartingState) {
  const Inputs wanted[] = {
      OwnedAndKept(),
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
      EXPECT_TRUE(window::ApplyInputs(inputs, w).empty());
      EXPECT_EQ(window::ShownInputs(w), inputs) << "from options " << start;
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
  EXPECT_EQ(window::ApplyInputs(inputs, w).size(), 1u);
  EXPECT_FALSE(w.Checkmin.Checked());
  EXPECT_FALSE(w.Checkmin.Enabled);
}

TEST(ShownInputs, ConstraintsAreThoseOfTheShownListOnceOneIsShown) {
  generator::SeededRandom random;
  window::Selection w(random);
  window::ApplyInputs(OwnedAndKept(), w);
  w.CmdGenerate.UserClick();
  ASSERT_EQ(w.LastPress().end, generator::RunEnd::kListed);
  w.holdings().StopKeeping(10);
  w.holdings().SetCollection(5, {});
  // A link or file of the shown list must draw it again.
  EXPECT_EQ(window::ShownInputs(w), OwnedAndKept());
  EXPECT_TRUE(w.NextPressConstraints().empty());

  // With another army selected, the shown list's rows would name that
  // army's other rows: the inputs are the next press's.
  generator::RowCounts dwarf;
  dwarf.Set(4, 7);
  w.holdings().SetCollection(1, dwarf);
  w.List1.SetSelectedIndex(0);
  EXPECT_EQ(window::ShownInputs(w).constraints,
            (generator::Constraints{dwarf, {}}));

  window::ApplyInputs(Inputs{}, w);  // no constraints
  EXPECT_TRUE(w.holdings().Collection(1).empty());
  EXPECT_EQ(w.holdings().KeptArmy(), 0);
}

// The shown list's target is the text its press read; the next press
// reads the text as it stands.
TEST(ShownInputs, RecordsTheTargetAsTypedBeforeTheRunRewroteIt) {
  generator::SeededRandom random;
  window::Selection w(random);
  w.Text1.SetText("400");
  w.CmdGenerate.UserClick();
  EXPECT_EQ(w.Text1.Text(), "1000");
  EXPECT_EQ(window::ShownInputs(w).points, "400");
  EXPECT_EQ(window::NextPressInputs(w).points, "1000");
}

// A file's or a link's constraints belong to the press that draws with
// them: the player's holdings are never written, a press that is refused
// keeps them for the next one, and the press after a list reads the
// holdings again.
TEST(NextPressInputs, ConstraintsSetForOnePressAreThatPresssAlone) {
  generator::SeededRandom random;
  window::Selection w(random);
  window::ApplyControls(OwnedAndKept(), w);
  generator::RowCounts players;
  players.Set(9, 0);  // no Goblins
  w.holdings().SetCollection(5, players);
  const window::Holdings holdings = w.holdings();

  generator::Constraints refused = OwnedAndKept().constraints;
  refused.kept.Set(10, 5);  // more Trolls kept than owned
  w.SetNextPressConstraints(refused);
  EXPECT_EQ(window::NextPressInputs(w).constraints, refused);
  w.CmdGenerate.UserClick();
  ASSERT_EQ(w.LastPress().end, generator::RunEnd::kRefused);
  EXPECT_EQ(w.NextPressConstraints(), refused);

  w.SetNextPressConstraints(OwnedAndKept().constraints);
  w.CmdGenerate.UserClick();
  ASSERT_EQ(w.LastPress().end, generator::RunEnd::kListed);
  EXPECT_EQ(window::ShownInputs(w), OwnedAndKept());
  EXPECT_EQ(w.holdings(), holdings);
  EXPECT_EQ(w.NextPressConstraints(), holdings.For(5));
}

// Files and links carry these words: a new spelling would leave every
// list already shared unreadable.
TEST(FactorWords, AreTheWordsThatFilesAndLinksCarry) {
  const std::pair<MaxFactor, std::string_view> max_words[] = {
      {MaxFactor::kOff, "off"},
      {MaxFactor::kNormal, "normal"},
      {MaxFactor::kDouble, "double"},
  };
  for (const auto& [factor, word] : max_words) {
    EXPECT_EQ(window::Word(factor), word);
    EXPECT_EQ(window::ParseMaxFactor(word), factor);
  }
  const std::pair<MinFactor, std::string_view> min_words[] = {
      {MinFactor::kOff, "off"},
      {MinFactor::kNormal, "normal"},
      {MinFactor::kHalf, "half"},
  };
  for (const auto& [factor, word] : min_words) {
    EXPECT_EQ(window::Word(factor), word);
    EXPECT_EQ(window::ParseMinFactor(word), factor);
  }
  for (std::string_view refused : {"Double", "half ", "", "double", "on"}) {
    EXPECT_EQ(window::ParseMinFactor(refused), std::nullopt) << refused;
  }
  EXPECT_EQ(window::ParseMaxFactor("half"), std::nullopt);
}

// Messages list what is allowed from the same tables.
TEST(FactorWords, ChoicesListEveryWordInTableOrder) {
  EXPECT_EQ(window::Choices(window::kMinWords, false), "off, normal or half");
  EXPECT_EQ(window::Choices(window::kMaxWords, true),
            "\"off\", \"normal\" or \"double\"");
  EXPECT_EQ(window::Choices(std::span(window::kMaxWords).subspan(2), false),
            "double");
}

}  // namespace
}  // namespace hostmuster
