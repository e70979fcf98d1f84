// Reading the largest army file the grid holds: 21 unit rows with names of
// the longest length, every optional field given.
#include <benchmark/benchmark.h>

#include <string>

#include "lists/army_file.h"

namespace {

// Each row name is padded with 'x' to 40 characters. For example, "Unit row number 10" has 18
// characters and gains 22.
std::string LargestArmy() {
  std::string rows;
  for (int row = 1; row <= 21; ++row) {
    std::string name = "Unit row number " + std::to_string(row);
    name.resize(40, 'x');
    // The comma goes before every row but the first, so the JSON array ends without a trailing
    // comma.
    if (!rows.empty()) rows += ",\n";
    rows +=
        R"(    {"name": ")" + name +
        R"(", "kind": "Inf", "points": 45, "min": 0, "max": 30, "share": 4, "rule": "standard"})";
  }
  return R"({"format": "hostmuster-army", "version": 1, "name": "Largest",
  "edition": "every row the grid holds",
  "general": {"name": "General", "points": 125},
  "rows": [
)" + rows +
         R"(
  ],
  "magic": {"share": 10}, "honours": {"share": 6},
  "forced": ["Unit row number 1xxxxxxxxxxxxxxxxxxxxxxx"], "barred": ["Wiz"],
  "trade": {"replace": "Unit row number 2xxxxxxxxxxxxxxxxxxxxxxx", "with": "Unit row number 3xxxxxxxxxxxxxxxxxxxxxxx", "weighed": ["Unit row number 4xxxxxxxxxxxxxxxxxxxxxxx"]}})";
}

void BM_ReadLargestArmyFile(benchmark::State& state) {
  const std::string text = LargestArmy();
  // The text is read once before timing starts. A refused file ends the benchmark with the
  // reader's error, so a failing read is never timed.
  if (!hostmuster::lists::ReadArmyFile(text).army) {
    state.SkipWithError(hostmuster::lists::ReadArmyFile(text).error.c_str());
    return;
  }
  for (auto _ : state) {
    // DoNotOptimize holds the whole ArmyRead, so every iteration does the full read.
    benchmark::DoNotOptimize(hostmuster::lists::ReadArmyFile(text));
  }
  // The throughput figure is iterations times the length of the text, in bytes per second.
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadLargestArmyFile);

}  // namespace
