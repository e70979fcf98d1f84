// A summary of many generated lists of one army.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include "catalogue/magic_items.h"
#include "catalogue/records.h"
#include "generator/run_state.h"

namespace hostmuster::cli {

// Tallies runs as they come, in fixed arrays, so a million runs cost no
// allocation per run.
class StatsCollector {
 public:
  // Adds the window's last run.
  void Add(const generator::RunState& state);

  void PrintText(std::ostream& out) const;
  void PrintJson(std::ostream& out) const;

 private:
  uint64_t lists_ = 0;
  int army_ = 0;
  std::array<uint64_t, catalogue::kRowCount> row_count_sum_{};
  std::array<uint64_t, catalogue::kRowCount> row_held_{};
  std::array<uint64_t, catalogue::kMagicItems.size()> item_held_{};
  std::array<uint64_t, catalogue::kHonourTitles.size()> title_held_{};
  std::array<uint64_t, catalogue::kBloodlines.size()> bloodline_held_{};
  int64_t total_sum_ = 0;
  int32_t total_low_ = 0;
  int32_t total_high_ = 0;
  uint64_t attempts_sum_ = 0;
};

}  // namespace hostmuster::cli
