// A press's collection and kept rows as the page's scripts hold them:
// {owned: [{row, count}], kept: [{row, count}]}, and the player's whole
// collection, both ways, for the page's modules and the statistics
// worker's.
#pragma once

#include <emscripten/val.h>

#include <optional>

#include "catalogue/armies.h"
#include "generator/constraints.h"
#include "lists/collection_file.h"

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

// A whole number from a script, within what an int holds with room to
// spare; none for anything else (NaN, fractions, other types). Whether it
// is a count that may stand is for the window and the run to say.
inline std::optional<int> WholeNumberOf(const emscripten::val& value) {
  if (!value.isNumber()) return std::nullopt;
  const double number = value.as<double>();
  if (!(number >= -1e6 && number <= 1e6) ||
      number != static_cast<double>(static_cast<int>(number))) {
    return std::nullopt;
  }
  return static_cast<int>(number);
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
    const std::optional<int> row = WholeNumberOf(entry["row"]);
    const std::optional<int> count = WholeNumberOf(entry["count"]);
    if (row && count) counts.Set(*row, *count);
  }
  return counts;
}

// {owned, kept} from a script; null or undefined (or anything without
// those arrays) reads as no constraints.
inline generator::Constraints ConstraintsOf(const emscripten::val& value) {
  if (value.isNull() || value.isUndefined()) return {};
  return {RowCountsOf(value["owned"]), RowCountsOf(value["kept"])};
}

// A whole collection as the page's scripts pass it between its modules:
// [[{row, count}], ...] indexed by army, entry 0 empty.
inline emscripten::val CollectionValue(const lists::Collection& collection) {
  emscripten::val armies = emscripten::val::array();
  for (const generator::RowCounts& owned : collection.owned) {
    armies.call<void>("push", CountsValue(owned));
  }
  return armies;
}

inline lists::Collection CollectionOf(const emscripten::val& armies) {
  lists::Collection collection;
  if (!armies.isArray()) return collection;
  const int length = armies["length"].as<int>();
  for (int army = 1; army < length && army <= catalogue::kArmyCount; ++army) {
    collection.owned[army] = RowCountsOf(armies[army]);
  }
  return collection;
}

}  // namespace hostmuster::web
