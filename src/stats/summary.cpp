/*
 * Turns a Tally into a Summary of shares, means and spreads. Summarise fills the run figures, one
 * UnitShare per row of the army with its cap from the constraints, and share lists for magic
 * items, honour titles and, for an army with a bloodline row, bloodlines. SpreadOf bins the
 * past-target and attempt histograms with round bin widths. Ratio keeps every share zero for an
 * empty tally.
 */
#include "stats/summary.h"

#include <array>

#include "catalogue/armies.h"
#include "catalogue/army_names.h"
#include "catalogue/magic_items.h"
#include "window/holdings.h"

namespace hostmuster::stats {

namespace cat = catalogue;

namespace {

// The last magic item a draw can reach; the entries after it hold nothing.
constexpr std::size_t kLastItem = cat::kMagicPoolWithOrb;

// A zero whole gives 0 rather than a division by zero, so an empty tally yields zero shares and
// means.
double Ratio(double part, uint64_t whole) {
  return whole == 0 ? 0.0 : part / static_cast<double>(whole);
}

Share ShareOf(std::string_view name, uint64_t held, uint64_t lists) {
  return {std::string(name), held, Ratio(static_cast<double>(held), lists)};
}

int64_t FloorDiv(int64_t a, int64_t b) {
  // Integer division rounds toward zero, so a negative quotient with a remainder is stepped down
  // to the floor: FloorDiv(-3, 2) gives -1, then -2.
  const int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The narrowest of 1, 2, 5, 10, 20, 50... that covers the span in at most
// kMaxBins bins, so bin edges stay round numbers.
int64_t BinWidth(int64_t span) {
  // Tries widths 1, 2, 5, 10, 20, 50 and so on, returning the first whose kMaxBins bins cover the
  // span.
  for (int64_t scale = 1;; scale *= 10) {
    for (int64_t step : {1, 2, 5}) {
      if (span <= step * scale * kMaxBins) return step * scale;
    }
  }
}

// Bins start at 1 plus a multiple of their width ("1 to 10", "11 to 20"),
// since a total passes its target by at least one point and a press takes
// at least one attempt.
Spread SpreadOf(const Histogram& histogram) {
  Spread spread;
  if (histogram.empty()) return spread;
  const uint64_t lists = histogram.Total();
  spread.mean = Ratio(static_cast<double>(histogram.Sum()), lists);
  spread.lowest = histogram.Lowest();
  spread.highest = histogram.Highest();
  spread.bin_width = BinWidth(spread.highest - spread.lowest + 1);
  const int64_t width = spread.bin_width;
  // The first bin start is the largest 1 plus a multiple of the width at or below the lowest
  // value: with lowest 3 and width 10 it is 1, and with lowest 0 it is -9.
  int64_t from = 1 + FloorDiv(spread.lowest - 1, width) * width;
  for (; from <= spread.highest; from += width) {
    Bin bin{from, from + width - 1, 0, 0};
    // Each value in the bin is looked up; values never seen count 0.
    for (int64_t value = bin.from; value <= bin.to; ++value) {
      bin.lists += histogram.Count(value);
    }
    bin.share = Ratio(static_cast<double>(bin.lists), lists);
    spread.bins.push_back(bin);
  }
  return spread;
}

std::vector<UnitShare> UnitsOf(const Tally& tally) {
  std::vector<UnitShare> units;
  // Dereferenced without a check: Summarise calls this only when the tally has an army.
  const cat::Army& army = *tally.Army();
  for (int row = 0; row < army.end_row; ++row) {
    const bool bloodline = row == army.bloodline_row;
    // The bloodline row is reported under the shared kAnyBloodline name instead of the row's own
    // name.
    const std::string_view name =
        bloodline ? kAnyBloodline : army.Row(row).Name;
    const uint64_t held = tally.RowHeld(row);
    units.push_back(
        {std::string(name), held,
         Ratio(static_cast<double>(held), tally.Lists()),
         Ratio(static_cast<double>(tally.RowCountSum(row)), tally.Lists())});
  }
  return units;
}

}  // namespace

Summary Summarise(const Tally& tally, uint64_t seed,
                  const generator::Constraints& constraints) {
  Summary summary;
  const uint64_t lists = tally.Lists();
  const cat::Army* army = tally.Army();
  if (army) summary.army = army->name;
  summary.lists = lists;
  summary.seed = seed;
  summary.target = tally.Target();
  summary.gave_up = tally.GaveUp();
  // The gave-up share is taken over all presses, not over the lists drawn, so it counts presses
  // that drew nothing.
  summary.gave_up_share =
      Ratio(static_cast<double>(tally.GaveUp()), tally.Presses());
  if (army) summary.units = UnitsOf(tally);
  for (std::size_t row = 0; row < summary.units.size(); ++row) {
    const int r = static_cast<int>(row);
    // A row with no cap in the constraints keeps an empty cap, which the reports then leave out.
    summary.units[row].cap = window::CapOf(constraints, r);
  }
  // Items are read from index 1 to kLastItem inclusive, leaving out entry 0.
  for (std::size_t item = 1; item <= kLastItem; ++item) {
    summary.magic.push_back(
        ShareOf(cat::kMagicItems[item].Name, tally.ItemHeld(item), lists));
  }
  for (std::size_t t = 1; t < cat::kHonourTitles.size(); ++t) {
    summary.honour_titles.push_back(
        ShareOf(cat::kHonourTitles[t], tally.TitleHeld(t), lists));
  }
  // Only an army with a bloodline row gets bloodline shares; for others the list stays empty and
  // the text and JSON reports drop that table.
  if (army && army->bloodline_row >= 0) {
    for (std::size_t b = 0; b < cat::kBloodlines.size(); ++b) {
      summary.bloodlines.push_back(
          ShareOf(cat::kBloodlines[b].Name, tally.BloodlineHeld(b), lists));
    }
  }
  // The mean total is over lists drawn, and Ratio gives 0 when none were.
  summary.total_mean = Ratio(static_cast<double>(tally.TotalSum()), lists);
  summary.total_lowest = tally.TotalLowest();
  summary.total_highest = tally.TotalHighest();
  summary.past_target = SpreadOf(tally.PastTarget());
  summary.attempts = SpreadOf(tally.Attempts());
  return summary;
}

std::string ListCount(uint64_t lists) {
  return std::to_string(lists) + (lists == 1 ? " list" : " lists");
}

}  // namespace hostmuster::stats
