// Counts of whole-number values, one slot per value seen between the lowest
// and the highest.
#pragma once

#include <cstdint>
#include <vector>

namespace hostmuster::stats {

// Grows only to the span of the values added, so its size follows the
// spread of the values, never how many were added. Copyable.
class Histogram {
 public:
  void Add(int64_t value) { Add(value, 1); }
  // Adds `times` occurrences of `value`.
  void Add(int64_t value, uint64_t times);
  // Adds every count of `other`, as if its values had been added here.
  void Merge(const Histogram& other);

  bool empty() const { return counts_.empty(); }
  uint64_t Count(int64_t value) const;
  // Lowest and highest value added; 0 while empty.
  int64_t Lowest() const { return first_; }
  int64_t Highest() const {
    return first_ + static_cast<int64_t>(counts_.size()) - 1;
  }
  uint64_t Total() const;
  // The sum of every value added, times its count.
  int64_t Sum() const;

  bool operator==(const Histogram&) const = default;

 private:
  int64_t first_ = 0;
  std::vector<uint64_t> counts_;
};

}  // namespace hostmuster::stats
