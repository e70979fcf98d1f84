/*
 * Presses Generate on a window and runs the hand-written loop side by side, press by press, over
 * one seed series, then compares the lines they produce. Each side has its own SeededRandom, and
 * each press gives both the same seed, so their draws line up only if the two paths make the same
 * calls in the same order.
 */
#include "hand_written_check.h"

#include "generator/random_source.h"
#include "hand_written_loop.h"
#include "window/selection.h"

namespace hostmuster::bench {

std::optional<uint64_t> FirstPressWhereLoopDiffers(uint64_t first_seed,
                                                   uint64_t presses) {
  generator::SeededRandom window_random;
  generator::SeededRandom loop_random;
  // The window stays in its start state, the same fixed settings that HandWrittenDwarf1000 plays
  // out.
  window::Selection window(window_random);
  Columns columns;
  for (uint64_t press = 1; press <= presses; ++press) {
    const uint64_t seed = generator::PressSeed(first_seed, press);
    window.SetNextSeed(seed);
    window.CmdGenerate.UserClick();
    HandWrittenDwarf1000(loop_random, seed, columns);
    // All three columns and the total caption must match. Press numbers count from 1.
    if (columns.names != window.List2.Lines() ||
        columns.counts != window.List3.Lines() ||
        columns.points != window.List4.Lines() ||
        columns.total != window.Label2.Caption()) {
      return press;
    }
  }
  return std::nullopt;
}

}  // namespace hostmuster::bench
