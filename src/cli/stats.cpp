/*
 * Gathers statistics over many generated lists and prints them as a table or as one line of JSON.
 * StatsCollector::Add is called once per list; it adds to each row's count sum and keeps, for each
 * row, item, title and bloodline, how many lists hold it, along with the total's sum, lowest and
 * highest and the attempts' sum. PrintText and PrintJson divide those sums by the number of lists.
 * Army names are indexed by army minus one, catalogue rows by the army itself.
 */
#include "cli/stats.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include <nlohmann/json.hpp>

#include "catalogue/armies.h"

namespace hostmuster::cli {

namespace cat = catalogue;

namespace {

// Searches from index 1 and returns 0 when nothing matches, so slot 0 stands for a name not in the
// table.
template <typename Table>
int IndexOfName(const Table& table, std::string_view name) {
  for (std::size_t i = 1; i < table.size(); ++i) {
    if (table[i] == name) return static_cast<int>(i);
  }
  return 0;
}

std::string_view ItemName(std::size_t i) { return cat::kMagicItems[i].Name; }

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

double Real(uint64_t value) { return static_cast<double>(value); }
double Real(int64_t value) { return static_cast<double>(value); }

std::string Percent(uint64_t part, uint64_t whole) {
  return Fixed(whole == 0 ? 0.0 : 100.0 * Real(part) / Real(whole), 1) + "%";
}

}  // namespace

void StatsCollector::Add(const generator::RunState& state) {
  army_ = state.Army;
  const int end = cat::EndRow(army_);
  for (int row = 0; row < end; ++row) {
    const int count = state.Picked[row].Count;
    // Negative counts add nothing to the sum, and a row counts as held only when its count is
    // above zero.
    row_count_sum_[row] += static_cast<uint64_t>(std::max(count, 0));
    if (count > 0) ++row_held_[row];
  }
  // Seen flags make each item count once per list however often it appears among the picks; index
  // 0 is never set, since the search starts at 1.
  std::array<bool, cat::kMagicItems.size()> item_seen{};
  for (int i = 0; i < state.MagicCount; ++i) {
    for (std::size_t item = 1; item < item_seen.size(); ++item) {
      if (ItemName(item) == state.MagicPicks[i]) item_seen[item] = true;
    }
  }
  for (std::size_t item = 0; item < item_seen.size(); ++item) {
    if (item_seen[item]) ++item_held_[item];
  }
  std::array<bool, cat::kHonourTitles.size()> title_seen{};
  // HonourLines is read from 1 to HonourCount inclusive; an unknown title lands in slot 0, which
  // the next loop skips.
  for (int i = 1; i <= state.HonourCount; ++i) {
    title_seen[IndexOfName(cat::kHonourTitles, state.HonourLines[i].Title)] = true;
  }
  for (std::size_t t = 1; t < title_seen.size(); ++t) {
    if (title_seen[t]) ++title_held_[t];
  }
  if (army_ == cat::kVampireArmy) {
    for (std::size_t b = 0; b < cat::kBloodlines.size(); ++b) {
      if (cat::kBloodlines[b].Name == state.BloodlineRow.Name) ++bloodline_held_[b];
    }
  }
  // The first list sets lowest and highest outright, so their starting values never take part.
  total_low_ = lists_ == 0 ? state.Total : std::min(total_low_, state.Total);
  total_high_ = lists_ == 0 ? state.Total : std::max(total_high_, state.Total);
  total_sum_ += state.Total;
  attempts_sum_ += static_cast<uint64_t>(state.Attempts);
  ++lists_;
}

void StatsCollector::PrintText(std::ostream& out) const {
  // With no lists n is 1, so every mean and share comes out as zero rather than a division by
  // zero.
  const double n = lists_ == 0 ? 1.0 : Real(lists_);
  out << "Army: " << cat::kArmyNames[army_ - 1] << ", " << lists_ << " lists\n\n";
  char line[160];
  std::snprintf(line, sizeof line, "%-40s %10s %8s\n", "Unit", "Mean count", "In lists");
  out << line;
  const int end = cat::EndRow(army_);
  for (int row = 0; row < end; ++row) {
    // Each row is the name left-aligned in 40 columns, the mean count to two decimals and the
    // share of lists: a count sum of 7 over 4 lists gives 1.75, held in 3 of 4 gives 75.0%.
    std::snprintf(line, sizeof line, "%-40s %10s %8s\n",
                  std::string(cat::kCatalogue[army_][row].Name).c_str(),
                  Fixed(Real(row_count_sum_[row]) / n, 2).c_str(),
                  Percent(row_held_[row], lists_).c_str());
    out << line;
  }
  out << '\n';
  std::snprintf(line, sizeof line, "%-40s %10s\n", "Magic item", "In lists");
  out << line;
  for (std::size_t item = 1; item <= 18; ++item) {
    std::snprintf(line, sizeof line, "%-40s %10s\n", std::string(ItemName(item)).c_str(),
                  Percent(item_held_[item], lists_).c_str());
    out << line;
  }
  out << '\n';
  std::snprintf(line, sizeof line, "%-40s %10s\n", "Battle honour title", "In lists");
  out << line;
  for (std::size_t t = 1; t < cat::kHonourTitles.size(); ++t) {
    std::snprintf(line, sizeof line, "%-40s %10s\n",
                  std::string(cat::kHonourTitles[t]).c_str(),
                  Percent(title_held_[t], lists_).c_str());
    out << line;
  }
  if (army_ == cat::kVampireArmy) {
    out << '\n';
    std::snprintf(line, sizeof line, "%-40s %10s\n", "Bloodline", "In lists");
    out << line;
    for (std::size_t b = 0; b < cat::kBloodlines.size(); ++b) {
      std::snprintf(line, sizeof line, "%-40s %10s\n",
                    std::string(cat::kBloodlines[b].Name).c_str(),
                    Percent(bloodline_held_[b], lists_).c_str());
      out << line;
    }
  }
  // The total's mean is printed to one decimal and the attempts' mean to three; lowest and highest
  // are printed as stored.
  out << '\n'
      << "Total: mean " << Fixed(Real(total_sum_) / n, 1) << ", lowest " << total_low_
      << ", highest " << total_high_ << '\n'
      << "Attempts per list: mean " << Fixed(Real(attempts_sum_) / n, 3) << '\n';
}

void StatsCollector::PrintJson(std::ostream& out) const {
  const double n = lists_ == 0 ? 1.0 : Real(lists_);
  // Shares in JSON are fractions, 3 of 4 lists giving 0.75, where the text table prints 75.0%.
  const auto share = [&](uint64_t held) { return Real(held) / n; };
  nlohmann::ordered_json json;
  json["army"] = cat::kArmyNames[army_ - 1];
  json["lists"] = lists_;
  nlohmann::ordered_json units = nlohmann::ordered_json::array();
  for (int row = 0; row < cat::EndRow(army_); ++row) {
    units.push_back({{"name", cat::kCatalogue[army_][row].Name},
                     {"mean_count", Real(row_count_sum_[row]) / n},
                     {"share", share(row_held_[row])}});
  }
  json["units"] = std::move(units);
  nlohmann::ordered_json magic = nlohmann::ordered_json::array();
  for (std::size_t item = 1; item <= 18; ++item) {
    magic.push_back({{"name", ItemName(item)}, {"share", share(item_held_[item])}});
  }
  json["magic"] = std::move(magic);
  nlohmann::ordered_json titles = nlohmann::ordered_json::array();
  for (std::size_t t = 1; t < cat::kHonourTitles.size(); ++t) {
    titles.push_back({{"title", cat::kHonourTitles[t]}, {"share", share(title_held_[t])}});
  }
  json["honour_titles"] = std::move(titles);
  // The bloodlines key appears only for the vampire army, as the bloodline table does in the text
  // output.
  if (army_ == cat::kVampireArmy) {
    nlohmann::ordered_json bloodlines = nlohmann::ordered_json::array();
    for (std::size_t b = 0; b < cat::kBloodlines.size(); ++b) {
      bloodlines.push_back({{"name", cat::kBloodlines[b].Name},
                            {"share", share(bloodline_held_[b])}});
    }
    json["bloodlines"] = std::move(bloodlines);
  }
  json["total"] = {{"mean", Real(total_sum_) / n}, {"lowest", total_low_}, {"highest", total_high_}};
  json["mean_attempts"] = Real(attempts_sum_) / n;
  // dump() with no indent writes the whole object on one line, followed by a newline.
  out << json.dump() << '\n';
}

}  // namespace hostmuster::cli
