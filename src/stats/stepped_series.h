// Drawing a series on the calling thread, a step at a time: for a caller
// without threads that shows progress and takes a cancel between steps.
#pragma once

#include <cstdint>

#include "generator/random_source.h"
#include "stats/series.h"
#include "stats/tally.h"
#include "window/inputs.h"
#include "window/selection.h"

namespace hostmuster::stats {

// Draws presses 1 to `lists` of the seed series that starts at `seed`, in
// order, into one tally: the same tally DrawSeries gives for the same
// request, whatever its number of threads. Not copyable (the window holds
// its random source).
class SteppedSeries {
 public:
  // Sets the series' own window to `inputs`, as DrawSeries sets its own.
  SteppedSeries(uint64_t seed, uint64_t lists, const window::Inputs& inputs);
  SteppedSeries(const SteppedSeries&) = delete;
  SteppedSeries& operator=(const SteppedSeries&) = delete;

  // Draws up to `presses` more lists; returns the lists drawn so far.
  uint64_t Step(uint64_t presses);
  bool Finished() const { return done_ == lists_; }
  uint64_t Done() const { return done_; }
  uint64_t Lists() const { return lists_; }
  uint64_t Seed() const { return seed_; }
  // The lists drawn so far.
  const Tally& tally() const { return tally_; }

 private:
  uint64_t seed_;
  uint64_t lists_;
  uint64_t done_ = 0;
  generator::SeededRandom random_;
  window::Selection window_{random_};
  Tally tally_;
};

}  // namespace hostmuster::stats
