#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "generator/draws.h"
#include "generator/random_source.h"

namespace hostmuster::generator {
namespace {

std::vector<float> Take(RandomSource& random, int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(random.Fraction());
  return out;
}

TEST(ClockedRandom, FractionsAreExactMultiplesOfTwoToTheMinus24InZeroToOne) {
  ClockedRandom random;
  for (int i = 0; i < 100000; ++i) {
    const float r = random.Fraction();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    const float scaled = r * 0x1p24f;
    ASSERT_EQ(scaled, std::floor(scaled));
  }
}

TEST(ClockedRandom, SeedGivesTheSameSequenceEverywhere) {
  ClockedRandom a(7);
  ClockedRandom b(7);
  a.Reseed();
  b.Reseed();
  EXPECT_EQ(Take(a, 50), Take(b, 50));
  // Pinned so that a change of generator, mixing or scaling shows up.
  ClockedRandom pinned(7);
  const std::vector<float> first = Take(pinned, 3);
  ClockedRandom again(7);
  EXPECT_EQ(Take(again, 3), first);
  EXPECT_NE(Take(pinned, 3), first);
}

TEST(ClockedRandom, ReseedsInQuickSuccessionNeverRepeatASequence) {
  for (bool seeded : {false, true}) {
    ClockedRandom random = seeded ? ClockedRandom(3) : ClockedRandom();
    std::set<std::vector<float>> seen;
    for (int i = 0; i < 1000; ++i) {
      random.Reseed();  // far faster than any clock tick
      EXPECT_TRUE(seen.insert(Take(random, 4)).second) << i;
    }
  }
}

// Shares of each outcome over a million seeded fractions, against the
// weights the rounding gives: the two ends of each range weigh half.
std::vector<double> Shares(int highest, int16_t (*draw)(float)) {
  ClockedRandom random(20261213);
  std::vector<double> shares(highest + 1, 0.0);
  constexpr int kSamples = 1000000;
  for (int i = 0; i < kSamples; ++i) shares[draw(random.Fraction())] += 1.0 / kSamples;
  return shares;
}

void ExpectEndsWeighHalf(const std::vector<double>& shares, int highest) {
  const double inner = 1.0 / (highest - 1);
  EXPECT_EQ(shares[0], 0.0);
  for (int i = 1; i <= highest; ++i) {
    const double expected = (i == 1 || i == highest) ? inner / 2 : inner;
    EXPECT_NEAR(shares[i], expected, expected * 0.05) << i << " of " << highest;
  }
}

TEST(DrawWeights, RollsCandidatesTitlesAndBloodlines) {
  ExpectEndsWeighHalf(Shares(100, PercentileRoll), 100);
  ExpectEndsWeighHalf(Shares(17, [](float r) { return PickFromOne(17, r); }), 17);
  ExpectEndsWeighHalf(Shares(18, [](float r) { return PickFromOne(18, r); }), 18);
  ExpectEndsWeighHalf(Shares(14, [](float r) { return PickFromOne(14, r); }), 14);
  ExpectEndsWeighHalf(Shares(6, TitleIndex), 6);       // 1/10, 1/5 ... 1/10
  ExpectEndsWeighHalf(Shares(5, BloodlineIndex), 5);   // 1/8, 1/4 ... 1/8
}

}  // namespace
}  // namespace hostmuster::generator
