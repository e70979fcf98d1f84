// Option settings and user actions, clicked on a window the way a user
// would.
#pragma once

#include <iterator>
#include <string_view>

#include "window/control_bindings.h"
#include "window/selection.h"

namespace hostmuster::test_support {

enum OptionBits : unsigned {
  kMagicOff = 1,
  kTryForOrb = 2,
  kHonours = 4,
  kUseMax = 8,
  kMaxDouble = 16,
  kUseMin = 32,
  kMinHalf = 64,
  kAllOptionSets = 128,  // every combination is below this
};

// Clicks the check box, option button or command button that the
// binding table names `name`, as a view would; a name that no table holds
// clicks nothing and returns false.
inline bool ClickNamed(std::string_view name, window::Selection& w) {
  if (auto* box = window::BoundControl(w, window::kCheckBoxes, name)) {
    box->UserClick();
  } else if (auto* option =
                 window::BoundControl(w, window::kOptionButtons, name)) {
    option->UserClick();
  } else if (auto* button =
                 window::BoundControl(w, window::kCommandButtons, name)) {
    button->UserClick();
  } else {
    return false;
  }
  return true;
}

// Try for Orb is clicked before Magic goes off, so a greyed but checked
// "Try for Orb" is among the combinations too.
inline void ClickOptions(unsigned options, window::Selection& w) {
  if (options & kTryForOrb) ClickNamed("CheckTryOrb", w);
  if (options & kMagicOff) ClickNamed("Check1", w);
  if (options & kHonours) ClickNamed("Check2", w);
  if (options & kUseMax) ClickNamed("CheckMax", w);
  if (options & kMaxDouble) ClickNamed("OptMaxDouble", w);
  if (options & kUseMin) ClickNamed("Checkmin", w);
  if (options & kMinHalf) ClickNamed("OptMinHalf", w);
}

// Selects army `army_index` (0 to 12), types `target` and clicks `options`
// on a window in its start state.
inline void SetUpWindow(int army_index, std::string_view target,
                        unsigned options, window::Selection& w) {
  w.List1.SetSelectedIndex(army_index);
  w.Text1.SetText(target);
  ClickOptions(options, w);
}

// The option controls a user can click, numbered for tests and fuzzers that
// pick actions by number: Magic, Try for Orb, Battle Honours, Use Max, its
// Normal and Double, Use Min, its Normal and Half.
inline constexpr std::string_view kOptionControls[] = {
    "Check1",       "CheckTryOrb", "Check2",     "CheckMax",   "OptMaxNorm",
    "OptMaxDouble", "Checkmin",    "OptMinNorm", "OptMinHalf",
};
inline constexpr unsigned kOptionControlCount = std::size(kOptionControls);

// Clicks option control `number`; a number from kOptionControlCount on
// clicks nothing.
inline void ClickOptionControl(unsigned number, window::Selection& w) {
  if (number < kOptionControlCount) ClickNamed(kOptionControls[number], w);
}

}  // namespace hostmuster::test_support
