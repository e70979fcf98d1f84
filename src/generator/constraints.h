// The player's collection and kept rows as a press reads them, and the
// requests that can never pass, refused before anything is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/army.h"
#include "catalogue/records.h"
#include "generator/row_counts.h"

namespace hostmuster::generator {

inline constexpr int kMostOwned = 999;
inline constexpr int kFewestKept = 1;
inline constexpr int kMostKept = 999;
// Whether `count` may stand as an owned count. Editors ask this, and
// readers name the bounds above in their messages.
constexpr bool IsOwnedCount(int64_t count) {
  return count >= 0 && count <= kMostOwned;
}
// With a collection or kept rows, a press gives up after this many
// attempts that fail the minimum check; without them there is no limit.
inline constexpr int kMostAttempts = 10000;

// How many of `row` every attempt of `army` starts with: 0 or 1.
inline int ForcedCount(const catalogue::Army& army, int row) {
  return row >= 0 && row < catalogue::kRowCount &&
         (army.forced_rows >> row & 1u);
}
// The same of built-in army `army` (1 to 13).
inline int ForcedCount(int army, int row) {
  return ForcedCount(catalogue::BuiltInArmy(army), row);
}

// The two inputs of a press beside the window's controls, for the army
// drawn. Both empty by default, and then the press is what it always was.
struct Constraints {
  // The player's collection: how many of each unit row the player owns,
  // 0 to 999. A row without a count has no limit.
  RowCounts owned;
  // Unit rows kept at a count, 1 to 999: every attempt starts with them,
  // after the general and the forced rows, and draws no more of them.
  RowCounts kept;

  bool empty() const { return owned.empty() && kept.empty(); }
  bool operator==(const Constraints&) const = default;
};

// One line naming what is wrong, and the row it is about (0 when none).
struct ConstraintProblem {
  int row = 0;
  std::string line;
};

// The first owned count of `army` that is not on a unit row or lies
// outside 0 to 999; nothing when all are sound. The overloads taking a
// number read built-in army 1 to 13, and refuse any other number.
std::optional<ConstraintProblem> CheckOwned(const catalogue::Army& army,
                                            const RowCounts& owned);
std::optional<ConstraintProblem> CheckOwned(int army, const RowCounts& owned);
// The first kept count of `army` that is not on a unit row or lies outside
// 1 to 999; nothing when all are sound.
std::optional<ConstraintProblem> CheckKept(const catalogue::Army& army,
                                           const RowCounts& kept);
std::optional<ConstraintProblem> CheckKept(int army, const RowCounts& kept);

// What a press asks for, settled as its first attempt will settle it.
struct PressSettings {
  // Null for no army, which every check refuses.
  const catalogue::Army* army = &catalogue::BuiltInArmy(1);
  double target = 1000;
  bool use_max = false;
  int32_t max_factor = 0;  // only while use_max
  bool use_min = false;
  double min_factor = 0;  // only while use_min
};

// The first reason why a press with `settings` and `constraints` can never
// pass, in a fixed order (counts out of range, Use Min against the
// collection, forced rows owned 0, each kept row in row order, then
// whether the minimums can fit below the target from the start of every
// attempt); nothing when it can.
std::optional<ConstraintProblem> CheckPress(const PressSettings& settings,
                                            const Constraints& constraints);

// What left a fill loop nothing more to take.
enum class RanOutCause {
  kCollection,         // a row could take but for its owned count
  kKeptRows,           // only the kept rows and the rows' own rules
  kKeptRowsAndUseMax,  // the kept rows, with Use Max holding the rest
  kArmyRows,           // a player's army's own rows and rules
};
// The line of a press whose fill loop found nothing more to take at
// `total` points of `target` (the target as the run settled it).
std::string RanOutLine(RanOutCause cause, int32_t total, double target);
// The line of a press that gave up after kMostAttempts attempts, naming
// the row that fell short of its minimum in `misses` of them.
std::string GaveUpLine(const PressSettings& settings, int row, int misses);


}  // namespace hostmuster::generator
