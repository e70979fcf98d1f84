// Option settings and user actions, clicked on a window the way a user
// would.
#pragma once

#include <string_view>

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

// Try for Orb is clicked before Magic goes off, so a greyed but checked
// "Try for Orb" is among the combinations too.
inline void ClickOptions(unsigned options, window::Selection& w) {
  if (options & kTryForOrb) w.CheckTryOrb.UserClick();
  if (options & kMagicOff) w.Check1.UserClick();
  if (options & kHonours) w.Check2.UserClick();
  if (options & kUseMax) w.CheckMax.UserClick();
  if (options & kMaxDouble) w.OptMaxDouble.UserClick();
  if (options & kUseMin) w.Checkmin.UserClick();
  if (options & kMinHalf) w.OptMinHalf.UserClick();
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
inline constexpr unsigned kOptionControlCount = 9;

// Clicks option control `number` (below kOptionControlCount).
inline void ClickOptionControl(unsigned number, window::Selection& w) {
  switch (number) {
    case 0:
      w.Check1.UserClick();
      break;
    case 1:
      w.CheckTryOrb.UserClick();
      break;
    case 2:
      w.Check2.UserClick();
      break;
    case 3:
      w.CheckMax.UserClick();
      break;
    case 4:
      w.OptMaxNorm.UserClick();
      break;
    case 5:
      w.OptMaxDouble.UserClick();
      break;
    case 6:
      w.Checkmin.UserClick();
      break;
    case 7:
      w.OptMinNorm.UserClick();
      break;
    case 8:
      w.OptMinHalf.UserClick();
      break;
    default:
      break;
  }
}

}  // namespace hostmuster::test_support
