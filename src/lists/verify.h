// Verification: a list is genuine when its seed and inputs draw it again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace hostmuster::lists {

struct ListFile;

// The first field of a list file that its seed does not draw, with both
// values as text ready to show.
struct Difference {
  std::string path;       // "units[5].count", "total", "honours", "inputs"
  std::string in_file;    // shown as the file has it: 6, "Trolls", 2 entries
  std::string drawn;      // shown as the seed draws it; empty for "inputs"
  std::string unit_name;  // the unit's name when the path is inside units[i]
  uint64_t seed = 0;

  // For a terminal, naming the field: "units[5].count (Trolls) is 6, but
  // seed 5 draws 5".
  std::string Line() const;
  // For a player, naming what the list shows: "Trolls: the file says 6,
  // seed 5 draws 5"; without a unit, the path stands in for the name.
  std::string ForPlayer() const;

  bool operator==(const Difference&) const = default;
};

// Draws the list again on a fresh window from its seed and inputs, and
// compares the result fields in file order. Nothing when the list is what
// its seed draws; otherwise the first difference. Program name and version
// are not compared.
std::optional<Difference> Verify(const ListFile& list);

}  // namespace hostmuster::lists
