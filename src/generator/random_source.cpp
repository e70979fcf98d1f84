/*
 * Drives a xoshiro128++ generator whose 128-bit state is set from a 64-bit seed. StartPress stores
 * the seed as counter_ and seeds the state from it, and each Reseed seeds again from the current
 * state mixed with the next counter value. SeedState spreads a seed over the four state words
 * through two splitmix64 steps. Fraction turns each Next output into an exact float below 1, and
 * FreshSeed and PressSeed make the seeds that StartPress takes.
 */
#include "generator/random_source.h"

#include <atomic>
#include <chrono>
#include <random>

namespace hostmuster::generator {
namespace {

constexpr uint64_t kGoldenGamma = 0x9e3779b97f4a7c15ULL;

uint64_t Mix64(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t SplitMix64(uint64_t& x) { return Mix64(x += kGoldenGamma); }

// k must lie from 1 to 31, because a shift by 32 is undefined; the callers pass 7 and 11.
uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

SeededRandom::SeededRandom() { StartPress(FreshSeed()); }

SeededRandom::SeededRandom(uint64_t seed) { StartPress(seed); }

void SeededRandom::StartPress(uint64_t seed) {
  counter_ = seed;
  // The state takes the seed itself and the counter moves one past it, so the first Reseed mixes
  // in seed + 1.
  SeedState(counter_++);
}

void SeededRandom::SeedState(uint64_t seed) {
  uint64_t x = seed;
  const uint64_t a = SplitMix64(x);
  const uint64_t b = SplitMix64(x);
  state_[0] = static_cast<uint32_t>(a);
  state_[1] = static_cast<uint32_t>(a >> 32);
  state_[2] = static_cast<uint32_t>(b);
  state_[3] = static_cast<uint32_t>(b >> 32);
  // From an all-zero state every xor in Next leaves zero and every output is 0, so such a state is
  // replaced.
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t SeededRandom::Next() {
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

float SeededRandom::Fraction() {
  // The top 24 bits, scaled by 2^-24, fit a float's mantissa exactly: 0xFFFFFFFF gives 16777215 /
  // 2^24, the largest value, just below 1.
  return static_cast<float>(Next() >> 8) * 0x1p-24f;
}

void SeededRandom::Reseed() {
  // The current state goes into the new seed, so two reseeds with one
  // counter value (a seed series that overlaps another) still lead to
  // different sequences.
  const uint64_t state_word =
      (static_cast<uint64_t>(state_[0]) << 32 | state_[1]) ^
      (static_cast<uint64_t>(state_[2]) << 32 | state_[3]) *
          0x2545f4914f6cdd1dULL;
  uint64_t tick = counter_++;
  SeedState(state_word ^ SplitMix64(tick));
}

uint64_t FreshSeed() {
  static std::atomic<uint64_t> calls{0};
  // Opened once per thread: a window or a long unseeded --runs asks often.
  thread_local std::random_device device;
  const uint64_t entropy = static_cast<uint64_t>(device()) << 32 | device();
  const auto clock = static_cast<uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  return Mix64(entropy ^ Mix64(clock + calls.fetch_add(1) * kGoldenGamma));
}

uint64_t PressSeed(uint64_t first, uint64_t press) {
  // Press 0 and press 1 both give `first`.
  if (press <= 1) return first;
  return Mix64(first + (press - 1) * kGoldenGamma);
}

}  // namespace hostmuster::generator
