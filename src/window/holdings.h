// The player's collection and kept rows: what every press of the player's
// window reads besides its controls, held apart from the constraints any
// one list was drawn with.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/armies.h"
#include "catalogue/army.h"
#include "generator/constraints.h"

namespace hostmuster::window {

// A plain value: copy it freely. Counts are kept as given and checked at
// the press, which refuses one out of range with one line.
class Holdings {
 public:
  // Every army's collection, indexed by army; entry 0 is no army and stays
  // empty. The shape of a collection file's counts.
  using Collections =
      std::array<generator::RowCounts, catalogue::kArmyCount + 1>;

  // The collection of `army` (1 to 13, or a player's army after them in
  // the selector): the owned count of each unit row, or none for no limit.
  // Other armies are ignored.
  void SetCollection(int army, generator::RowCounts owned);
  // Empty for an army without a collection, or out of range.
  const generator::RowCounts& Collection(int army) const;
  // The whole collection, every army's at once.
  const Collections& AllCollections() const { return collections_; }
  void SetAllCollections(const Collections& collections);

  // Rows of `army` kept at a count (1 to 999) by the next presses of that
  // army: each attempt starts with them.
  void SetKept(int army, generator::RowCounts kept);
  // Keeps `row` of `army` at `count`; rows kept for another army are
  // dropped first, as they would be at that army's next press.
  void Keep(int army, int row, int count);
  // Stops keeping `row`; the other kept rows stay.
  void StopKeeping(int row);
  void ClearKept();
  const generator::RowCounts& Kept() const { return kept_; }
  // Whether `row` is kept for presses of `army`.
  bool IsKept(int army, int row) const;
  // The army the kept rows belong to, 0 while none are kept.
  int KeptArmy() const { return kept_army_; }

  // Forgets a player's army that leaves the selector: its collection goes
  // and the armies after it move up one; kept rows of it or after it go.
  void ForgetArmy(int army);

  // What a press of `army` reads: its collection, and the kept rows when
  // they are that army's.
  generator::Constraints For(int army) const;

  bool operator==(const Holdings&) const = default;

 private:
  // Indexed by army; entry 0 stays empty.
  Collections collections_;
  // The players' armies' collections, by their place in the selector after
  // the thirteen (entry 0 is army 14); a vector rather than a map, which
  // would cost the page's first list some kilobytes.
  std::vector<generator::RowCounts> players_collections_;
  generator::RowCounts kept_;
  // 0 exactly while no row is kept.
  int kept_army_ = 0;
};

// The cap a press with `constraints` puts on unit row `row`: its kept
// count, else its owned count; none for a row without either.
std::optional<int> CapOf(const generator::Constraints& constraints, int row);

// The status line of a press with `constraints`, the same in every view:
// "2 rows kept · collection caps 7 rows", "1 row kept", "Collection caps
// 3 rows", or "" when there are none.
std::string StatusLine(const generator::Constraints& constraints);

// Each row of `counts` by its name in `army`, comma-separated: "Trolls 2,
// Black Orcs 1". The overloads taking a number read built-in army 1 to 13
// and give "" for another number.
std::string NamedCounts(const catalogue::Army& army,
                        const generator::RowCounts& counts);
std::string NamedCounts(int army, const generator::RowCounts& counts);

// Which rows the status line counts, by name, for a press of `army`:
// "Kept: Trolls 2, Black Orcs 1." and, on a line of its own, "Owned:
// Goblins 20, Trolls 3."; "" when there are none.
std::string StatusRows(const catalogue::Army& army,
                       const generator::Constraints& constraints);
std::string StatusRows(int army, const generator::Constraints& constraints);

}  // namespace hostmuster::window
