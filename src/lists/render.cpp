/*
 * Turns a read list file into text, Markdown or HTML. Header collects the facts that head every
 * rendering, with Army always first so that Markdown and HTML can take their heading from it; Rows
 * lines up the file's three result columns into count, name and points rows. RenderText pads them
 * into columns by character width, while Markdown and HTML trim each cell, drop rows with nothing
 * in them and mark the last row as the total when its count cell is empty. RenderHtml is
 * HtmlPageStart, one HtmlListSection and HtmlPageEnd, so a page of several lists uses the same
 * three pieces.
 */
#include "lists/render.h"

#include <algorithm>
#include <utility>

#include "lists/printable.h"

namespace hostmuster::lists {

namespace {

// One header line; only `value` is escaped by the renderers, since each `label` is a fixed word
// set in Header.
struct Fact {
  std::string label;
  std::string value;
};

}  // namespace

// Each factor adds at most one word, and a setting other than those checked here adds none: magic,
// honours and a double max give "Magic", "BattleHonours", "Use Max Double".
std::vector<std::string> OptionWords(const window::Inputs& inputs) {
  std::vector<std::string> options;
  if (inputs.magic) options.emplace_back("Magic");
  if (inputs.orb) options.emplace_back("Try for Orb");
  if (inputs.honours) options.emplace_back("BattleHonours");
  if (inputs.max == window::MaxFactor::kNormal)
    options.emplace_back("Use Max Normal");
  if (inputs.max == window::MaxFactor::kDouble)
    options.emplace_back("Use Max Double");
  if (inputs.min == window::MinFactor::kNormal)
    options.emplace_back("Use Min Normal");
  if (inputs.min == window::MinFactor::kHalf)
    options.emplace_back("Use Min Half");
  return options;
}

namespace {

// Joined with ", ", or "none" when no option was checked.
std::string OptionsText(const window::Inputs& inputs) {
  const std::vector<std::string> options = OptionWords(inputs);
  if (options.empty()) return "none";
  std::string text = options.front();
  for (std::size_t i = 1; i < options.size(); ++i) text += ", " + options[i];
  return text;
}

// The target the list was drawn against, and what was typed when the run
// rewrote it, so the header alone is enough to draw the list again.
std::string TargetText(const ListFile& list) {
  std::string text = Printable(list.target);
  // Only when the typed points differ from the target is the typed text added, in quotes, after
  // it.
  if (list.inputs.points != list.target) {
    text += " (typed " + Quoted(list.inputs.points) + ")";
  }
  return text;
}

// "Goblins 20, Trolls 3": the rows of the list's army in row order, as a
// player would write them down to draw the list again.
std::string RowCountsText(const catalogue::Army& army,
                          const generator::RowCounts& counts) {
  std::string text;
  for (const generator::RowCount& entry : counts.Entries()) {
    if (!text.empty()) text += ", ";
    text += UnitRowName(army, entry.row) + " " + std::to_string(entry.count);
  }
  return text;
}

// The same facts head every rendering, as printable one-line texts. The
// collection and kept rows are facts of the press only when it had them.
std::vector<Fact> Header(const ListFile& list) {
  // Army must stay first: RenderMarkdown and HtmlListSection take their heading from header[0].
  std::vector<Fact> facts = {{"Army", Printable(list.army)}};
  // A player's army says so, with the edition it was drawn from.
  if (const catalogue::PlayersArmyRef& own = list.inputs.players_army) {
    facts.push_back({"Edition", own->view.edition.empty()
                                    ? std::string("a player's own army")
                                    : "a player's own army, " +
                                          Printable(own->view.edition)});
  }
  facts.push_back({"Target", TargetText(list)});
  facts.push_back({"Options", OptionsText(list.inputs)});
  const generator::Constraints& constraints = list.inputs.constraints;
  // The rows of the owned and kept counts are named from the same army that the list was drawn
  // for.
  const catalogue::Army& army = window::ArmyOf(list.inputs);
  if (!constraints.owned.empty()) {
    facts.push_back({"Owned", RowCountsText(army, constraints.owned)});
  }
  if (!constraints.kept.empty()) {
    facts.push_back({"Kept", RowCountsText(army, constraints.kept)});
  }
  facts.push_back({"Seed", std::to_string(list.seed)});
  facts.push_back(
      {"Program", Printable(list.program_name + " " + list.program_version)});
  return facts;
}

// One line of the three result columns, each cell made printable.
struct Row {
  std::string count;
  std::string name;
  std::string points;
};

std::string Cell(const std::vector<std::string>& column, std::size_t i) {
  return i < column.size() ? Printable(column[i]) : std::string();
}

std::vector<Row> Rows(const Columns& columns) {
  // The columns may differ in length; the shorter ones get empty cells, so counts of 3 and names
  // of 4 give a fourth row with no count.
  const std::size_t lines = std::max(
      {columns.counts.size(), columns.names.size(), columns.points.size()});
  std::vector<Row> rows;
  for (std::size_t i = 0; i < lines; ++i) {
    rows.push_back({Cell(columns.counts, i), Cell(columns.names, i),
                    Cell(columns.points, i)});
  }
  return rows;
}

std::string Trimmed(std::string_view text) {
  // Only spaces are trimmed; a tab or other blank stays in the cell.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// Width in characters, not bytes, so that padding lines up after a
// multi-byte character.
std::size_t Width(std::string_view text) {
  // Counts every byte that does not continue a UTF-8 sequence, so "é" in two bytes has width 1; a
  // character shown double-wide still counts as one.
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(),
      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Pad(std::size_t width, std::string_view text) {
  // The min keeps the subtraction from wrapping when the text is already wider than `width`; such
  // text gets no padding.
  return std::string(width - std::min(width, Width(text)), ' ');
}

std::string EscapeMarkdown(std::string_view text) {
  // The backslash itself is escaped too, so that a backslash in a name cannot escape the character
  // after it.
  static constexpr std::string_view kSpecial = "\\`*_[]<>|~&#!";
  std::string out;
  for (char c : text) {
    if (kSpecial.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

constexpr std::string_view kStyle = R"(body {
  font-family: "DejaVu Sans", Arial, sans-serif;
  color: #000;
  background: #fff;
  margin: 2em;
}
h1 { font-size: 1.5em; margin: 0 0 0.5em; }
table { border-collapse: collapse; }
table.header th { text-align: left; padding: 0.1em 1em 0.1em 0; }
table.header { margin-bottom: 1.5em; }
table.list th, table.list td { padding: 0.15em 0.6em; }
table.list thead th { border-bottom: 1px solid #000; text-align: left; }
table.list .number { text-align: right; font-variant-numeric: tabular-nums; }
table.list tr.total td { border-top: 1px solid #000; font-weight: bold; }
section + section { margin-top: 3em; }
@media print {
  body { margin: 0; }
  section + section { margin-top: 0; break-before: page; }
  table.list tr { break-inside: avoid; }
}
)";

// The window's spacer lines carry nothing in a table.
bool IsBlank(const Row& row) {
  // Cells of spaces alone are blank as well as empty ones.
  return Trimmed(row.count).empty() && Trimmed(row.name).empty() &&
         Trimmed(row.points).empty();
}

bool IsTotalRow(const Row& row, std::size_t index, std::size_t count) {
  // The count cell is tested untrimmed: a last row whose count is spaces is not taken as the
  // total.
  return index + 1 == count && row.count.empty();
}

}  // namespace

std::string RenderText(const ListFile& list) {
  const std::vector<Fact> header = Header(list);
  // The colon counts in the width, so the labels "Options" and "Program" make it 8.
  std::size_t label_width = 0;
  for (const Fact& fact : header) {
    label_width = std::max(label_width, fact.label.size() + 1);
  }
  std::string out;
  for (const Fact& fact : header) {
    const std::string label = fact.label + ":";
    // With a width of 8, "Army:" gets three spaces of padding and then the one that follows every
    // label.
    out += label + Pad(label_width, label) + " " + fact.value + "\n";
  }
  out += "\n";

  const std::vector<Row> rows = Rows(list.columns);
  std::size_t counts = 0, names = 0, points = 0;
  for (const Row& row : rows) {
    counts = std::max(counts, Width(row.count));
    names = std::max(names, Width(row.name));
    points = std::max(points, Width(row.points));
  }
  for (const Row& row : rows) {
    std::string line = Pad(counts, row.count) + row.count + "  " + row.name +
                       Pad(names, row.name) + "  " + Pad(points, row.points) +
                       row.points;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

std::string RenderMarkdown(const ListFile& list) {
  const std::vector<Fact> header = Header(list);
  std::string out = "## " + EscapeMarkdown(header[0].value) + "\n\n";
  // A Markdown table needs a header row, so the header facts go under an empty one.
  out += "| | |\n|---|---|\n";
  for (const Fact& fact : header) {
    out += "| " + fact.label + " | " + EscapeMarkdown(fact.value) + " |\n";
  }
  // The colons right-align the count and points columns, as in the text rendering.
  out += "\n| Count | Unit | Points |\n|---:|---|---:|\n";
  const std::vector<Row> rows = Rows(list.columns);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    if (IsBlank(row)) continue;
    // Cells are trimmed before escaping, so padding from the window's columns is not carried into
    // the table.
    std::string name = EscapeMarkdown(Trimmed(row.name));
    std::string points = EscapeMarkdown(Trimmed(row.points));
    if (IsTotalRow(row, i, rows.size())) {
      // The total is bold in both name and points; the escaping above keeps any asterisks in the
      // text from closing the bold early.
      name = "**" + name + "**";
      points = "**" + points + "**";
    }
    out += "| " + EscapeMarkdown(Trimmed(row.count)) + " | " + name + " | " +
           points + " |\n";
  }
  return out;
}

std::string HtmlPageStart(std::string_view title) {
  // Only the title is escaped here; the style sheet is a fixed text written as it is.
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
         "<meta charset=\"utf-8\">\n<title>" +
         EscapeHtml(Printable(title)) + "</title>\n<style>\n" +
         std::string(kStyle) + "</style>\n</head>\n<body>\n";
}

std::string HtmlListSection(const ListFile& list) {
  const std::vector<Fact> header = Header(list);
  std::string out = "<section>\n<h1>" + EscapeHtml(header[0].value) +
                    "</h1>\n<table class=\"header\">\n";
  for (const Fact& fact : header) {
    // The label goes in unescaped since it is one of Header's fixed words; the value is escaped.
    out += "<tr><th scope=\"row\">" + fact.label + "</th><td>" +
           EscapeHtml(fact.value) + "</td></tr>\n";
  }
  out +=
      "</table>\n<table class=\"list\">\n<thead><tr><th "
      "class=\"number\">Count</th><th>Unit</th><th "
      "class=\"number\">Points</th></tr></thead>\n<tbody>\n";
  const std::vector<Row> rows = Rows(list.columns);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    if (IsBlank(row)) continue;
    // The total row takes the "total" class, whose style draws a rule above it and sets it bold.
    out += IsTotalRow(row, i, rows.size()) ? "<tr class=\"total\">" : "<tr>";
    out += "<td class=\"number\">" + EscapeHtml(Trimmed(row.count)) +
           "</td><td>" + EscapeHtml(Trimmed(row.name)) +
           "</td><td class=\"number\">" + EscapeHtml(Trimmed(row.points)) +
           "</td></tr>\n";
  }
  // Closes the section opened above; each section is a printed page of its own under the style
  // sheet's print rules.
  return out + "</tbody>\n</table>\n</section>\n";
}

std::string HtmlPageEnd() { return "</body>\n</html>\n"; }

std::string RenderHtml(const ListFile& list) {
  return HtmlPageStart(list.army + " \xE2\x80\x93 seed " +
                       std::to_string(list.seed)) +
         HtmlListSection(list) + HtmlPageEnd();
}

}  // namespace hostmuster::lists
