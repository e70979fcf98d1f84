// The player's collection as a file: how many of each unit row the player
// owns, army by army, in a small JSON format that other programs may write.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/army.h"
#include "catalogue/records.h"
#include "generator/constraints.h"

namespace hostmuster::window {
class Selection;
}

namespace hostmuster::lists {

inline constexpr std::string_view kCollectionFormatName =
    "hostmuster-collection";
inline constexpr int kCollectionFormatVersion = 1;
// Larger files are refused before they are parsed. A count for every unit
// row of every army takes under 5 KiB, so this leaves room for any layout.
inline constexpr std::size_t kMaxCollectionFileBytes = 1024 * 1024;

// What the player owns of every army. A plain value of about 1.5 KiB.
struct Collection {
  // The owned counts of army a (1 to 13) at index a, as
  // window::Selection::SetCollection takes them; index 0 is no army and
  // stays empty. A row without a count has no limit.
  std::array<generator::RowCounts, catalogue::kArmyCount + 1> owned;
  // What the player owns of their own armies, by army name and row name,
  // under a key of its own that older readers pass over. A player's army
  // may share a built-in army's name: the two are kept apart. The rows are
  // read against the army when it is drawn.
  std::map<std::string, std::map<std::string, int>, std::less<>> players;

  bool operator==(const Collection&) const = default;
};

// What `collection` holds for the player's own army `army`, read against
// its unit rows by their names; a name that is no unit row of it is passed
// over here and kept in the collection (the army may be another edition
// of one that had the row).
generator::RowCounts PlayersOwned(const Collection& collection,
                                  const catalogue::Army& army);
// Sets on `window` the collection of each player's army it lists, as
// `collection` holds it by the army's name: after the collection or the
// listed armies change.
void ShowPlayersCollections(const Collection& collection,
                            window::Selection& window);

// Makes `owned` what `collection` holds for the player's own army `army`:
// its unit rows' counts are replaced, any other name is left as it was,
// and an army left with no count at all leaves nothing behind.
void SetPlayersOwned(Collection& collection, const catalogue::Army& army,
                     const generator::RowCounts& owned);

// A collection file's bytes read strictly: the collection, or the reason
// the file is unreadable as one line ("truncated", "unknown army ..."),
// for the caller to print after the file's name. Every count read lies on
// a unit row of its army and runs from 0 to 999, so it passes
// generator::CheckOwned.
struct CollectionRead {
  std::optional<Collection> collection;
  std::string error;  // empty when `collection` is set
};
CollectionRead ReadCollectionFile(std::string_view bytes);

// The collection as the bytes of a collection file, ending in a newline:
// the armies in catalogue order, each army's rows in row order, indented
// with one row a line for a reader to edit. Armies without counts are left
// out. Counts are written as they
// are, so a count that generator::CheckOwned refuses makes a file that
// ReadCollectionFile refuses too, naming it, rather than one that quietly
// means something else.
std::string WriteCollectionFile(const Collection& collection);

#ifndef __EMSCRIPTEN__
// The collection file at `path`, read under the rules of list files: only
// a regular file, and no more of it than kMaxCollectionFileBytes + 1. The
// page has no file system: it reads the bytes it is given.
CollectionRead ReadCollectionFileAt(const std::string& path);
#endif

}  // namespace hostmuster::lists
