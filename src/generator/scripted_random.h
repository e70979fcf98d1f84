// A random source for tests: returns the fractions it is given.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "generator/random_source.h"

namespace hostmuster::generator {

// Hands out the listed fractions in order and counts reseeds. Running out
// of fractions throws, so a test that under-scripts a run fails loudly.
class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom() = default;
  explicit ScriptedRandom(std::vector<float> fractions)
      : fractions_(std::move(fractions)) {}

  void Add(std::vector<float> more) {
    fractions_.insert(fractions_.end(), more.begin(), more.end());
  }

  float Fraction() override {
    if (next_ >= fractions_.size()) {
      throw std::out_of_range("scripted random source ran out of fractions");
    }
    return fractions_[next_++];
  }
  void Reseed() override { ++reseeds_; }

  int reseeds() const { return reseeds_; }
  std::size_t used() const { return next_; }
  std::size_t remaining() const { return fractions_.size() - next_; }

 private:
  std::vector<float> fractions_;
  std::size_t next_ = 0;
  int reseeds_ = 0;
};

// The fraction whose percentile roll is `roll` (1 to 100): the middle of
// the roll's band of fractions, so no rounding edge is near.
inline float FractionForRoll(int roll) {
  if (roll <= 1) return 0.0f;
  if (roll >= 100) return 0.999f;
  return static_cast<float>((roll - 1) / 99.0);
}

}  // namespace hostmuster::generator
