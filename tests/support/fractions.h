// Fractions that make the draws land where a test wants them.
#pragma once

namespace hostmuster::test_support {

// A fraction whose percentile roll is `roll` (1 to 100), well away from
// any rounding edge.
inline float Roll(int roll) {
  if (roll <= 1) return 0.0f;
  if (roll >= 100) return 0.999f;
  return static_cast<float>((roll - 1) / 99.0);
}

// A fraction that picks `index` from 1 to `highest` (a magic item candidate
// from the pool, or the honoured unit's position).
inline float Pick(int index, int highest) {
  if (highest <= 1) return 0.0f;
  return static_cast<float>((index - 1) / static_cast<double>(highest - 1));
}

inline float Title(int title) { return static_cast<float>((title - 1) / 5.0); }
inline float Bloodline(int line) {
  return static_cast<float>((line - 1) / 4.0);
}

}  // namespace hostmuster::test_support
