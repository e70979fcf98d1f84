// Counts given for some rows of one army: an owned count, a kept count.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "catalogue/records.h"

namespace hostmuster::generator {

struct RowCount {
  int row;
  int count;
};

// Counts given for some rows of one army; a row without a count has none.
// A plain value of about a hundred bytes: copy it freely. The counts are
// kept as given, so that a check can name a count out of range instead of
// losing it.
class RowCounts {
 public:
  // Sets the count of `row`; a row outside 0 to kRowCount - 1 changes
  // nothing and returns false.
  bool Set(int row, int count);
  void Erase(int row);
  void Clear() { *this = {}; }
  std::optional<int> Get(int row) const {
    if (!Has(row)) return std::nullopt;
    return counts_[row];
  }
  bool Has(int row) const {
    return row >= 0 && row < catalogue::kRowCount && (rows_ >> row & 1u);
  }
  bool empty() const { return rows_ == 0; }
  // Bit r set while row r has a count.
  uint32_t rows() const { return rows_; }
  // The count of a row that has one (Has(row) must hold).
  int CountOf(int row) const { return counts_[row]; }
  // The rows with a count, in ascending row order.
  std::vector<RowCount> Entries() const;
  bool operator==(const RowCounts& other) const;

 private:
  // Bit r is set while row r has a count; counts_[r] means nothing
  // otherwise.
  uint32_t rows_ = 0;
  std::array<int32_t, catalogue::kRowCount> counts_{};
};

}  // namespace hostmuster::generator
