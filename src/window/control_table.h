// The window's layout as data, shared by every view: positions and sizes
// in twips (1440 to the inch), captions, tab indices and tooltips.
#pragma once

#include <array>
#include <string_view>

namespace hostmuster::window {

enum class ControlKind {
  kListBox,
  kFrame,
  kOptionButton,
  kCheckBox,
  kCommandButton,
  kTextBox,
  kLabel,
};

// One control of the window: its name (which the views give their widgets
// and which control_bindings.h ties to a Selection member), where it sits
// and what it shows.
struct ControlEntry {
  std::string_view name;
  ControlKind kind;
  std::string_view container;  // "" for the window's client area
  std::string_view caption;
  int left;
  int top;
  int width;
  int height;
  int tab_index;
  std::string_view tooltip;
};

inline constexpr std::string_view kWindowCaption = "Hostmuster";
// Twips to the inch: the unit of every position and size in this file.
inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kClientWidth = 11040;
inline constexpr int kClientHeight = 6885;
// The web page lays the window out at 96 dots to the inch.
inline constexpr int kTwipsPerPixelAt96Dpi = kTwipsPerInch / 96;

// Containers come before what they hold, so a view can build in order.
// clang-format off
inline constexpr std::array<ControlEntry, 23> kControls = {{
    {"List4", ControlKind::kListBox, "", "", 9600, 120, 855, 5715, 22, "Total paid for units"},
    {"List3", ControlKind::kListBox, "", "", 5760, 120, 855, 5715, 10, "Count of units"},
    {"List2", ControlKind::kListBox, "", "", 6600, 120, 3135, 5715, 9, "Details the unit types"},
    {"Frame1", ControlKind::kFrame, "", "Options", 2760, 600, 2655, 3615, 5, ""},
    {"Frame3", ControlKind::kFrame, "Frame1", "", 1200, 2400, 1335, 855, 19, ""},
    {"OptMaxNorm", ControlKind::kOptionButton, "Frame3", "Normal", 120, 240, 1095, 195, 21, ""},
    {"OptMaxDouble", ControlKind::kOptionButton, "Frame3", "Double", 120, 480, 855, 255, 20, ""},
    {"Frame2", ControlKind::kFrame, "Frame1", "", 1200, 1560, 1335, 855, 16, ""},
    {"OptMinHalf", ControlKind::kOptionButton, "Frame2", "Half", 120, 480, 855, 255, 18, ""},
    {"OptMinNorm", ControlKind::kOptionButton, "Frame2", "Normal", 120, 240, 1095, 195, 17, ""},
    {"CheckMax", ControlKind::kCheckBox, "Frame1", "Use Max", 240, 2400, 975, 255, 15, "Test for maximums"},
    {"CheckTryOrb", ControlKind::kCheckBox, "Frame1", "Try for Orb", 240, 1080, 1695, 255, 11, "Orb of Majesty."},
    {"Checkmin", ControlKind::kCheckBox, "Frame1", "Use Min", 240, 1560, 1695, 255, 8, "Force minimums"},
    {"Check2", ControlKind::kCheckBox, "Frame1", "BattleHonours", 240, 600, 1695, 495, 7, "Random Battle Honours"},
    {"Check1", ControlKind::kCheckBox, "Frame1", "Magic", 240, 360, 1335, 375, 6, "Random Magic items"},
    {"List1", ControlKind::kListBox, "", "", 360, 480, 2055, 4545, 4, "Select your army"},
    {"CmdExt", ControlKind::kCommandButton, "", "Exit", 4080, 5880, 1095, 375, 2, ""},
    {"CmdGenerate", ControlKind::kCommandButton, "", "Generate", 4080, 5280, 1215, 375, 1, ""},
    {"Text1", ControlKind::kTextBox, "", "1000", 2760, 5280, 855, 375, 0, "Specify points (try 50 below desired total)"},
    {"Label4", ControlKind::kLabel, "", "Target Army Size", 360, 5280, 1935, 375, 14, ""},
    {"Label3", ControlKind::kLabel, "", " Actual Army Size = ", 360, 5880, 2055, 255, 13, ""},
    {"Label1", ControlKind::kLabel, "", " Select Army", 480, 120, 1695, 375, 12, ""},
    {"Label2", ControlKind::kLabel, "", "0", 2760, 5880, 855, 255, 3, ""},
}};
// clang-format on

// The labels' own font: "MS Sans Serif" 9.75 point bold.
inline constexpr std::string_view kLabelFontFamily = "MS Sans Serif";
inline constexpr double kLabelFontPoints = 9.75;

// One menu of the menu bar or one item of a menu.
struct MenuEntry {
  std::string_view name;
  std::string_view parent;   // "" for a menu on the menu bar
  std::string_view caption;  // "&" marks the underlined letter
  bool enabled;
};

// In menu bar order; no item carries an action.
inline constexpr std::array<MenuEntry, 9> kMenus = {{
    {"MnuFile", "", "&File", true},
    {"MnuOpenItem", "MnuFile", "&Open", true},
    {"MnuCloseitem", "MnuFile", "&Close", false},
    {"MnuExitItem", "MnuFile", "E&xit", true},
    {"Mnusaveitem", "MnuFile", "&save", true},
    {"MnuSaveAsitem", "MnuFile", "Save&As", true},
    {"MnuEdit", "", "&Edit", true},
    {"MnuSetPointsItem", "MnuEdit", "Set&Points", true},
    {"mnuSetArmyitem", "MnuEdit", "SetA&Rmy", true},
}};

// The web binding still names the entry by its former name.

}  // namespace hostmuster::window
