/*
 * Prints one generated list from the window's three result columns, either as aligned plain text
 * or as one JSON object. PrintJsonLine also reads the window's run state for the attempts, units,
 * honours, magic items and total.
 */
#include "cli/output.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "window/selection.h"

namespace hostmuster::cli {

namespace {

// The longest line's length in bytes, or 0 for an empty column, which is used as that column's pad
// width.
std::size_t Widest(const std::vector<std::string>& lines) {
  std::size_t width = 0;
  for (const std::string& line : lines) width = std::max(width, line.size());
  return width;
}

}  // namespace

void PrintColumns(const window::Selection& window, std::ostream& out) {
  const auto& counts = window.List3.Lines();
  const auto& names = window.List2.Lines();
  const auto& points = window.List4.Lines();
  const std::size_t count_width = Widest(counts);
  const std::size_t name_width = Widest(names);
  const std::size_t points_width = Widest(points);
  // Columns may differ in length, so the longest sets the line count and missing cells print as
  // empty.
  const std::size_t lines = std::max({counts.size(), names.size(), points.size()});
  for (std::size_t i = 0; i < lines; ++i) {
    std::string line;
    const std::string count = i < counts.size() ? counts[i] : "";
    const std::string name = i < names.size() ? names[i] : "";
    const std::string paid = i < points.size() ? points[i] : "";
    // Counts and points are right-aligned and names left-aligned, with two spaces between columns.
    // With a count width of 2, "3" gets one leading space.
    line.append(count_width - count.size(), ' ').append(count).append("  ");
    line.append(name).append(name_width - name.size(), ' ').append("  ");
    line.append(points_width - paid.size(), ' ').append(paid);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Trailing spaces from empty cells were trimmed, so each line ends at its last visible text.
    out << line << '\n';
  }
}

void PrintJsonLine(const window::Selection& window, std::ostream& out) {
  const generator::RunState& state = window.state();
  nlohmann::ordered_json json;
  // ordered_json keeps the keys in the order they are set here.
  json["army"] = window.List1.Lines()[window.List1.SelectedIndex()];
  json["target"] = window.Text1.Text();
  json["attempts"] = state.Attempts;

  nlohmann::ordered_json units = nlohmann::ordered_json::array();
  const auto& names = window.List2.Lines();
  // There is one unit per row of the counts column. Its points are the count times the row's entry
  // Points, so 3 of a 25-point entry gives 75.
  for (std::size_t row = 0; row < window.List3.Lines().size(); ++row) {
    const int count = state.Picked[row].Count;
    units.push_back({{"name", names[row]},
                     {"count", count},
                     {"points", count * state.Entry(state.Army, static_cast<int>(row)).Points}});
  }
  json["units"] = std::move(units);

  nlohmann::ordered_json honours = nlohmann::ordered_json::array();
  // Honour lines are read from index 1 through HonourCount, but magic picks from 0 up to
  // MagicCount.
  for (int i = 1; i <= state.HonourCount; ++i) {
    honours.push_back(state.HonourLines[i].Text());
  }
  json["honours"] = std::move(honours);

  nlohmann::ordered_json magic = nlohmann::ordered_json::array();
  for (int i = 0; i < state.MagicCount; ++i) {
    magic.push_back(std::string(state.MagicPicks[i]));
  }
  json["magic"] = std::move(magic);
  json["total"] = state.Total;
  // dump(-1) puts no newlines inside the object, so each run takes exactly one output line.
  json["columns"] = {{"names", window.List2.Lines()},
                     {"counts", window.List3.Lines()},
                     {"points", window.List4.Lines()}};
  // The target is whatever was typed, so bytes that are not UTF-8 are
  // replaced rather than allowed to stop the output.
  out << json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
      << '\n';
}

}  // namespace hostmuster::cli
