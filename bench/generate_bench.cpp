// One press of Generate, from the window down, against the hand-written
// loop that makes the same draws. The target, at most 1.15 times the
// loop, is counted in instructions by scripts/measure-instructions; these
// timings show the same paths in nanoseconds.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "generator/generation_run.h"
#include "generator/random_source.h"
#include "generator/run_state.h"
#include "generator/run_window.h"
#include "hand_written_check.h"
#include "hand_written_loop.h"
#include "support/option_clicks.h"
#include "support/silent_window.h"
#include "window/selection.h"

namespace {

namespace gen = hostmuster::generator;
namespace support = hostmuster::test_support;
using hostmuster::window::Selection;

constexpr uint64_t kSeed = 20240601;

void ReportAttempts(benchmark::State& state, int64_t attempts) {
  state.counters["attempts/run"] = benchmark::Counter(
      static_cast<double>(attempts), benchmark::Counter::kAvgIterations);
}

void PressGenerate(benchmark::State& state, Selection& window) {
  int64_t attempts = 0;
  uint64_t press = 0;
  for (auto _ : state) {
    window.SetNextSeed(gen::PressSeed(kSeed, ++press));
    window.CmdGenerate.UserClick();
    attempts += window.state().Attempts;
    benchmark::DoNotOptimize(window.Label2.Caption().data());
  }
  ReportAttempts(state, attempts);
}

void BM_HandWrittenDwarf1000(benchmark::State& state) {
  // The same check runs in ctest (tests/hand_written_loop_test.cpp).
  static const bool matches =
      !hostmuster::bench::FirstPressWhereLoopDiffers(kSeed, 200);
  if (!matches) {
    state.SkipWithError("hand-written loop differs from the window's Generate");
    return;
  }
  gen::SeededRandom random;
  hostmuster::bench::Columns columns;
  uint64_t press = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(hostmuster::bench::HandWrittenDwarf1000(
        random, gen::PressSeed(kSeed, ++press), columns));
  }
}
BENCHMARK(BM_HandWrittenDwarf1000);

void BM_GenerateDwarf1000(benchmark::State& state) {
  gen::SeededRandom random(kSeed);
  Selection window(random);
  PressGenerate(state, window);
}
BENCHMARK(BM_GenerateDwarf1000);

void BM_GenerateDwarf1000NoColumns(benchmark::State& state) {
  gen::SeededRandom random(kSeed);
  support::SilentWindow window;
  gen::RunState run_state;
  int64_t attempts = 0;
  for (auto _ : state) {
    gen::GenerationRun(run_state, window, random).Execute();
    attempts += run_state.Attempts;
    benchmark::DoNotOptimize(run_state.Total);
  }
  ReportAttempts(state, attempts);
}
BENCHMARK(BM_GenerateDwarf1000NoColumns);

// The slowest settings: the largest target with minimums to meet, which
// can take many attempts.
void BM_GenerateOrc18000UseMin(benchmark::State& state) {
  gen::SeededRandom random(kSeed);
  Selection window(random);
  support::SetUpWindow(4, "18000", support::kUseMin, window);
  PressGenerate(state, window);
}
BENCHMARK(BM_GenerateOrc18000UseMin)->Unit(benchmark::kMicrosecond);

void BM_GenerateDaemon18000AllOptions(benchmark::State& state) {
  gen::SeededRandom random(kSeed);
  Selection window(random);
  support::SetUpWindow(10, "18000",
                       support::kTryForOrb | support::kHonours |
                           support::kUseMax | support::kUseMin,
                       window);
  PressGenerate(state, window);
}
BENCHMARK(BM_GenerateDaemon18000AllOptions)->Unit(benchmark::kMicrosecond);

}  // namespace
