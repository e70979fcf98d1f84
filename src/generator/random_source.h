// The random source the generator draws its fractions from.
#pragma once

#include <cstdint>

namespace hostmuster::generator {

// Fractions in [0, 1) at single precision, and a reseed that the run calls
// at every attempt, magic item, battle honour and bloodline.
class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // A uniform fraction in [0, 1); every value is an exact float.
  virtual float Fraction() = 0;

  // Starts a new sequence. Two reseeds never restart the same sequence,
  // however close together they fall.
  virtual void Reseed() = 0;
};

// xoshiro128++ reseeded from a tick count mixed with its own state. The tick
// comes from the clock, or, in seeded mode, from a counter derived from the
// seed, so that a seed gives the same fractions on every platform.
class ClockedRandom final : public RandomSource {
 public:
  // Reseeds from the system clock.
  ClockedRandom();
  // Reproducible: the clock is replaced by a counter starting at `seed`.
  explicit ClockedRandom(uint64_t seed);

  float Fraction() override;
  void Reseed() override;

 private:
  uint32_t Next();
  void SeedState(uint64_t seed);
  uint64_t Tick();

  uint32_t state_[4] = {};
  bool seeded_ = false;
  uint64_t counter_ = 0;
};

}  // namespace hostmuster::generator
