/*
 * Writes a list's collection and kept-row counts into its inputs: SetConstraints adds "own" and
 * "keep" only when each set has entries, and RowCountsJson turns each entry into an object of row
 * number, row name and count.
 */
#include "lists/list_file_counts.h"

#include <nlohmann/json.hpp>

#include "lists/list_file.h"

namespace hostmuster::lists {

namespace {

using Json = nlohmann::ordered_json;

Json RowCountsJson(const catalogue::Army& army,
                   const generator::RowCounts& counts) {
  Json rows = Json::array();
  for (const generator::RowCount& entry : counts.Entries()) {
    Json row;
    row["row"] = entry.row;
    // UnitRowName gives "row N" for a row the army lacks, so this step always yields a name.
    row["name"] = UnitRowName(army, entry.row);
    row["count"] = entry.count;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

void SetConstraints(Json& inputs, const catalogue::Army& army,
                    const generator::Constraints& constraints) {
  if (!constraints.owned.empty()) {
    inputs["own"] = RowCountsJson(army, constraints.owned);
  }
  if (!constraints.kept.empty()) {
    inputs["keep"] = RowCountsJson(army, constraints.kept);
  }
}

}  // namespace hostmuster::lists
