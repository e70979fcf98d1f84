// Drawing many seeded presses of Generate, split over threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "stats/tally.h"
#include "window/inputs.h"

namespace hostmuster::stats {

// The most threads a series may use.
inline constexpr int kMaxJobs = 256;

// What a series draws: `lists` presses whose seeds are press 1 to `lists`
// of the seed series that starts at `seed`, over `jobs` threads.
struct Request {
  uint64_t seed = 0;
  uint64_t lists = 1;
  int jobs = 1;  // 1 to kMaxJobs
};

// Shared between a series and whoever watches it from another thread.
class Progress {
 public:
  // Lists drawn so far; rises in steps while the series runs.
  uint64_t Done() const { return done_.load(std::memory_order_relaxed); }
  // Asks the series to stop soon; it then returns no result.
  void Stop() { stop_.store(true, std::memory_order_relaxed); }
  bool Stopped() const { return stop_.load(std::memory_order_relaxed); }
  void Advance(uint64_t lists) {
    done_.fetch_add(lists, std::memory_order_relaxed);
  }

 private:
  std::atomic<uint64_t> done_{0};
  std::atomic<bool> stop_{false};
};

// Draws the series: every thread has its own window, its controls set to
// `inputs` as a user would set them (an input the window refuses is left
// as the window has it), and takes presses in blocks; the threads' tallies
// are merged at the end. A list depends on its seed alone, so the result is
// the same for every `jobs`. Returns nothing if `progress` is stopped
// while it draws. `progress` may be null and must outlive the call.
std::optional<Tally> DrawSeries(const Request& request,
                                const window::Inputs& inputs,
                                Progress* progress = nullptr);

// The number of hardware threads, 1 to kMaxJobs.
int DefaultJobs();

}  // namespace hostmuster::stats
