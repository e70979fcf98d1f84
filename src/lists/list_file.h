// A drawn list as data: what a list file holds, and its one JSON object as
// written.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/army_file.h"
#include "lists/secure_hash.h"
#include "lists/together.h"
#include "window/inputs.h"

namespace hostmuster::window {
class Selection;
}

namespace hostmuster::lists {

inline constexpr std::string_view kFormatName = "hostmuster-list";
// Each list is written in the oldest version that holds it, so that every
// reader of that version reads it: the first for a built-in army drawn
// without a collection or kept rows, the second with them, the third for a
// player's army, which it carries whole, the fourth for a list drawn
// together, with any army.
inline constexpr int kFirstFormatVersion = 1;
inline constexpr int kConstraintsFormatVersion = 2;
inline constexpr int kPlayersArmyFormatVersion = 3;
inline constexpr int kTogetherFormatVersion = 4;
inline constexpr int kFormatVersion = kTogetherFormatVersion;
// Larger files are refused before they are parsed. A list of a player's
// army carries the army file's text as one JSON string, where each byte
// takes at most two: the file holds no control character but its blanks,
// and the writer escapes only those, quotes and backslashes. So the limit
// holds twice the largest army file the army reader takes, and leaves as
// much again for the rest of the list, which takes a few kilobytes.
inline constexpr std::size_t kMaxFileBytes = 3 * kMaxArmyFileBytes;
// "larger than 3 MiB": how a reader refuses a file past kMaxFileBytes.
std::string TooLargeLine();

struct Unit {
  std::string name;
  int count = 0;
  int points = 0;  // count times the row's points

  bool operator==(const Unit&) const = default;
};

// The exact lines of the window's three result columns.
struct Columns {
  std::vector<std::string> names;
  std::vector<std::string> counts;
  std::vector<std::string> points;

  bool operator==(const Columns&) const = default;
};

// How a list drawn together came by its seed: the game (P, as GameText
// spells it), the commitment and both secrets, and whose list it is.
struct DrawnTogether {
  Role role = Role::kA;
  std::string game;
  Digest commitment{};
  Secret a{};
  Secret b{};

  bool operator==(const DrawnTogether&) const = default;
};

// One list and all that is needed to draw it again: the program that drew
// it (information only), the seed and inputs of its press, and the result.
struct ListFile {
  std::string program_name;
  std::string program_version;
  uint64_t seed = 0;
  window::Inputs inputs;
  // The result, as the press left the window.
  std::string army;    // the army's name
  std::string target;  // the target text after the run rewrote it
  int attempts = 0;
  std::vector<Unit> units;  // one per row of the army, general first
  std::vector<std::string> honours;
  std::vector<std::string> magic;
  int total = 0;
  Columns columns;
  // For a list drawn together: the chain from the game to its seed.
  std::optional<DrawnTogether> together;

  bool operator==(const ListFile&) const = default;
};

// The list the window's last press drew, as `program` (e.g.
// "hostmuster-cli") with this library's version. Call it right after the
// press, before any control changes: the inputs are read from the controls.
// Nothing when no press has drawn a list (no seed). After ShowList the
// window holds no run for the shown list: keep the ListFile that was read.
std::optional<ListFile> CaptureList(const window::Selection& window,
                                    std::string_view program);

// The name that list files and headers give unit row `row` of `army`, as
// the window lists it; "row 40" for a row the army lacks. The overload
// taking a number reads built-in army 1 to 13.
std::string UnitRowName(const catalogue::Army& army, int row);
std::string UnitRowName(int army, int row);

// The version a list drawn with `inputs` is written in, when it was not
// drawn together.
int FormatVersionOf(const window::Inputs& inputs);

// The list as one line of JSON with its keys in the documented order,
// ending in a newline: a whole list file and one JSON Lines record. Bytes
// that are not UTF-8 become U+FFFD. Version FormatVersionOf the inputs,
// whose constraints must name unit rows of their army, or version 4 for a
// list drawn together, which ends with "together". A player's army is
// named in "inputs.army" and carried whole, as its file's text, in
// "inputs.army_file".
std::string WriteJson(const ListFile& list);

// Writes list after list with the bytes of WriteJson, for JSON Lines of
// many lists: one JSON document and one line buffer serve every list, so a
// line costs no tree built and freed anew. One writer per thread.
class JsonLineWriter {
 public:
  JsonLineWriter();
  ~JsonLineWriter();
  JsonLineWriter(const JsonLineWriter&) = delete;
  JsonLineWriter& operator=(const JsonLineWriter&) = delete;

  // The list as WriteJson writes it, newline included. The view is valid
  // until the next call or the writer's end.
  std::string_view Line(const ListFile& list);

 private:
  struct Document;
  std::unique_ptr<Document> document_;
};

}  // namespace hostmuster::lists
