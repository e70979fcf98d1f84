// Option settings as bits, clicked on a window the way a user would.
#pragma once

#include "window/selection.h"

namespace hostmuster::testing {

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

}  // namespace hostmuster::testing
