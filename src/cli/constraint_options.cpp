/*
 * Turns --keep words and an --own collection file into per-row counts for one army. ReadKeepWord
 * splits a ROW=COUNT word and checks only the count. KeptRowsOf later matches each word's row
 * against the army through FindUnitRow and refuses unknown or repeated rows. OwnedCountsOf reads
 * the collection file and takes a built-in army's counts by army number, or a player's army's
 * counts by its name. Faults come back as a message string from ReadKeepWord and as a thrown
 * UsageError from the others.
 */
#include "cli/constraint_options.h"

#include <cstdint>
#include <optional>

#include "catalogue/armies.h"
#include "catalogue/army_names.h"
#include "catalogue/unit_rows.h"
#include "cli/options.h"
#include "generator/numbers.h"
#include "lists/collection_file.h"
#include "lists/printable.h"

namespace hostmuster::cli {

namespace {

// Lists every unit row below the magic row as "number name", joined by ", ", for the fault
// messages.
std::string UnitRowNames(const catalogue::Army& army) {
  std::string names;
  for (int row = 1; row < army.magic_row; ++row) {
    if (!army.IsUnitRow(row)) continue;
    if (!names.empty()) names += ", ";
    names += std::to_string(row) + " " + std::string(army.Row(row).Name);
  }
  return names;
}

std::string RowName(const catalogue::Army& army, int row) {
  return std::string(army.Row(row).Name);
}

}  // namespace

std::string ReadKeepWord(const std::string& text, KeepWord& word) {
  // The last '=' splits the word, so a row name may hold '=' itself: "A=B=3" gives row "A=B" and
  // count 3. A leading '=' leaves no row name and is refused.
  const std::size_t equals = text.rfind('=');
  if (equals == std::string::npos || equals == 0) {
    return "--keep must be ROW=COUNT (a unit row's name as listed or its "
           "number, and a count from 1 to " +
           std::to_string(generator::kMostKept) + "), not " +
           lists::Quoted(text);
  }
  const std::string count_text = text.substr(equals + 1);
  const std::optional<uint64_t> read =
      generator::ReadDigits(count_text, UINT64_MAX);
  const bool digits = read.has_value();
  const uint64_t count = read.value_or(0);
  // A count of zero gets its own hint, pointing to --own, before the range check.
  if (digits && count == 0) {
    return "--keep " + lists::Quoted(text) +
           " keeps none; to draw none of a row, own 0 of it with --own";
  }
  if (!digits || count < generator::kFewestKept ||
      count > generator::kMostKept) {
    return "--keep " + lists::Quoted(text) +
           ": the count must be a whole number from " +
           std::to_string(generator::kFewestKept) + " to " +
           std::to_string(generator::kMostKept);
  }
  // An empty string means the word was read; on any fault `word` is left as it was.
  word = {text, text.substr(0, equals), static_cast<int>(count)};
  return {};
}

generator::RowCounts KeptRowsOf(const catalogue::Army& army,
                                const std::vector<KeepWord>& words) {
  generator::RowCounts kept;
  // Remembers which word claimed each row, so a repeat can quote both words; the pointers refer
  // into `words`.
  std::vector<const KeepWord*> by_row(catalogue::kRowCount, nullptr);
  for (const KeepWord& word : words) {
    const std::optional<int> row = catalogue::FindUnitRow(army, word.row);
    if (!row) {
      throw UsageError("--keep " + lists::Quoted(word.text) + ": " +
                       lists::Printable(army.name) + " has no unit row " +
                       lists::Quoted(word.row) + "; its unit rows are " +
                       UnitRowNames(army));
    }
    // One row named twice is refused, even when once by name and once by number.
    if (const KeepWord* earlier = by_row[*row]) {
      throw UsageError("--keep names row " + std::to_string(*row) + " (" +
                       RowName(army, *row) +
                       ") twice: " + lists::Quoted(earlier->text) + " and " +
                       lists::Quoted(word.text));
    }
    by_row[*row] = &word;
    kept.Set(*row, word.count);
  }
  return kept;
}

generator::RowCounts OwnedCountsOf(int army, const catalogue::Army& players,
                                   const std::string& path) {
  const lists::CollectionRead read = lists::ReadCollectionFileAt(path);
  const std::string file = "--own " + lists::Printable(path) + ": ";
  if (!read.collection) throw UsageError(file + read.error);
  // A built-in army's counts are looked up by its number alone.
  if (!players.players_own) return read.collection->owned[army];
  generator::RowCounts owned;
  const auto found = read.collection->players.find(players.name);
  // A player's army the file does not mention owns nothing recorded, so its counts stay empty.
  if (found == read.collection->players.end()) return owned;
  for (const auto& [name, count] : found->second) {
    const std::optional<int> row = catalogue::FindUnitRow(players, name);
    // Rows go by name in a file, never by number.
    if (!row || name.find_first_not_of("0123456789") == std::string::npos) {
      throw UsageError(file + lists::Printable(players.name) +
                       " has no unit row " + lists::Quoted(name) +
                       "; its unit rows are " + UnitRowNames(players));
    }
    owned.Set(*row, count);
  }
  return owned;
}

}  // namespace hostmuster::cli
