// A random source for tests: returns the fractions it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "generator/random_source.h"

namespace hostmuster::test_support {

// Hands out the listed fractions in order and counts reseeds. Running out
// of fractions throws, so a test that under-scripts a run fails loudly
// instead of hanging.
class ScriptedRandom final : public generator::RandomSource {
 public:
  ScriptedRandom() = default;
  explicit ScriptedRandom(std::vector<float> fractions)
      : fractions_(std::move(fractions)) {}

  void Add(const std::vector<float>& more) {
    fractions_.insert(fractions_.end(), more.begin(), more.end());
  }
  // Once the listed fractions are used up, hand out `fraction` for ever.
  void Then(float fraction) { then_ = fraction; }

  // The script is the whole source of chance, so a press's seed is ignored.
  void StartPress(uint64_t) override {}

  float Fraction() override {
    if (next_ < fractions_.size()) return fractions_[next_++];
    // A run that keeps drawing far past its script is stuck; say so
    // rather than hang the test.
    if (then_ && next_ < fractions_.size() + kMaxRepeats) {
      ++next_;
      return *then_;
    }
    throw std::out_of_range("scripted random source ran out of fractions");
  }
  void Reseed() override { ++reseeds_; }

  int reseeds() const { return reseeds_; }
  std::size_t used() const { return next_; }

 private:
  std::vector<float> fractions_;
  static constexpr std::size_t kMaxRepeats = 1000000;
  std::optional<float> then_;
  std::size_t next_ = 0;
  int reseeds_ = 0;
};

}  // namespace hostmuster::test_support
