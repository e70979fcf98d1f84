#include "generator/random_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "generator/draws.h"

namespace hostmuster::generator {
namespace {

std::vector<float> Take(RandomSource& random, int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(random.Fraction());
  return out;
}

TEST(SeededRandom, FractionsAreExactMultiplesOfTwoToTheMinus24InZeroToOne) {
  SeededRandom random;
  for (int i = 0; i < 100000; ++i) {
    const float r = random.Fraction();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    const float scaled = r * 0x1p24f;
    ASSERT_EQ(scaled, std::floor(scaled));
  }
}

// The expected values come from a separate implementation of splitmix64
// and xoshiro128++ (outside this code base), so a change of algorithm,
// mixing, seeding or scaling fails here, and a seed keeps drawing the
// same lists on every platform.
TEST(SeededRandom, PinnedToTheReferenceGenerators) {
  struct Case {
    uint64_t seed;
    std::vector<uint32_t> first;  // the first fractions, times 2^24
  };
  const Case cases[] = {
      {0, {4608986, 7574059, 12069706, 14285501}},
      {7, {1595237, 945121, 6277758, 5572362}},
      {18446744073709551615u, {10352495, 4994674, 9891740, 2298797}},
  };
  for (const Case& c : cases) {
    SeededRandom random(c.seed);
    std::vector<uint32_t> got;
    for (std::size_t i = 0; i < c.first.size(); ++i) {
      got.push_back(static_cast<uint32_t>(random.Fraction() * 0x1p24f));
    }
    EXPECT_EQ(got, c.first) << "seed " << c.seed;
  }
  // A press's first reseed mixes the state with the counter seed + 1.
  SeededRandom random(7);
  random.Reseed();
  std::vector<uint32_t> after_reseed;
  for (int i = 0; i < 3; ++i) {
    after_reseed.push_back(static_cast<uint32_t>(random.Fraction() * 0x1p24f));
  }
  EXPECT_EQ(after_reseed,
            (std::vector<uint32_t>{10237832, 16334816, 13591473}));
}

TEST(SeededRandom, StartingAPressForgetsEverythingBefore) {
  SeededRandom fresh(42);
  fresh.Reseed();
  const std::vector<float> expected = Take(fresh, 20);

  SeededRandom used(9);
  Take(used, 1000);
  used.Reseed();
  used.StartPress(42);
  used.Reseed();
  EXPECT_EQ(Take(used, 20), expected);
}

TEST(SeededRandom, ReseedsInQuickSuccessionNeverRepeatASequence) {
  for (uint64_t seed : {uint64_t{3}, FreshSeed()}) {
    SeededRandom random(seed);
    std::set<std::vector<float>> seen;
    for (int i = 0; i < 1000; ++i) {
      random.Reseed();
      EXPECT_TRUE(seen.insert(Take(random, 4)).second) << i;
    }
  }
}

TEST(PressSeed, FirstPressUsesTheSeedAndLaterOnesASplitmixStream) {
  EXPECT_EQ(PressSeed(5, 1), 5u);
  EXPECT_EQ(PressSeed(5, 2), 7134611160154358618u);
  EXPECT_EQ(PressSeed(5, 3), 13877614986023876344u);
  // Neighbouring series do not share presses.
  std::set<uint64_t> seeds;
  for (uint64_t first = 0; first < 50; ++first) {
    for (uint64_t press = 1; press <= 50; ++press) {
      seeds.insert(PressSeed(first, press));
    }
  }
  EXPECT_EQ(seeds.size(), 50u * 50u);
}

TEST(FreshSeed, DiffersFromCallToCall) {
  std::set<uint64_t> seeds;
  for (int i = 0; i < 1000; ++i) seeds.insert(FreshSeed());
  EXPECT_EQ(seeds.size(), 1000u);
}

// Shares of each outcome over a million seeded fractions, against the
// weights the rounding gives: the two ends of each range weigh half.
std::vector<double> Shares(int highest, int16_t (*draw)(float)) {
  SeededRandom random(20261213);
  std::vector<double> shares(highest + 1, 0.0);
  constexpr int kSamples = 1000000;
  for (int i = 0; i < kSamples; ++i)
    shares[draw(random.Fraction())] += 1.0 / kSamples;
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
  ExpectEndsWeighHalf(Shares(17, [](float r) { return PickFromOne(17, r); }),
                      17);
  ExpectEndsWeighHalf(Shares(18, [](float r) { return PickFromOne(18, r); }),
                      18);
  ExpectEndsWeighHalf(Shares(14, [](float r) { return PickFromOne(14, r); }),
                      14);
  ExpectEndsWeighHalf(Shares(6, TitleIndex), 6);      // 1/10, 1/5 ... 1/10
  ExpectEndsWeighHalf(Shares(5, BloodlineIndex), 5);  // 1/8, 1/4 ... 1/8
}

}  // namespace
}  // namespace hostmuster::generator
