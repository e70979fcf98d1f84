// Turning random fractions into rolls and picks. Each one's precision and
// rounding are part of the contract: changing either changes what every
// seed draws and shifts probabilities.
#pragma once

#include <cstdint>

namespace hostmuster::generator {

// The percentile roll: 99 × r + 1 in double precision, half to even, so
// 1 to 100 with the two ends half as likely as the rest.
int16_t PercentileRoll(float fraction);

// A pick from 1 to `highest`: (highest − 1) × r + 1 in single precision,
// each step rounded to float, then half to even. Magic item candidates and
// the honoured unit are drawn this way; 1 and `highest` weigh half.
int16_t PickFromOne(int highest, float fraction);

// The honour title, 1 to 6: 5 × r + 1 in double precision, half to even.
int16_t TitleIndex(float fraction);

// The bloodline, 1 to 5: 4 × r + 1 in double precision, half to even.
int16_t BloodlineIndex(float fraction);

}  // namespace hostmuster::generator
