// One press of a series: the step that every way of drawing a series
// repeats, so that they all draw the same lists.
#pragma once

#include <cstdint>

#include "generator/random_source.h"
#include "stats/tally.h"
#include "window/selection.h"

namespace hostmuster::stats {

// Presses Generate on `window` with the seed of press `press` (1 to the
// series' length) of the series that starts at `seed`, and adds the list
// drawn to `tally`.
inline void DrawPress(window::Selection& window, Tally& tally, uint64_t seed,
                      uint64_t press) {
  window.SetNextSeed(generator::PressSeed(seed, press));
  window.CmdGenerate.UserClick();
  tally.Add(window.state(), window.Text1.Text());
}

}  // namespace hostmuster::stats
