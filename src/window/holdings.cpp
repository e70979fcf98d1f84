/*
 * Stores each army's collection and the kept rows of one army, and turns them into the Constraints
 * a press reads and its status texts. Built-in armies index a fixed array whose empty entry 0
 * answers for any army without a collection. Players' armies sit in a vector, by their place after
 * the built-in ones.
 */
#include "window/holdings.h"

#include <bit>
#include <utility>

namespace hostmuster::window {

namespace {

bool InRange(int army) { return army >= 1 && army <= catalogue::kArmyCount; }

std::string Rows(int count) {
  return std::to_string(count) + (count == 1 ? " row" : " rows");
}

}  // namespace

void Holdings::SetCollection(int army, generator::RowCounts owned) {
  if (InRange(army)) {
    collections_[army] = std::move(owned);
  } else if (army > catalogue::kArmyCount) {
    // The first army after the built-in ones goes to entry 0. An empty collection past the
    // vector's end is dropped rather than growing the vector, since a missing entry already reads
    // as empty.
    const std::size_t at = army - catalogue::kArmyCount - 1;
    if (at >= players_collections_.size()) {
      if (owned.empty()) return;
      players_collections_.resize(at + 1);
    }
    players_collections_[at] = std::move(owned);
  }
}

const generator::RowCounts& Holdings::Collection(int army) const {
  if (InRange(army)) return collections_[army];
  // `at` wraps for armies at or below the built-in count, but the condition tests the army first.
  // Any other army gets entry 0, which is never filled.
  const std::size_t at = army - catalogue::kArmyCount - 1;
  return army > catalogue::kArmyCount && at < players_collections_.size()
             ? players_collections_[at]
             : collections_[0];
}

void Holdings::ForgetArmy(int army) {
  const std::size_t at = army - catalogue::kArmyCount - 1;
  if (army > catalogue::kArmyCount && at < players_collections_.size()) {
    players_collections_.erase(players_collections_.begin() +
                               static_cast<std::ptrdiff_t>(at));
  }
  // Later armies now answer to a number one lower, so rows kept for this army or any after it
  // would name the wrong army.
  if (kept_army_ >= army) ClearKept();
}

void Holdings::SetAllCollections(const Collections& collections) {
  collections_ = collections;
  // Entry 0 is Collection's empty fallback, so whatever the caller put there is discarded.
  collections_[0].Clear();
}

void Holdings::SetKept(int army, generator::RowCounts kept) {
  kept_army_ = kept.empty() ? 0 : army;
  kept_ = std::move(kept);
}

void Holdings::Keep(int army, int row, int count) {
  if (kept_army_ != army) kept_.Clear();
  if (kept_.Set(row, count)) kept_army_ = army;
  // Whatever Set did, this keeps kept_army_ at 0 exactly while no row is kept.
  if (kept_.empty()) kept_army_ = 0;
}

void Holdings::StopKeeping(int row) {
  kept_.Erase(row);
  if (kept_.empty()) kept_army_ = 0;
}

void Holdings::ClearKept() {
  kept_.Clear();
  kept_army_ = 0;
}

bool Holdings::IsKept(int army, int row) const {
  return kept_army_ != 0 && kept_army_ == army && kept_.Has(row);
}

generator::Constraints Holdings::For(int army) const {
  generator::Constraints constraints{Collection(army), {}};
  if (kept_army_ == army) constraints.kept = kept_;
  return constraints;
}

std::optional<int> CapOf(const generator::Constraints& constraints, int row) {
  // A kept count wins over an owned one: a row kept at 2 and owned 5 is capped at 2.
  return constraints.kept.Has(row) ? constraints.kept.Get(row)
                                   : constraints.owned.Get(row);
}

std::string StatusLine(const generator::Constraints& constraints) {
  // Each row is one bit of rows(), so popcount gives the row count; with 2 kept and 7 capped, both
  // parts are joined.
  const int kept = std::popcount(constraints.kept.rows());
  const int capped = std::popcount(constraints.owned.rows());
  if (kept > 0 && capped > 0) {
    return Rows(kept) + " kept \xC2\xB7 collection caps " + Rows(capped);
  }
  if (kept > 0) return Rows(kept) + " kept";
  if (capped > 0) return "Collection caps " + Rows(capped);
  return {};
}

std::string NamedCounts(const catalogue::Army& army,
                        const generator::RowCounts& counts) {
  std::string text;
  for (const generator::RowCount& entry : counts.Entries()) {
    if (!text.empty()) text += ", ";
    text += std::string(army.Row(entry.row).Name) + " " +
            std::to_string(entry.count);
  }
  return text;
}

std::string NamedCounts(int army, const generator::RowCounts& counts) {
  if (!InRange(army)) return {};
  return NamedCounts(catalogue::BuiltInArmy(army), counts);
}

std::string StatusRows(int army, const generator::Constraints& constraints) {
  if (!InRange(army)) return {};
  return StatusRows(catalogue::BuiltInArmy(army), constraints);
}

std::string StatusRows(const catalogue::Army& army,
                       const generator::Constraints& constraints) {
  std::string text;
  if (!constraints.kept.empty()) {
    text += "Kept: " + NamedCounts(army, constraints.kept) + ".";
  }
  if (!constraints.owned.empty()) {
    if (!text.empty()) text += "\n";
    text += "Owned: " + NamedCounts(army, constraints.owned) + ".";
  }
  return text;
}

}  // namespace hostmuster::window
