/*
 * Folds each drawn list into whole-number counts and two histograms, and joins tallies counted
 * apart. Add reads the list's rows, marks each magic item, honour title and bloodline at most once
 * per list through the Count helpers, then updates totals, the margin past the target and
 * attempts. lists_ rises last, so the zero checks in Add and TargetValue pick out the first list.
 * AddGaveUp and Merge keep the army and target of the first list counted.
 */
#include "stats/tally.h"

#include <algorithm>
#include <cmath>

#include "generator/numbers.h"

namespace hostmuster::stats {

namespace cat = catalogue;

namespace {

template <typename Table>
std::size_t IndexOfName(const Table& table, std::string_view name) {
  // Index 0 is skipped, and a name found nowhere else returns 0, so callers treat entry 0 as the
  // slot for no match.
  for (std::size_t i = 1; i < table.size(); ++i) {
    if (table[i] == name) return i;
  }
  return 0;
}

template <std::size_t N>
void AddEach(std::array<uint64_t, N>& into,
             const std::array<uint64_t, N>& from) {
  for (std::size_t i = 0; i < N; ++i) into[i] += from[i];
}

}  // namespace

void Tally::Add(const generator::RunState& state,
                std::string_view target_text) {
  army_ = state.Drawn;
  const int end = army_->end_row;
  for (int row = 0; row < end; ++row) {
    const int count = state.Picked[row].Count;
    // Negative counts add nothing: counts 3, -1 and 2 over three lists give a sum of 5, held in 2
    // lists.
    row_count_sum_[row] += static_cast<uint64_t>(std::max(count, 0));
    if (count > 0) ++row_held_[row];
  }
  CountMagic(state);
  CountTitles(state);
  if (army_->bloodline_row >= 0) CountBloodline(state);

  // On the first list lists_ is still 0, so low and high start from its total rather than from
  // their initial zero.
  total_low_ = lists_ == 0 ? state.Total : std::min(total_low_, state.Total);
  total_high_ = lists_ == 0 ? state.Total : std::max(total_high_, state.Total);
  total_sum_ += state.Total;
  // Rounded down: a total of 2000 against a target of 2000.5 gives floor(-0.5) = -1.
  const double past = std::floor(state.Total - TargetValue(target_text));
  past_target_.Add(static_cast<int64_t>(past));
  attempts_.Add(state.Attempts);
  ++lists_;
}

void Tally::CountMagic(const generator::RunState& state) {
  std::array<bool, cat::kMagicItems.size()> seen{};
  for (int i = 0; i < state.MagicCount; ++i) {
    // Flags rather than counts, so an item picked twice in one list is counted once.
    for (std::size_t item = 1; item < seen.size(); ++item) {
      if (cat::kMagicItems[item].Name == state.MagicPicks[i]) seen[item] = true;
    }
  }
  for (std::size_t item = 1; item < seen.size(); ++item) {
    if (seen[item]) ++item_held_[item];
  }
}

void Tally::CountTitles(const generator::RunState& state) {
  std::array<bool, cat::kHonourTitles.size()> seen{};
  for (int i = 1; i <= state.HonourCount; ++i) {
    seen[IndexOfName(cat::kHonourTitles, state.HonourLines[i].Title)] = true;
  }
  for (std::size_t t = 1; t < seen.size(); ++t) {
    if (seen[t]) ++title_held_[t];
  }
}

void Tally::CountBloodline(const generator::RunState& state) {
  for (std::size_t b = 0; b < cat::kBloodlines.size(); ++b) {
    if (cat::kBloodlines[b].Name == state.BloodlineRow.Name) {
      ++bloodline_held_[b];
    }
  }
}

void Tally::AddGaveUp(const catalogue::Army& army,
                      std::string_view target_text) {
  ++gave_up_;
  // A list's own army and target win: they are read again at each Add.
  if (lists_ > 0) return;
  army_ = &army;
  target_text_ = target_text;
}

// Every press of one series leaves the same target text, so it is read
// once rather than once a list.
double Tally::TargetValue(std::string_view target_text) {
  // The first list always rereads, so a cached value left from AddGaveUp's text is never used;
  // text that does not read gives 0.
  if (lists_ == 0 || target_text != target_text_) {
    target_text_ = target_text;
    target_ = generator::ReadNumber(target_text).value_or(0.0);
  }
  return target_;
}

void Tally::Merge(const Tally& other) {
  gave_up_ += other.gave_up_;
  // A tally without lists brings only its give-ups, and its army and target only when this one has
  // none.
  if (other.lists_ == 0) {
    if (army_ == nullptr) {
      army_ = other.army_;
      target_text_ = other.target_text_;
    }
    return;
  }
  if (lists_ == 0) {
    // gave_up_ already includes other's give-ups, and copying other would overwrite it, so the sum
    // is saved and restored.
    const uint64_t gave_up = gave_up_;
    *this = other;
    gave_up_ = gave_up;
    return;
  }
  AddEach(row_count_sum_, other.row_count_sum_);
  AddEach(row_held_, other.row_held_);
  AddEach(item_held_, other.item_held_);
  AddEach(title_held_, other.title_held_);
  AddEach(bloodline_held_, other.bloodline_held_);
  total_sum_ += other.total_sum_;
  total_low_ = std::min(total_low_, other.total_low_);
  total_high_ = std::max(total_high_, other.total_high_);
  past_target_.Merge(other.past_target_);
  attempts_.Merge(other.attempts_);
  lists_ += other.lists_;
}

}  // namespace hostmuster::stats
