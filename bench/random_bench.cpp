// The random source alone: every draw and every reseed of a run pays these.
#include <benchmark/benchmark.h>

#include "generator/random_source.h"

namespace {

using hostmuster::generator::SeededRandom;

void BM_Fraction(benchmark::State& state) {
  SeededRandom random(42);
  for (auto _ : state) benchmark::DoNotOptimize(random.Fraction());
}
BENCHMARK(BM_Fraction);

// The clock read dominates an unseeded reseed; the seeded one shows the
// mixing alone.
void BM_ReseedFromClock(benchmark::State& state) {
  SeededRandom random;
  for (auto _ : state) {
    random.Reseed();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReseedFromClock);

void BM_ReseedSeeded(benchmark::State& state) {
  SeededRandom random(42);
  for (auto _ : state) {
    random.Reseed();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReseedSeeded);

}  // namespace
