// Whether the hand-written loop still lists what the window's Generate
// lists: the benchmark ratio means nothing otherwise.
#pragma once

#include <cstdint>
#include <optional>

namespace hostmuster::bench {

// Presses Generate on a window in its start state and runs the
// hand-written loop for presses 1 to `presses` of the seed series that
// starts at `first_seed`. Returns the first press whose columns or total
// differ, or nothing when all agree.
std::optional<uint64_t> FirstPressWhereLoopDiffers(uint64_t first_seed,
                                                   uint64_t presses);

}  // namespace hostmuster::bench
