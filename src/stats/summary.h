// The numbers a tally stands for, in the order every report shows them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/constraints.h"
#include "stats/tally.h"

namespace hostmuster::stats {

// The label of the Vampire bloodline row among the units: the row counts
// the lists that drew a bloodline, whatever the catalogue calls it before
// one is drawn.
inline constexpr std::string_view kAnyBloodline = "Any bloodline";

// How many of the lists hold something.
struct Share {
  std::string name;
  uint64_t lists = 0;
  double share = 0;  // lists / all lists, 0 to 1
};

struct UnitShare {
  std::string name;
  uint64_t lists = 0;
  double share = 0;
  double mean_count = 0;  // units of the row per list, over all lists
  // The most of the row a list may hold: its kept count, else its owned
  // count; nothing for a row the collection does not limit.
  std::optional<int> cap = std::nullopt;
};

// Lists whose value lies from `from` to `to`, both included.
struct Bin {
  int64_t from = 0;
  int64_t to = 0;
  uint64_t lists = 0;
  double share = 0;
};

// A whole-number value over all lists, grouped into at most kMaxBins bins
// of one width.
struct Spread {
  double mean = 0;
  int64_t lowest = 0;
  int64_t highest = 0;
  int64_t bin_width = 1;
  std::vector<Bin> bins;
};

inline constexpr int kMaxBins = 20;

struct Summary {
  std::string army;
  uint64_t lists = 0;
  // Presses that gave up after their attempts and drew no list, and their
  // share of all presses (lists and give-ups). Every other share is of
  // the lists drawn.
  uint64_t gave_up = 0;
  double gave_up_share = 0;
  uint64_t seed = 0;
  std::string target;
  std::vector<UnitShare> units;  // every row up to the army's end row
  std::vector<Share> magic;      // the eighteen items
  std::vector<Share> honour_titles;
  std::vector<Share> bloodlines;  // Vampire only: "no Bloodline", then each
  double total_mean = 0;
  int32_t total_lowest = 0;
  int32_t total_highest = 0;
  Spread past_target;
  Spread attempts;
};

// The summary of `tally`, drawn from the seed series that starts at `seed`
// with `constraints` (the caps of the unit rows).
Summary Summarise(const Tally& tally, uint64_t seed,
                  const generator::Constraints& constraints = {});

// "1 list", "2 lists".
std::string ListCount(uint64_t lists);

}  // namespace hostmuster::stats
