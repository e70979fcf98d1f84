// Which control object of a Selection each named control of the layout
// is. A view builds its widgets from the control table and finds here the
// object each widget mirrors, so every front end binds the same way.
#pragma once

#include <cstddef>
#include <string_view>

#include "window/control_table.h"
#include "window/controls.h"
#include "window/selection.h"

namespace hostmuster::window {

// A control's name in the layout and the Selection member it names.
template <typename Control>
struct ControlBinding {
  std::string_view name;
  Control Selection::*member;
};

// One table a kind of control; a frame only holds other controls and has
// no object.
inline constexpr ControlBinding<ListBox> kListBoxes[] = {
    {"List1", &Selection::List1},
    {"List2", &Selection::List2},
    {"List3", &Selection::List3},
    {"List4", &Selection::List4},
};
inline constexpr ControlBinding<CheckBox> kCheckBoxes[] = {
    {"Check1", &Selection::Check1},
    {"Check2", &Selection::Check2},
    {"CheckTryOrb", &Selection::CheckTryOrb},
    {"CheckMax", &Selection::CheckMax},
    {"Checkmin", &Selection::Checkmin},
};
inline constexpr ControlBinding<OptionButton> kOptionButtons[] = {
    {"OptMaxNorm", &Selection::OptMaxNorm},
    {"OptMaxDouble", &Selection::OptMaxDouble},
    {"OptMinNorm", &Selection::OptMinNorm},
    {"OptMinHalf", &Selection::OptMinHalf},
};
inline constexpr ControlBinding<CommandButton> kCommandButtons[] = {
    {"CmdGenerate", &Selection::CmdGenerate},
    {"CmdExt", &Selection::CmdExt},
};
inline constexpr ControlBinding<TextBox> kTextBoxes[] = {
    {"Text1", &Selection::Text1},
};
inline constexpr ControlBinding<Label> kLabels[] = {
    {"Label1", &Selection::Label1},
    {"Label2", &Selection::Label2},
    {"Label3", &Selection::Label3},
    {"Label4", &Selection::Label4},
};

// The army selector; the other three lists are the result columns.
inline constexpr std::string_view kArmyList = "List1";
inline constexpr std::string_view kNamesList = "List2";
inline constexpr std::string_view kCountsList = "List3";
inline constexpr std::string_view kPointsList = "List4";

// The binding named `name` in `table`, or nullptr.
template <typename Control, std::size_t N>
constexpr const ControlBinding<Control>* FindBinding(
    const ControlBinding<Control> (&table)[N], std::string_view name) {
  for (const ControlBinding<Control>& binding : table) {
    if (binding.name == name) return &binding;
  }
  return nullptr;
}

// The control of `selection` named `name` in `table`, or nullptr when the
// table has no such name. The result lives as long as `selection`.
template <typename Control, std::size_t N>
Control* BoundControl(Selection& selection,
                      const ControlBinding<Control> (&table)[N],
                      std::string_view name) {
  const ControlBinding<Control>* binding = FindBinding(table, name);
  return binding == nullptr ? nullptr : &(selection.*(binding->member));
}

// Whether `table` names `name`. A plain comparison of names rather than
// FindBinding's pointer, which GCC's undefined-behaviour sanitizer will not
// compare with nullptr at compile time.
template <typename Control, std::size_t N>
constexpr bool Names(const ControlBinding<Control> (&table)[N],
                     std::string_view name) {
  for (const ControlBinding<Control>& binding : table) {
    if (binding.name == name) return true;
  }
  return false;
}

// Whether the binding table of its kind names `entry`.
constexpr bool IsBound(const ControlEntry& entry) {
  switch (entry.kind) {
    case ControlKind::kListBox:
      return Names(kListBoxes, entry.name);
    case ControlKind::kCheckBox:
      return Names(kCheckBoxes, entry.name);
    case ControlKind::kOptionButton:
      return Names(kOptionButtons, entry.name);
    case ControlKind::kCommandButton:
      return Names(kCommandButtons, entry.name);
    case ControlKind::kTextBox:
      return Names(kTextBoxes, entry.name);
    case ControlKind::kLabel:
      return Names(kLabels, entry.name);
    case ControlKind::kFrame:
      return true;
  }
  return false;
}

// Every control of the table has its control object, so a layout edit that
// adds a control without one fails the build rather than a view's start-up.
constexpr bool EveryControlBound() {
  for (const ControlEntry& entry : kControls) {
    if (!IsBound(entry)) return false;
  }
  return true;
}
static_assert(EveryControlBound(), "a control of the layout has no object");

}  // namespace hostmuster::window
