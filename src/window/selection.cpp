#include "window/selection.h"

#include <charconv>
#include <system_error>

#include "catalogue/armies.h"
#include "catalogue/unit_rows.h"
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
  // Kept rows belong to the list on show; another army's list has none.
  List1.Change = [this] { ClearKeptRows(); };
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
  const std::optional<uint64_t> pending_seed = next_seed_;
  next_seed_.reset();
  random_.StartPress(seed);
  int army = List1.SelectedIndex() + 1;
  if (army < 1 || army > catalogue::kArmyCount) army = 1;
  if (kept_army_ != 0 && kept_army_ != army) ClearKeptRows();
  const generator::RowCounts& owned = collections_[army];
  if (collections_[army].empty() && kept_army_ == 0) {
    pressed_target_ = Text1.Text();
    generator::GenerationRun(state_, *this, random_).Execute(last_press_);
    list_seed_ = seed;
    shown_army_ = state_.Army;
    list_constraints_.reset();
    return;
  }
  generator::Constraints constraints{owned, kept_};
  std::string typed(Text1.Text());
  generator::GenerationRun(state_, *this, random_, &constraints)
      .Execute(last_press_);
  if (last_press_.end == generator::RunEnd::kRefused ||
      last_press_.end == generator::RunEnd::kGaveUp) {
    // Nothing was shown, so a seed the player typed is still to be drawn.
    next_seed_ = pending_seed;
    return;
  }
  pressed_target_ = std::move(typed);
  list_seed_ = seed;
  shown_army_ = state_.Army;
  list_constraints_ = std::move(constraints);
}

void Selection::SetCollection(int army, generator::RowCounts owned) {
  if (army < 1 || army > catalogue::kArmyCount) return;
  collections_[army] = std::move(owned);
}

generator::Constraints Selection::NextPressConstraints() const {
  const int army = List1.SelectedIndex() + 1;
  generator::Constraints constraints{Collection(army), {}};
  if (kept_army_ == army) constraints.kept = kept_;
  return constraints;
}

std::optional<generator::ConstraintProblem> Selection::CheckNextPress() const {
  const generator::Constraints constraints = NextPressConstraints();
  if (constraints.empty()) return std::nullopt;
  return generator::CheckPress(generator::PressSettingsOf(*this), constraints);
}

const generator::RowCounts& Selection::Collection(int army) const {
  if (army < 1 || army > catalogue::kArmyCount) return collections_[0];
  return collections_[army];
}

void Selection::SetKeptRows(int army, generator::RowCounts kept) {
  kept_army_ = kept.empty() ? 0 : army;
  kept_ = std::move(kept);
}

void Selection::StopKeeping(int row) {
  kept_.Erase(row);
  if (kept_.empty()) kept_army_ = 0;
}

void Selection::ClearKeptRows() {
  kept_.Clear();
  kept_army_ = 0;
}

std::optional<int> Selection::KeepableCount(int row) const {
  // Another army's rows would be forgotten by the next press.
  if (shown_army_ == 0 || shown_army_ != List1.SelectedIndex() + 1 ||
      !catalogue::IsUnitRow(shown_army_, row)) {
    return std::nullopt;
  }
  const std::vector<std::string>& counts = List3.Lines();
  if (static_cast<std::size_t>(row) >= counts.size()) return std::nullopt;
  const std::string& text = counts[row];
  int count = 0;
  const auto read =
      std::from_chars(text.data(), text.data() + text.size(), count);
  if (read.ec != std::errc() || read.ptr != text.data() + text.size() ||
      count < generator::kFewestKept || count > generator::kMostKept) {
    return std::nullopt;
  }
  return count;
}

bool Selection::KeepShownRow(int row) {
  const std::optional<int> count = KeepableCount(row);
  if (!count) return false;
  if (kept_army_ != shown_army_) kept_.Clear();
  kept_army_ = shown_army_;
  kept_.Set(row, *count);
  return true;
}

void Selection::ShowList(const std::vector<std::string>& names,
                         const std::vector<std::string>& counts,
                         const std::vector<std::string>& points,
                         std::string_view total, uint64_t seed,
                         std::string_view pressed_target,
                         std::optional<generator::Constraints> drawn_with) {
  ClearResults();
  for (const std::string& line : names) List2.AddItem(line);
  for (const std::string& line : counts) List3.AddItem(line);
  for (const std::string& line : points) List4.AddItem(line);
  Label2.SetCaption(total);
  list_seed_ = seed;
  pressed_target_ = std::string(pressed_target);
  shown_army_ = List1.SelectedIndex() + 1;
  if (drawn_with && drawn_with->empty()) drawn_with.reset();
  list_constraints_ = std::move(drawn_with);
}

void Selection::ForgetList() {
  ClearResults();
  // A fresh label rather than SetCaption: GCC 12 warns falsely about the
  // assignment of a one-character constant.
  Label2 = Label(std::string(kStartTotal));
  list_seed_.reset();
  pressed_target_.reset();
  shown_army_ = 0;
  list_constraints_.reset();
  ClearKeptRows();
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
