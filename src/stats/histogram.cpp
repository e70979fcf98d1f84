/*
 * Keeps one count per value from the lowest to the highest value added, with first_ as the value
 * of slot 0. Add widens the vector at whichever end a new value falls outside, and the readers
 * index slots by their offset from first_.
 */
#include "stats/histogram.h"

namespace hostmuster::stats {

void Histogram::Add(int64_t value, uint64_t times) {
  // Zero times is dropped before any slot is opened, so it leaves an empty histogram empty and its
  // range unchanged.
  if (times == 0) return;
  if (counts_.empty()) {
    first_ = value;
    counts_.assign(1, 0);
  } else if (value < first_) {
    // A value below the range shifts every slot: with first_ 5 and slots for 5 to 7, Add(2)
    // inserts three zeros in front and first_ becomes 2, so old counts keep their values.
    counts_.insert(counts_.begin(), static_cast<std::size_t>(first_ - value),
                   0);
    first_ = value;
  } else if (value > Highest()) {
    counts_.resize(static_cast<std::size_t>(value - first_) + 1, 0);
  }
  counts_[static_cast<std::size_t>(value - first_)] += times;
}

void Histogram::Merge(const Histogram& other) {
  for (std::size_t i = 0; i < other.counts_.size(); ++i) {
    Add(other.first_ + static_cast<int64_t>(i), other.counts_[i]);
  }
}

uint64_t Histogram::Count(int64_t value) const {
  if (counts_.empty() || value < first_ || value > Highest()) return 0;
  return counts_[static_cast<std::size_t>(value - first_)];
}

uint64_t Histogram::Total() const {
  uint64_t total = 0;
  for (uint64_t count : counts_) total += count;
  return total;
}

int64_t Histogram::Sum() const {
  int64_t sum = 0;
  for (std::size_t i = 0; i < counts_.size(); ++i) {
    sum +=
        (first_ + static_cast<int64_t>(i)) * static_cast<int64_t>(counts_[i]);
  }
  return sum;
}

}  // namespace hostmuster::stats
