/*
 * Turns a random fraction into integer rolls and picks by scaling, adding one and rounding half to
 * even; three share a double-precision helper, while PickFromOne keeps every step in float.
 */
#include "generator/draws.h"

#include "generator/numbers.h"

namespace hostmuster::generator {

namespace {

// For example, scale 99 and fraction 0.5 give 50.5, which rounds to even 50.
int16_t ScaledInDouble(double scale, float fraction) {
  const double product = static_cast<double>(fraction) * scale;
  const double value = product + 1.0;
  return static_cast<int16_t>(RoundHalfEven(value));
}

}  // namespace

int16_t PercentileRoll(float fraction) {
  return ScaledInDouble(99.0, fraction);
}

int16_t PickFromOne(int highest, float fraction) {
  // With highest 1 the spread is 0, so every fraction picks 1.
  const float spread = static_cast<float>(highest - 1);
  const float product = spread * fraction;
  const float value = product + 1.0f;
  return static_cast<int16_t>(RoundHalfEven(value));
}

int16_t TitleIndex(float fraction) { return ScaledInDouble(5.0, fraction); }

int16_t BloodlineIndex(float fraction) { return ScaledInDouble(4.0, fraction); }

}  // namespace hostmuster::generator
