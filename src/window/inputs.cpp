/*
 * Reads the Selection's controls into Inputs and works Inputs back into the controls. ControlsOf
 * maps the selector and options. ShownInputs and NextPressInputs differ only in the target text
 * and constraints they add. ApplyControls clicks rather than sets, so each control's handler runs
 * and disabled controls refuse.
 */
#include "window/inputs.h"

#include "catalogue/armies.h"
#include "window/selection.h"

namespace hostmuster::window {

namespace {

MaxFactor MaxOf(const Selection& w) {
  if (!w.CheckMax.Checked()) return MaxFactor::kOff;
  // With Use Max checked, anything but Normal selected, even neither option, reads as Double.
  return w.OptMaxNorm.Selected() ? MaxFactor::kNormal : MaxFactor::kDouble;
}

MinFactor MinOf(const Selection& w) {
  if (!w.Checkmin.Checked()) return MinFactor::kOff;
  return w.OptMinNorm.Selected() ? MinFactor::kNormal : MinFactor::kHalf;
}

template <typename Factor, std::size_t N>
std::string_view WordOf(const FactorWord<Factor> (&words)[N], Factor factor) {
  for (const FactorWord<Factor>& entry : words) {
    if (entry.factor == factor) return entry.word;
  }
  // A factor missing from the table falls back to the first word, "off".
  return words[0].word;
}

void SetChecked(CheckBox& box, bool checked) {
  // Through UserClick, so a disabled box keeps its value.
  if (box.Checked() != checked) box.UserClick();
}

}  // namespace

const catalogue::Army& ArmyOf(const Inputs& inputs) {
  if (inputs.players_army) return inputs.players_army->view;
  const bool built_in =
      inputs.army >= 1 && inputs.army <= catalogue::kArmyCount;
  return catalogue::BuiltInArmy(built_in ? inputs.army : 1);
}

std::string_view Word(MaxFactor factor) { return WordOf(kMaxWords, factor); }

std::string_view Word(MinFactor factor) { return WordOf(kMinWords, factor); }

std::optional<MaxFactor> ParseMaxFactor(std::string_view word) {
  return FactorOf(kMaxWords, word);
}

std::optional<MinFactor> ParseMinFactor(std::string_view word) {
  return FactorOf(kMinWords, word);
}

namespace {

// The controls as they stand, with the target text `points`.
Inputs ControlsOf(const Selection& w, std::string_view points) {
  Inputs inputs;
  // SelectedIndex is 0-based: index 0 is army 1, and no selection (-1) gives army 0. Numbers past
  // the built-in armies name a player's army, with army set to 0.
  inputs.army = w.List1.SelectedIndex() + 1;
  if (inputs.army > catalogue::kArmyCount) {
    inputs.players_army = w.PlayersArmyAt(inputs.army);
    inputs.army = 0;
  }
  inputs.points = points;
  inputs.magic = w.Check1.Checked();
  inputs.orb = w.CheckTryOrb.Checked();
  inputs.honours = w.Check2.Checked();
  inputs.max = MaxOf(w);
  inputs.min = MinOf(w);
  return inputs;
}

}  // namespace

Inputs ShownInputs(const Selection& w) {
  // The target recorded at the press wins over the box's text, which the run may have rewritten.
  Inputs inputs = ControlsOf(w, w.PressedTarget().value_or(w.Text1.Text()));
  // The shown list's constraints belong to its army: with another army
  // selected, its row numbers would name other rows.
  if (w.ListSeed() && w.ShownArmy() == w.List1.SelectedIndex() + 1) {
    inputs.constraints = w.ListConstraints().value_or(generator::Constraints{});
  } else {
    inputs.constraints = w.NextPressConstraints();
  }
  return inputs;
}

Inputs NextPressInputs(const Selection& w) {
  Inputs inputs = ControlsOf(w, w.Text1.Text());
  inputs.constraints = w.NextPressConstraints();
  return inputs;
}

std::vector<std::string> ApplyControls(const Inputs& inputs, Selection& w) {
  std::vector<std::string> refused;
  if (inputs.players_army) {
    // AddPlayersArmy's result is used as a 1-based selector number. Otherwise, with no valid
    // built-in number, the selection is left as it is.
    w.List1.SetSelectedIndex(w.AddPlayersArmy(inputs.players_army) - 1);
  } else if (inputs.army >= 1 && inputs.army <= catalogue::kArmyCount) {
    w.List1.SetSelectedIndex(inputs.army - 1);
  }
  // The whole text at once, as a paste over the selected text would.
  w.Text1.SetText(inputs.points);
  // "Try for Orb" only takes clicks while "Magic" is checked.
  if (w.CheckTryOrb.Checked() != inputs.orb) {
    // Orb goes before Magic. Magic is checked so Try for Orb takes the click; the next line may
    // then uncheck Magic, leaving Orb checked but greyed.
    SetChecked(w.Check1, true);
    w.CheckTryOrb.UserClick();
  }
  SetChecked(w.Check1, inputs.magic);
  SetChecked(w.Check2, inputs.honours);

  // Use Max is set before its options, which take clicks only while enabled. kOff just unchecks
  // the box.
  SetChecked(w.CheckMax, inputs.max != MaxFactor::kOff);
  if (inputs.max == MaxFactor::kNormal) w.OptMaxNorm.UserClick();
  if (inputs.max == MaxFactor::kDouble) w.OptMaxDouble.UserClick();

  // A wanted minimum on a disabled Use Min box is reported instead of applied.
  if (inputs.min != MinFactor::kOff && !w.Checkmin.Enabled) {
    refused.push_back("\"Use Min\" is not offered below 1000 points");
  } else {
    SetChecked(w.Checkmin, inputs.min != MinFactor::kOff);
    if (inputs.min == MinFactor::kNormal) w.OptMinNorm.UserClick();
    if (inputs.min == MinFactor::kHalf) w.OptMinHalf.UserClick();
  }
  return refused;
}

std::vector<std::string> ApplyInputs(const Inputs& inputs, Selection& w) {
  std::vector<std::string> refused = ApplyControls(inputs, w);
  // Read back from the selector, so a player's army gets the number AddPlayersArmy gave it.
  const int army = w.List1.SelectedIndex() + 1;
  w.holdings().SetCollection(army, inputs.constraints.owned);
  w.holdings().SetKept(army, inputs.constraints.kept);
  return refused;
}

}  // namespace hostmuster::window
