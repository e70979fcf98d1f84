/*
 * Keeps a bitmask of the rows that have a count beside a fixed array of counts. Erase clears only
 * the bit, so Entries and == read a count only where its bit is set.
 */
#include "generator/row_counts.h"

namespace hostmuster::generator {

namespace cat = catalogue;

static_assert(cat::kRowCount <= 32, "one bit a row");

bool RowCounts::Set(int row, int count) {
  if (row < 0 || row >= cat::kRowCount) return false;
  rows_ |= 1u << row;
  counts_[row] = count;
  return true;
}

void RowCounts::Erase(int row) {
  if (row >= 0 && row < cat::kRowCount) rows_ &= ~(1u << row);
}

std::vector<RowCount> RowCounts::Entries() const {
  std::vector<RowCount> entries;
  for (int row = 0; row < cat::kRowCount; ++row) {
    if (Has(row)) entries.push_back({row, counts_[row]});
  }
  return entries;
}

// Counts left behind by Erase may differ between two objects and are not compared.
bool RowCounts::operator==(const RowCounts& other) const {
  if (rows_ != other.rows_) return false;
  for (int row = 0; row < cat::kRowCount; ++row) {
    if (Has(row) && counts_[row] != other.counts_[row]) return false;
  }
  return true;
}

}  // namespace hostmuster::generator
