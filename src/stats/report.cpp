/*
 * Writes one Summary three ways: WriteText as aligned tables, JsonText as one ordered JSON object,
 * and CsvText as one table,label,measure,value line per number. The Write functions only stream
 * the string forms, except WriteText, which builds its own. ShareSections gives every format the
 * same share tables in the same order. Constrained decides for JSON and CSV whether the gave-up
 * figures appear, while each unit's cap is written wherever it is set.
 */
#include "stats/report.h"

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace hostmuster::stats {

namespace {

using Json = nlohmann::ordered_json;

std::string Fixed(double value, int decimals) {
  char buffer[64];
  // The precision comes from the argument through "%.*f", so Fixed(0.125, 1) gives a fixed
  // one-decimal text instead of a trailing-digit float.
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::string Percent(double share) { return Fixed(100.0 * share, 1) + "%"; }

void Row(std::ostream& out, std::string_view name, const std::string& a,
         const std::string& b = {}, const std::string& c = {}) {
  // Columns are padded to fixed widths, name left-aligned in 40 and the others right-aligned in
  // 10, 8 and 5.
  char line[200];
  std::snprintf(line, sizeof line, "%-40s %10s %8s %5s",
                std::string(name).c_str(), a.c_str(), b.c_str(), c.c_str());
  std::string text = line;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  out << text << '\n';
}

bool AnyCap(const Summary& summary) {
  for (const UnitShare& unit : summary.units) {
    if (unit.cap) return true;
  }
  return false;
}

// Only a series drawn with a collection or kept rows can give up (without
// them a press tries for ever), and every constraint caps a unit row, so
// the reports of a series without them stay as they always were.
bool Constrained(const Summary& summary) {
  // Either gave-up presses or any unit cap is taken as the sign that a collection or kept rows
  // were in force.
  return summary.gave_up > 0 || AnyCap(summary);
}

std::string CapText(const UnitShare& unit) {
  return unit.cap ? std::to_string(*unit.cap) : std::string();
}

// A table of shares that follows the units in every format.
struct ShareSection {
  std::string_view heading;  // above the text table
  const char* key;           // of the JSON member and the CSV table
  const char* name_key;      // of each JSON row's name
  const std::vector<Share>* rows;
  bool kept_when_empty;

  // Bloodlines are marked not kept, so they vanish when empty while the magic and honour tables
  // print even with no rows.
  bool Written() const { return kept_when_empty || !rows->empty(); }
};

// In the order every format writes them. Bloodlines only for the army
// that has them; the other tables even when nothing was drawn.
std::array<ShareSection, 3> ShareSections(const Summary& summary) {
  return {{
      {"Magic item", "magic", "name", &summary.magic, true},
      {"Battle honour title", "honour_titles", "title", &summary.honour_titles,
       true},
      {"Bloodline", "bloodlines", "name", &summary.bloodlines, false},
  }};
}

void ShareTable(std::ostream& out, std::string_view heading,
                const std::vector<Share>& rows) {
  out << '\n';
  Row(out, heading, "In lists");
  for (const Share& row : rows) Row(out, row.name, Percent(row.share));
}

Json SharesJson(const std::vector<Share>& rows, const char* key) {
  Json array = Json::array();
  for (const Share& row : rows) {
    array.push_back({{key, row.name}, {"share", row.share}});
  }
  return array;
}

Json BinsJson(const Spread& spread) {
  Json bins = Json::array();
  for (const Bin& bin : spread.bins) {
    bins.push_back({{"from", bin.from},
                    {"to", bin.to},
                    {"lists", bin.lists},
                    {"share", bin.share}});
  }
  return bins;
}

// Quoted only where a spreadsheet would split or misread the field.
std::string CsvField(std::string_view text) {
  // Text without commas, quotes or line breaks is returned as it is.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    return std::string(text);
  }
  std::string quoted = "\"";
  for (char c : text) {
    // A quote inside is doubled, so a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

class CsvWriter {
 public:
  explicit CsvWriter(std::string& out) : out_(out) {
    // The header is written once, as soon as the writer is made, before any line.
    out_ += "table,label,measure,value\n";
  }
  template <typename Value>
  void Line(std::string_view table, std::string_view label,
            std::string_view measure, const Value& value) {
    // Each value goes through JSON so a number reads exactly as JsonText writes it; a string is
    // taken out raw, without the quotes dump would add.
    const Json json = value;
    const std::string text =
        json.is_string() ? json.get<std::string>() : json.dump();
    out_.append(table).append(1, ',').append(CsvField(label)).append(1, ',');
    out_.append(measure).append(1, ',').append(CsvField(text)).append(1, '\n');
  }
  // Each row gives two lines, its list count and its share, under the same label.
  void Shares(std::string_view table, const std::vector<Share>& rows) {
    for (const Share& row : rows) {
      Line(table, row.name, "lists", row.lists);
      Line(table, row.name, "share", row.share);
    }
  }
  // The three summary figures come first under the label "all", then two lines per bin labelled by
  // its edges, such as "11 to 20".
  void Bins(std::string_view table, const Spread& spread) {
    Line(table, "all", "mean", spread.mean);
    Line(table, "all", "lowest", spread.lowest);
    Line(table, "all", "highest", spread.highest);
    for (const Bin& bin : spread.bins) {
      const std::string label =
          std::to_string(bin.from) + " to " + std::to_string(bin.to);
      Line(table, label, "lists", bin.lists);
      Line(table, label, "share", bin.share);
    }
  }

 private:
  std::string& out_;
};

}  // namespace

void WriteText(const Summary& summary, std::ostream& out) {
  // ListCount picks "list" or "lists" by the count.
  out << "Army: " << summary.army << ", target " << summary.target << ", "
      << ListCount(summary.lists) << " from seed " << summary.seed << '\n';
  if (summary.gave_up > 0) {
    // The presses shown are lists plus gave-up ones, and the share is gave_up_share from the
    // summary.
    out << "Gave up: " << summary.gave_up << " of "
        << summary.lists + summary.gave_up << " presses ("
        << Percent(summary.gave_up_share) << ")\n";
  }
  out << '\n';
  const bool caps = AnyCap(summary);
  // The Cap column heading appears only when some unit has a cap; otherwise the fourth column
  // stays empty and Row trims it away.
  Row(out, "Unit", "Mean count", "In lists", caps ? "Cap" : "");
  for (const UnitShare& unit : summary.units) {
    Row(out, unit.name, Fixed(unit.mean_count, 2), Percent(unit.share),
        CapText(unit));
  }
  for (const ShareSection& section : ShareSections(summary)) {
    if (section.Written()) ShareTable(out, section.heading, *section.rows);
  }
  out << '\n'
      << "Total: mean " << Fixed(summary.total_mean, 1) << ", lowest "
      << summary.total_lowest << ", highest " << summary.total_highest << '\n'
      << "Points past the target: mean " << Fixed(summary.past_target.mean, 1)
      << ", lowest " << summary.past_target.lowest << ", highest "
      << summary.past_target.highest << '\n'
      << "Attempts per list: mean " << Fixed(summary.attempts.mean, 3)
      << ", highest " << summary.attempts.highest << '\n';
}

void WriteJson(const Summary& summary, std::ostream& out) {
  out << JsonText(summary);
}

std::string JsonText(const Summary& summary) {
  // ordered_json keeps members in insertion order, so the order of these assignments is the order
  // of the keys in the output.
  Json json;
  json["army"] = summary.army;
  json["lists"] = summary.lists;
  // Without a collection or kept rows the gave-up members are left out, even when their value
  // would be zero.
  if (Constrained(summary)) {
    json["gave_up"] = summary.gave_up;
    json["gave_up_share"] = summary.gave_up_share;
  }
  json["seed"] = summary.seed;
  json["target"] = summary.target;
  Json units = Json::array();
  for (const UnitShare& unit : summary.units) {
    Json row = {{"name", unit.name},
                {"mean_count", unit.mean_count},
                {"share", unit.share}};
    // The cap member is added only to rows that have one, so rows of one array can differ in their
    // members.
    if (unit.cap) row["cap"] = *unit.cap;
    units.push_back(std::move(row));
  }
  json["units"] = std::move(units);
  for (const ShareSection& section : ShareSections(summary)) {
    if (section.Written()) {
      json[section.key] = SharesJson(*section.rows, section.name_key);
    }
  }
  json["total"] = {{"mean", summary.total_mean},
                   {"lowest", summary.total_lowest},
                   {"highest", summary.total_highest}};
  json["past_target"] = {{"mean", summary.past_target.mean},
                         {"lowest", summary.past_target.lowest},
                         {"highest", summary.past_target.highest},
                         {"bins", BinsJson(summary.past_target)}};
  json["mean_attempts"] = summary.attempts.mean;
  json["attempts"] = {{"lowest", summary.attempts.lowest},
                      {"highest", summary.attempts.highest},
                      {"bins", BinsJson(summary.attempts)}};
  // dump with no indent writes the object on one line; the newline ends it.
  return json.dump() + '\n';
}

void WriteCsv(const Summary& summary, std::ostream& out) {
  out << CsvText(summary);
}

std::string CsvText(const Summary& summary) {
  std::string text;
  CsvWriter csv(text);
  csv.Line("run", "army", "name", summary.army);
  csv.Line("run", "target", "text", summary.target);
  csv.Line("run", "seed", "value", summary.seed);
  csv.Line("run", "lists", "value", summary.lists);
  if (Constrained(summary)) {
    csv.Line("run", "gave_up", "value", summary.gave_up);
    csv.Line("run", "gave_up", "share", summary.gave_up_share);
  }
  for (const UnitShare& unit : summary.units) {
    csv.Line("units", unit.name, "lists", unit.lists);
    csv.Line("units", unit.name, "share", unit.share);
    csv.Line("units", unit.name, "mean_count", unit.mean_count);
    if (unit.cap) csv.Line("units", unit.name, "cap", *unit.cap);
  }
  for (const ShareSection& section : ShareSections(summary)) {
    // No Written check is needed here: a section with no rows writes no lines.
    csv.Shares(section.key, *section.rows);
  }
  csv.Line("total", "all", "mean", summary.total_mean);
  csv.Line("total", "all", "lowest", summary.total_lowest);
  csv.Line("total", "all", "highest", summary.total_highest);
  csv.Bins("past_target", summary.past_target);
  // Both spreads share one layout through Bins, told apart only by the table name.
  csv.Bins("attempts", summary.attempts);
  return text;
}

}  // namespace hostmuster::stats
