// A press's collection and kept rows as the page's scripts hold them:
// {owned: [{row, count}], kept: [{row, count}]}, both ways, for the page's
// module and the statistics worker's.
#pragma once

#include <emscripten/val.h>

#include "generator/constraints.h"

namespace hostmuster::web {

// [{row, count}] in ascending row order.
inline emscripten::val CountsValue(const generator::RowCounts& counts) {
  emscripten::val array = emscripten::val::array();
  for (const generator::RowCount& entry : counts.Entries()) {
    emscripten::val item = emscripten::val::object();
    item.set("row", entry.row);
    item.set("count", entry.count);
    array.call<void>("push", item);
  }
  return array;
}

inline emscripten::val ConstraintsValue(
    const generator::Constraints& constraints) {
  emscripten::val value = emscripten::val::object();
  value.set("owned", CountsValue(constraints.owned));
  value.set("kept", CountsValue(constraints.kept));
  return value;
}

// Row counts from a script, [{row, count}]; entries that are not whole
// numbers are left out, and the run's own checks refuse rows and counts
// out of range with one line.
inline generator::RowCounts RowCountsOf(const emscripten::val& entries) {
  generator::RowCounts counts;
  if (!entries.isArray()) return counts;
  const int length = entries["length"].as<int>();
  for (int i = 0; i < length; ++i) {
    const emscripten::val entry = entries[i];
    if (!entry["row"].isNumber() || !entry["count"].isNumber()) continue;
    const double row = entry["row"].as<double>();
    const double count = entry["count"].as<double>();
    if (row != static_cast<double>(static_cast<int>(row)) ||
        !(count >= -1e6 && count <= 1e6) ||
        count != static_cast<double>(static_cast<int>(count))) {
      continue;
    }
    counts.Set(static_cast<int>(row), static_cast<int>(count));
  }
  return counts;
}

// {owned, kept} from a script; null or undefined (or anything without
// those arrays) reads as no constraints.
inline generator::Constraints ConstraintsOf(const emscripten::val& value) {
  if (value.isNull() || value.isUndefined()) return {};
  return {RowCountsOf(value["owned"]), RowCountsOf(value["kept"])};
}

}  // namespace hostmuster::web
