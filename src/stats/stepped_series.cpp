/*
 * Draws a series one step at a time into its own window and tally.
 */
#include "stats/stepped_series.h"

#include <algorithm>

#include "stats/press.h"

namespace hostmuster::stats {

SteppedSeries::SteppedSeries(uint64_t seed, uint64_t lists,
                             const window::Inputs& inputs)
    : seed_(seed), lists_(lists) {
  window::ApplyInputs(inputs, window_);
}

uint64_t SteppedSeries::Step(uint64_t presses) {
  // The step is cut to what remains: with 1000 lists and 990 done, Step(256) draws presses 991 to
  // 1000; once finished, a step draws nothing.
  const uint64_t last = done_ + std::min(presses, lists_ - done_);
  while (done_ < last) DrawPress(window_, tally_, seed_, ++done_);
  return done_;
}

}  // namespace hostmuster::stats
