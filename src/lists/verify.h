// Verification: a list is genuine when its seed and inputs draw it again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lists/secure_hash.h"

namespace hostmuster::lists {

struct ListFile;

// Why a list file's seed and inputs draw no list at all.
enum class NoList {
  kNone,     // they draw one, and `path` names where it differs
  kRefused,  // the press is refused before drawing
  kGaveUp,   // the press gives up after its most attempts
  // Drawn together, and the chain from the game to the seed and inputs
  // fails at the link `in_file` names; nothing is drawn.
  kChainBroken,
};

// The first field of a list file that its seed does not draw, with both
// values as text ready to show; or, when the file's inputs draw no list,
// why not (`no_list`, with the press's line in `in_file`).
struct Difference {
  std::string path;       // "units[5].count", "total", "honours", "inputs"
  std::string in_file;    // shown as the file has it: 6, "Trolls", 2 entries
  std::string drawn;      // shown as the seed draws it; empty for "inputs"
  std::string unit_name;  // the unit's name when the path is inside units[i]
  uint64_t seed = 0;
  NoList no_list = NoList::kNone;

  // For a terminal, naming the field: "units[5].count (Trolls) is 6, but
  // seed 5 draws 5"; "refused before drawing: ..." or "seed 5 draws no
  // list: Gave up after ..." when the inputs draw no list.
  std::string Line() const;
  // For a player, naming what the list shows: "Trolls: the file says 6,
  // seed 5 draws 5"; without a unit, the path stands in for the name. No
  // list drawn reads as Line() does.
  std::string ForPlayer() const;

  bool operator==(const Difference&) const = default;
};

// Draws the list again on a fresh window from its seed and inputs (the
// collection and kept rows too), and compares the result fields in file
// order. Nothing when the list is what its seed draws; otherwise the first
// difference, or why no list is drawn. A list that ran out of the
// collection is drawn as such, and verifies. A list drawn together is
// first checked link by link: the commitment is the hash of the game and
// a, the seed is the one the game, commitment, a and b make for its
// player, and its inputs are that player's in the game. Program name and
// version are not compared. Hashes with the system's SHA-256: not in the
// page's build.
std::optional<Difference> Verify(const ListFile& list);

// The digests a list drawn together is checked with: SHA-256 of each byte
// string ChainBytes gives, in its order.
struct ChainDigests {
  Digest commitment{};
  Digest seed{};
};
// What checking `list`'s chain hashes: the bytes of its commitment and of
// its seed; nothing for a list not drawn together. The page hashes them
// with Web Crypto and verifies with the digests.
std::vector<std::string> ChainBytes(const ListFile& list);
// Verify with the chain's digests already made; `digests` is read only
// for a list drawn together.
std::optional<Difference> Verify(const ListFile& list,
                                 const ChainDigests& digests);

}  // namespace hostmuster::lists
