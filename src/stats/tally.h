// Counts over many drawn lists of one army and one set of inputs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/armies.h"
#include "catalogue/army.h"
#include "catalogue/magic_items.h"
#include "generator/run_state.h"
#include "stats/histogram.h"

namespace hostmuster::stats {

// Tallies lists as they come, in fixed arrays and two histograms whose size
// follows the spread of totals and attempts, so memory stays flat however
// many lists are added and no list is kept. Every count is a whole number,
// so tallies merged in any order give the same result. Copyable.
class Tally {
 public:
  // Adds the last list drawn into `state`. `target_text` is the target as
  // the run left it (a run rewrites a target it cannot use).
  void Add(const generator::RunState& state, std::string_view target_text);
  // Adds every list counted by `other`, which must come from the same
  // inputs.
  void Merge(const Tally& other);

  // Counts a press that gave up after its attempts, drawing no list.
  // `army` and `target_text` are those of the press, so that a series
  // every press of which gives up still names what it drew for.
  void AddGaveUp(const catalogue::Army& army, std::string_view target_text);

  // Lists drawn; the presses that gave up are not among them.
  uint64_t Lists() const { return lists_; }
  uint64_t GaveUp() const { return gave_up_; }
  // Every press counted: the lists and the presses that gave up.
  uint64_t Presses() const { return lists_ + gave_up_; }
  // The army drawn, null before any press. A player's army is held by the
  // series' inputs, which must outlive the tally's readers.
  const catalogue::Army* Army() const { return army_; }
  // The target text the lists were drawn against.
  const std::string& Target() const { return target_text_; }

  // Lists that hold unit row `row` at least once, and the sum of its
  // counts over all lists.
  uint64_t RowHeld(int row) const { return row_held_[row]; }
  uint64_t RowCountSum(int row) const { return row_count_sum_[row]; }
  // Lists holding magic item `item` (index into the magic item table).
  uint64_t ItemHeld(std::size_t item) const { return item_held_[item]; }
  // Lists holding honour title `title` (index into the title table) at
  // least once.
  uint64_t TitleHeld(std::size_t title) const { return title_held_[title]; }
  // Lists that ended with bloodline `b`; entry 0 counts the lists that drew
  // none.
  uint64_t BloodlineHeld(std::size_t b) const { return bloodline_held_[b]; }

  int64_t TotalSum() const { return total_sum_; }
  int32_t TotalLowest() const { return total_low_; }
  int32_t TotalHighest() const { return total_high_; }
  // Points by which each total passed the target, rounded down to whole
  // points (a Lizardmen trade can leave a total at or below it).
  const Histogram& PastTarget() const { return past_target_; }
  // Attempts each press took (more than one only when Use Min throws
  // lists away).
  const Histogram& Attempts() const { return attempts_; }

  bool operator==(const Tally&) const = default;

 private:
  void CountMagic(const generator::RunState& state);
  void CountTitles(const generator::RunState& state);
  void CountBloodline(const generator::RunState& state);
  double TargetValue(std::string_view target_text);

  uint64_t lists_ = 0;
  uint64_t gave_up_ = 0;
  const catalogue::Army* army_ = nullptr;
  std::string target_text_;
  double target_ = 0;
  std::array<uint64_t, catalogue::kRowCount> row_count_sum_{};
  std::array<uint64_t, catalogue::kRowCount> row_held_{};
  std::array<uint64_t, catalogue::kMagicItems.size()> item_held_{};
  std::array<uint64_t, catalogue::kHonourTitles.size()> title_held_{};
  std::array<uint64_t, catalogue::kBloodlines.size()> bloodline_held_{};
  int64_t total_sum_ = 0;
  int32_t total_low_ = 0;
  int32_t total_high_ = 0;
  Histogram past_target_;
  Histogram attempts_;
};

}  // namespace hostmuster::stats
