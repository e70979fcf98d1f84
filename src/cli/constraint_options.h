// The player's collection and kept rows as the command line gives them:
// --own FILE and --keep ROW=COUNT.
#pragma once

#include <string>
#include <vector>

#include "catalogue/army.h"
#include "generator/constraints.h"

namespace hostmuster::cli {

// One --keep word split into its row and count, before the army is known.
struct KeepWord {
  std::string text;  // as given, for messages
  std::string row;   // a row's name as listed, or its number
  int count = 0;     // 1 to generator::kMostKept
};

// Reads "ROW=COUNT": the row is everything before the last '=', the count
// whole digits. Returns the one line refusing it, or an empty string and
// fills `word`.
std::string ReadKeepWord(const std::string& text, KeepWord& word);

// The kept rows of `army` that `words` name. Throws UsageError for a row
// the army has no unit row for, or one named twice.
generator::RowCounts KeptRowsOf(const catalogue::Army& army,
                                const std::vector<KeepWord>& words);

// The owned counts of built-in army `army` (1 to 13), or of the player's
// army `army` when `players` is set, in the collection file at `path`.
// Throws UsageError when the file cannot be read as one, or names a row
// the player's army does not have.
generator::RowCounts OwnedCountsOf(int army, const catalogue::Army& players,
                                   const std::string& path);

}  // namespace hostmuster::cli
