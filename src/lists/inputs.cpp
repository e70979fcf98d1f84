/*
 * Translates between the window's controls and an Inputs value. InputsOf reads the army selector,
 * the target text and the checkboxes, turning each checkbox and its radio pair into one factor.
 * ApplyInputs drives the same controls through UserClick and SetText, so the window's own handlers
 * run as they would for a user, and it returns a line for each input the window refused. Parsing
 * compares a word against Word itself, so the words written and the words read cannot drift apart.
 */
#include "lists/inputs.h"

#include "catalogue/armies.h"
#include "window/selection.h"

namespace hostmuster::lists {

namespace {

MaxFactor MaxOf(const window::Selection& w) {
  if (!w.CheckMax.Checked()) return MaxFactor::kOff;
  // With the box checked, the normal option gives kNormal and any other state is read as the
  // second factor; the same holds for Min below.
  return w.OptMaxNorm.Selected() ? MaxFactor::kNormal : MaxFactor::kDouble;
}

MinFactor MinOf(const window::Selection& w) {
  if (!w.Checkmin.Checked()) return MinFactor::kOff;
  return w.OptMinNorm.Selected() ? MinFactor::kNormal : MinFactor::kHalf;
}

void SetChecked(window::CheckBox& box, bool checked) {
  // UserClick toggles the box, so it is clicked only when the state differs; applying the same
  // value twice never flips the box back.
  if (box.Checked() != checked) box.UserClick();
}

}  // namespace

std::string_view Word(MaxFactor factor) {
  switch (factor) {
    case MaxFactor::kNormal:
      return "normal";
    case MaxFactor::kDouble:
      return "double";
    case MaxFactor::kOff:
      break;
  }
  // kOff, and any value outside the enum, comes out as "off".
  return "off";
}

std::string_view Word(MinFactor factor) {
  switch (factor) {
    case MinFactor::kNormal:
      return "normal";
    case MinFactor::kHalf:
      return "half";
    case MinFactor::kOff:
      break;
  }
  return "off";
}

std::optional<MaxFactor> ParseMaxFactor(std::string_view word) {
  for (MaxFactor f :
       {MaxFactor::kOff, MaxFactor::kNormal, MaxFactor::kDouble}) {
    // The match is exact and case-sensitive: "Off" or " off" gives no factor.
    if (Word(f) == word) return f;
  }
  return std::nullopt;
}

std::optional<MinFactor> ParseMinFactor(std::string_view word) {
  for (MinFactor f : {MinFactor::kOff, MinFactor::kNormal, MinFactor::kHalf}) {
    if (Word(f) == word) return f;
  }
  return std::nullopt;
}

Inputs InputsOf(const window::Selection& w) {
  Inputs inputs;
  // The selector's index starts at 0, while army numbers start at 1.
  inputs.army = w.List1.SelectedIndex() + 1;
  inputs.points = w.PressedTarget().value_or(w.Text1.Text());
  inputs.magic = w.Check1.Checked();
  inputs.orb = w.CheckTryOrb.Checked();
  inputs.honours = w.Check2.Checked();
  inputs.max = MaxOf(w);
  inputs.min = MinOf(w);
  return inputs;
}

std::vector<std::string> ApplyInputs(const Inputs& inputs,
                                     window::Selection& w) {
  std::vector<std::string> refused;
  // An army number outside 1 to kArmyCount leaves the selector as it was, and no refusal line is
  // added for it.
  if (inputs.army >= 1 && inputs.army <= catalogue::kArmyCount) {
    w.List1.SetSelectedIndex(inputs.army - 1);
  }
  // The whole text at once, as a paste over the selected text would.
  w.Text1.SetText(inputs.points);
  // "Try for Orb" only takes clicks while "Magic" is checked.
  if (w.CheckTryOrb.Checked() != inputs.orb) {
    // Magic is checked first so that the click on "Try for Orb" is taken. Magic is set to its
    // requested value only afterwards, so Orb can end up checked while Magic is off.
    SetChecked(w.Check1, true);
    w.CheckTryOrb.UserClick();
  }
  SetChecked(w.Check1, inputs.magic);
  SetChecked(w.Check2, inputs.honours);

  SetChecked(w.CheckMax, inputs.max != MaxFactor::kOff);
  // With kOff the box is unchecked, and neither radio option is clicked.
  if (inputs.max == MaxFactor::kNormal) w.OptMaxNorm.UserClick();
  if (inputs.max == MaxFactor::kDouble) w.OptMaxDouble.UserClick();

  // Checkmin's Enabled state depends on the target set above, which is why Min is applied after
  // SetText. A requested Min on a disabled box is reported rather than forced.
  if (inputs.min != MinFactor::kOff && !w.Checkmin.Enabled) {
    refused.push_back("\"Use Min\" is not offered below 1000 points");
  } else {
    SetChecked(w.Checkmin, inputs.min != MinFactor::kOff);
    if (inputs.min == MinFactor::kNormal) w.OptMinNorm.UserClick();
    if (inputs.min == MinFactor::kHalf) w.OptMinHalf.UserClick();
  }
  return refused;
}

}  // namespace hostmuster::lists
