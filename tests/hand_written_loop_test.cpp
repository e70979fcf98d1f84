// The benchmark's yardstick: the hand-written loop must list what the
// window's Generate lists, press for press, or the ratio between the two
// in docs/performance.md means nothing.
#include <gtest/gtest.h>

#include <cstdint>

#include "hand_written_check.h"

namespace hostmuster {
namespace {

TEST(HandWrittenLoop, ListsWhatGenerateListsForTwoHundredSeededPresses) {
  for (uint64_t first_seed : {uint64_t{20240601}, uint64_t{1}}) {
    const uint64_t press =
        bench::FirstPressWhereLoopDiffers(first_seed, 200).value_or(0);
    EXPECT_EQ(press, 0u) << "the lists of seed series " << first_seed
                         << " differ at that press";
  }
}

}  // namespace
}  // namespace hostmuster
