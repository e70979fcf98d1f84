#include "window/selection.h"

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
  List1.Change = [this] { holdings_.ClearKept(); };
  CmdExt.Click = [this] { OnExitClick(); };
  Load();
}

void Selection::Load() {
  ListArmies();
  List1.SetSelectedIndex(0);
}

void Selection::ListArmies() {
  List1.Clear();
  for (std::string_view name : catalogue::kArmyNames) List1.AddItem(name);
  for (const catalogue::PlayersArmyRef& own : players_armies_) {
    List1.AddItem(own->view.name);
  }
}

int Selection::AddPlayersArmy(catalogue::PlayersArmyRef army) {
  for (std::size_t i = 0; i < players_armies_.size(); ++i) {
    // The same army read from a file and from a link draws alike: listed
    // once, as first read.
    const catalogue::PlayersArmyRef& listed = players_armies_[i];
    if (listed == army || (!army->link.empty() && listed->link == army->link)) {
      return catalogue::kArmyCount + static_cast<int>(i) + 1;
    }
  }
  players_armies_.push_back(army);
  List1.AddItem(army->view.name);
  return ArmyCount();
}

bool Selection::RemovePlayersArmy(int army) {
  if (army <= catalogue::kArmyCount || army > ArmyCount()) return false;
  const int selected = List1.SelectedIndex() + 1;
  players_armies_.erase(players_armies_.begin() +
                        (army - catalogue::kArmyCount - 1));
  holdings_.ForgetArmy(army);
  ListArmies();
  if (shown_army_ == army) {
    shown_army_ = 0;
  } else if (shown_army_ > army) {
    --shown_army_;
  }
  if (selected == army) {
    List1.SetSelectedIndex(0);
  } else if (selected > army) {
    // The same army, one place up: no change of selection to announce.
    const auto change = std::move(List1.Change);
    List1.SetSelectedIndex(selected - 2);
    List1.Change = change;
  }
  return true;
}

const catalogue::Army& Selection::ArmyAt(int army) const {
  if (army >= 1 && army <= catalogue::kArmyCount) {
    return catalogue::BuiltInArmy(army);
  }
  if (army > catalogue::kArmyCount && army <= ArmyCount()) {
    return players_armies_[army - catalogue::kArmyCount - 1]->view;
  }
  return catalogue::BuiltInArmy(1);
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
  if (army < 1 || army > ArmyCount()) army = 1;
  if (holdings_.KeptArmy() != 0 && holdings_.KeptArmy() != army) {
    holdings_.ClearKept();
  }
  if (next_constraints_ || !holdings_.Collection(army).empty() ||
      holdings_.KeptArmy() != 0) {
    GenerateWithConstraints(seed, army, pending_seed);
    return;
  }
  if (army > catalogue::kArmyCount) {
    GeneratePlayersArmy(seed, army, pending_seed);
    return;
  }
  pressed_target_ = Text1.Text();
  generator::GenerationRun(state_, *this, random_).Execute(last_press_);
  list_seed_ = seed;
  shown_army_ = state_.Army;
  shown_players_army_ = {};
  shown_counts_from_ = ShownCounts::kRunState;
  list_constraints_.reset();
}

void Selection::GeneratePlayersArmy(uint64_t seed, int army,
                                    std::optional<uint64_t> pending_seed) {
  // Refused before any attempt, or given up with the run state put back as
  // it was: either way the shown list and its tallies stay.
  std::string typed(Text1.Text());
  generator::GenerationRun(state_, *this, random_).Execute(last_press_);
  if (last_press_.end == generator::RunEnd::kRefused ||
      last_press_.end == generator::RunEnd::kGaveUp) {
    next_seed_ = pending_seed;
    return;
  }
  pressed_target_ = std::move(typed);
  list_seed_ = seed;
  shown_army_ = state_.Army;
  shown_players_army_ = PlayersArmyAt(army);
  shown_counts_from_ = ShownCounts::kRunState;
  list_constraints_.reset();
}

void Selection::GenerateWithConstraints(uint64_t seed, int army,
                                        std::optional<uint64_t> pending_seed) {
  // The run's tallies are about to be overwritten, and a press that lists
  // nothing leaves the list on show.
  if (shown_counts_from_ == ShownCounts::kRunState) {
    shown_counts_.Clear();
    for (int row = 0; row < catalogue::kRowCount; ++row) {
      shown_counts_.Set(row, state_.Picked[row].Count);
    }
    shown_counts_from_ = ShownCounts::kCopied;
  }
  generator::Constraints constraints =
      next_constraints_ ? *next_constraints_ : holdings_.For(army);
  std::string typed(Text1.Text());
  generator::GenerationRun(state_, *this, random_, &constraints)
      .Execute(last_press_);
  if (last_press_.end == generator::RunEnd::kRefused ||
      last_press_.end == generator::RunEnd::kGaveUp) {
    // Nothing was shown, so a seed the player typed is still to be drawn.
    next_seed_ = pending_seed;
    return;
  }
  next_constraints_.reset();
  pressed_target_ = std::move(typed);
  list_seed_ = seed;
  shown_army_ = state_.Army;
  shown_players_army_ = PlayersArmyAt(army);
  shown_counts_from_ = ShownCounts::kRunState;
  list_constraints_ = std::move(constraints);
}

generator::Constraints Selection::NextPressConstraints() const {
  if (next_constraints_) return *next_constraints_;
  return holdings_.For(List1.SelectedIndex() + 1);
}

std::optional<generator::ConstraintProblem> Selection::CheckNextPress() const {
  const generator::Constraints constraints = NextPressConstraints();
  if (constraints.empty()) return std::nullopt;
  return generator::CheckPress(generator::PressSettingsOf(*this), constraints);
}

std::optional<int> Selection::KeepableCount(int row) const {
  // Another army's rows would be forgotten by the next press.
  if (shown_army_ == 0 || shown_army_ != List1.SelectedIndex() + 1 ||
      !ArmyAt(shown_army_).IsUnitRow(row)) {
    return std::nullopt;
  }
  std::optional<int> count;
  if (shown_counts_from_ == ShownCounts::kRunState) {
    count = state_.Picked[row].Count;
  } else if (shown_counts_from_ == ShownCounts::kCopied) {
    count = shown_counts_.Get(row);
  }
  if (!count || *count < generator::kFewestKept ||
      *count > generator::kMostKept) {
    return std::nullopt;
  }
  // Offered only where the next press, with the row kept, would pass the
  // press's own check: "Keep 7 Trolls" with 3 owned would be refused.
  generator::Constraints kept = NextPressConstraints();
  if (kept.kept.Get(row) != count) {
    kept.kept.Set(row, *count);
    if (generator::CheckPress(generator::PressSettingsOf(*this), kept)) {
      return std::nullopt;
    }
  }
  return count;
}

bool Selection::ToggleKept(int row) {
  if (IsShownRowKept(row)) {
    holdings_.StopKeeping(row);
    return true;
  }
  const std::optional<int> count = KeepableCount(row);
  if (!count) return false;
  holdings_.Keep(shown_army_, row, *count);
  return true;
}

void Selection::ShowList(const std::vector<std::string>& names,
                         const std::vector<std::string>& counts,
                         const std::vector<std::string>& points,
                         std::string_view total, uint64_t seed,
                         std::string_view pressed_target,
                         const std::vector<int>& row_counts,
                         std::optional<generator::Constraints> drawn_with) {
  ClearResults();
  for (const std::string& line : names) List2.AddItem(line);
  for (const std::string& line : counts) List3.AddItem(line);
  for (const std::string& line : points) List4.AddItem(line);
  Label2.SetCaption(total);
  list_seed_ = seed;
  pressed_target_ = std::string(pressed_target);
  shown_army_ = List1.SelectedIndex() + 1;
  shown_players_army_ = PlayersArmyAt(shown_army_);
  shown_counts_.Clear();
  for (std::size_t row = 0; row < row_counts.size(); ++row) {
    shown_counts_.Set(static_cast<int>(row), row_counts[row]);
  }
  shown_counts_from_ = ShownCounts::kCopied;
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
  shown_players_army_ = {};
  shown_counts_from_ = ShownCounts::kNone;
  list_constraints_.reset();
  holdings_.ClearKept();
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
