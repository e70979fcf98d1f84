#include "stats/series.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "generator/random_source.h"
#include "stats/press.h"
#include "window/selection.h"

namespace hostmuster::stats {

namespace {

// Small enough that threads finish close together and a stop is seen soon,
// large enough that taking a block costs nothing next to its presses.
constexpr uint64_t kBlock = 256;

// One thread's window and counts. Kept on the heap, one allocation each,
// so no two threads write into the same cache line.
struct Worker {
  generator::SeededRandom random;
  window::Selection window{random};
  Tally tally;
};

// Takes blocks of presses from `next` until the series is drawn or
// stopped.
void DrawBlocks(Worker& worker, const Request& request,
                std::atomic<uint64_t>& next, Progress* progress) {
  for (;;) {
    const uint64_t first = next.fetch_add(kBlock, std::memory_order_relaxed);
    if (first >= request.lists) return;
    const uint64_t last = std::min(request.lists, first + kBlock);
    for (uint64_t press = first + 1; press <= last; ++press) {
      if (progress != nullptr && progress->Stopped()) return;
      DrawPress(worker.window, worker.tally, request.seed, press);
    }
    if (progress != nullptr) progress->Advance(last - first);
  }
}

}  // namespace

std::optional<Tally> DrawSeries(const Request& request,
                                const window::Inputs& inputs,
                                Progress* progress) {
  const uint64_t blocks = (request.lists + kBlock - 1) / kBlock;
  const int jobs = static_cast<int>(std::clamp<uint64_t>(
      blocks, 1, static_cast<uint64_t>(std::clamp(request.jobs, 1, kMaxJobs))));
  std::vector<std::unique_ptr<Worker>> workers;
  for (int i = 0; i < jobs; ++i) {
    workers.push_back(std::make_unique<Worker>());
    window::ApplyInputs(inputs, workers.back()->window);
  }
  // The calling thread draws too, so a series still completes where no
  // further thread can be started.
  std::atomic<uint64_t> next{0};
  std::vector<std::thread> threads;
  for (int i = 1; i < jobs; ++i) {
    try {
      threads.emplace_back([&worker = *workers[i], &request, &next, progress] {
        DrawBlocks(worker, request, next, progress);
      });
    } catch (const std::system_error&) {
      break;
    }
  }
  DrawBlocks(*workers.front(), request, next, progress);
  for (std::thread& thread : threads) thread.join();
  if (progress != nullptr && progress->Stopped()) return std::nullopt;
  Tally merged;
  for (const auto& worker : workers) merged.Merge(worker->tally);
  return merged;
}

int DefaultJobs() {
  const unsigned threads = std::thread::hardware_concurrency();
  return static_cast<int>(
      std::clamp(threads, 1u, static_cast<unsigned>(kMaxJobs)));
}

}  // namespace hostmuster::stats
