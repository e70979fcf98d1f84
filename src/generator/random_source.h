// The random source the generator draws its fractions from.
#pragma once

#include <cstdint>

namespace hostmuster::generator {

// Fractions in [0, 1) at single precision, and a reseed that the run calls
// at every attempt, magic item, battle honour and bloodline.
class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // Starts one press of Generate from `seed`. Everything drawn until the
  // next call depends on `seed` alone, never on earlier presses.
  virtual void StartPress(uint64_t seed) = 0;

  // A uniform fraction in [0, 1); every value is an exact float.
  virtual float Fraction() = 0;

  // Starts a new sequence. Two reseeds never restart the same sequence,
  // however close together they fall.
  virtual void Reseed() = 0;
};

// xoshiro128++ whose state is set from a press's seed through splitmix64.
// Each reseed mixes the current state with a counter that starts at the
// seed, so a seed gives the same fractions on every platform and compiler.
class SeededRandom final : public RandomSource {
 public:
  // Starts from a fresh unpredictable seed.
  SeededRandom();
  explicit SeededRandom(uint64_t seed);

  void StartPress(uint64_t seed) override;
  float Fraction() override;
  void Reseed() override;

 private:
  uint32_t Next();
  void SeedState(uint64_t seed);

  uint32_t state_[4] = {};
  uint64_t counter_ = 0;
};

// An unpredictable seed: the system's entropy source mixed with the clock,
// so that two presses in one clock tick still differ.
uint64_t FreshSeed();

// The seed of press `press` (counted from 1) of a series that starts at
// `first`: press 1 uses `first` itself, press k >= 2 uses
// splitmix64(first + (k - 1) * 0x9E3779B97F4A7C15), the (k-1)th output of
// a splitmix64 stream started at `first`. Any press is reachable directly.
uint64_t PressSeed(uint64_t first, uint64_t press);

}  // namespace hostmuster::generator
