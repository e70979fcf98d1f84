#include "window/selection.h"

#include "catalogue/armies.h"
#include "generator/generation_run.h"
#include "generator/numbers.h"
#include "generator/random_source.h"

namespace hostmuster::window {

namespace {

constexpr double kLowestTargetForMinimums = 1000;
constexpr std::string_view kStartTotal = "0";

void Offer(OptionButton& button) {
  button.Enabled = true;
  button.TextColour = SystemColour::kWindowText;
}

void Withdraw(OptionButton& button) {
  button.Deselect();
  button.Enabled = false;
  button.TextColour = SystemColour::kGreyText;
}

// Checking the box selects the first option of its pair; unchecking greys
// out both.
void FollowCheckBox(const CheckBox& box, OptionButton& normal,
                    OptionButton& other) {
  if (box.Checked()) {
    normal.Select();
    Offer(normal);
    other.Deselect();
    Offer(other);
  } else {
    Withdraw(normal);
    Withdraw(other);
  }
}

// A click on one option of a pair sets its partner to the opposite.
void PairWith(OptionButton& clicked, OptionButton& partner) {
  clicked.Click = [&clicked, &partner] {
    if (clicked.Selected()) {
      partner.Deselect();
    } else {
      partner.Select();
    }
  };
}

}  // namespace

Selection::Selection(generator::RandomSource& random) : random_(random) {
  OptionButton::Group(OptMaxNorm, OptMaxDouble);
  OptionButton::Group(OptMinNorm, OptMinHalf);
  Check1.Click = [this] { OnMagicClick(); };
  CheckMax.Click = [this] { OnUseMaxClick(); };
  Checkmin.Click = [this] { OnUseMinClick(); };
  PairWith(OptMaxNorm, OptMaxDouble);
  PairWith(OptMaxDouble, OptMaxNorm);
  PairWith(OptMinNorm, OptMinHalf);
  PairWith(OptMinHalf, OptMinNorm);
  Text1.Change = [this] { OnTargetChange(); };
  CmdGenerate.Click = [this] { OnGenerateClick(); };
  CmdExt.Click = [this] { OnExitClick(); };
  Load();
}

void Selection::Load() {
  for (std::string_view name : catalogue::kArmyNames) List1.AddItem(name);
  List1.SetSelectedIndex(0);
}

void Selection::OnMagicClick() {
  if (Check1.Checked()) {
    CheckTryOrb.Enabled = true;
    CheckTryOrb.TextColour = SystemColour::kButtonText;
  } else {
    CheckTryOrb.Enabled = false;
    CheckTryOrb.TextColour = SystemColour::kGreyText;
  }
}

void Selection::OnUseMaxClick() {
  FollowCheckBox(CheckMax, OptMaxNorm, OptMaxDouble);
}

void Selection::OnUseMinClick() {
  FollowCheckBox(Checkmin, OptMinNorm, OptMinHalf);
}

void Selection::OnTargetChange() {
  if (Text1.Text().empty()) return;
  // Text that is not a number (a lone sign, letters) leaves the options
  // as they are, as an empty text does.
  const std::optional<double> target = generator::ReadNumber(Text1.Text());
  if (!target) return;
  if (*target < kLowestTargetForMinimums) {
    Checkmin.Enabled = false;
    Checkmin.SetValue(0);
  } else {
    Checkmin.Enabled = true;
  }
}

void Selection::OnGenerateClick() {
  const uint64_t seed = next_seed_ ? *next_seed_ : generator::FreshSeed();
  next_seed_.reset();
  random_.StartPress(seed);
  pressed_target_ = Text1.Text();
  generator::GenerationRun(state_, *this, random_).Execute();
  list_seed_ = seed;
}

void Selection::ShowList(const std::vector<std::string>& names,
                         const std::vector<std::string>& counts,
                         const std::vector<std::string>& points,
                         std::string_view total, uint64_t seed,
                         std::string_view pressed_target) {
  ClearResults();
  for (const std::string& line : names) List2.AddItem(line);
  for (const std::string& line : counts) List3.AddItem(line);
  for (const std::string& line : points) List4.AddItem(line);
  Label2.SetCaption(total);
  list_seed_ = seed;
  pressed_target_ = std::string(pressed_target);
}

void Selection::ForgetList() {
  ClearResults();
  // A fresh label rather than SetCaption: GCC 12 warns falsely about the
  // assignment of a one-character constant.
  Label2 = Label(std::string(kStartTotal));
  list_seed_.reset();
  pressed_target_.reset();
}

void Selection::OnExitClick() {
  if (on_exit) on_exit();
}

void Selection::ClearResults() {
  List2.Clear();
  List3.Clear();
  List4.Clear();
}

}  // namespace hostmuster::window
