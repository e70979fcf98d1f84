#include "generator/random_source.h"

#include <chrono>

namespace hostmuster::generator {
namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

ClockedRandom::ClockedRandom() { SeedState(Tick()); }

ClockedRandom::ClockedRandom(uint64_t seed) : seeded_(true), counter_(seed) {
  SeedState(Tick());
}

uint64_t ClockedRandom::Tick() {
  if (seeded_) return counter_++;
  return static_cast<uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count());
}

void ClockedRandom::SeedState(uint64_t seed) {
  uint64_t x = seed;
  const uint64_t a = SplitMix64(x);
  const uint64_t b = SplitMix64(x);
  state_[0] = static_cast<uint32_t>(a);
  state_[1] = static_cast<uint32_t>(a >> 32);
  state_[2] = static_cast<uint32_t>(b);
  state_[3] = static_cast<uint32_t>(b >> 32);
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t ClockedRandom::Next() {
  const uint32_t result = RotateLeft(state_[0] + state_[3], 7) + state_[0];
  const uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

float ClockedRandom::Fraction() {
  return static_cast<float>(Next() >> 8) * 0x1p-24f;
}

void ClockedRandom::Reseed() {
  // The current state goes into the new seed, so reseeds within one clock
  // tick (or with one counter value) still lead to different sequences.
  const uint64_t state_word =
      (static_cast<uint64_t>(state_[0]) << 32 | state_[1]) ^
      (static_cast<uint64_t>(state_[2]) << 32 | state_[3]) * 0x2545f4914f6cdd1dULL;
  uint64_t tick = Tick();
  SeedState(state_word ^ SplitMix64(tick));
}

}  // namespace hostmuster::generator
