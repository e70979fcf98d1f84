// Strict reading and writing of army files. The reader builds the army's
// rows as the catalogue lays them out, then asks the one check of an
// army's invariants, the same the build asks of the built-in armies.
#include "lists/army_file.h"

#include <bit>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

#include "catalogue/armies.h"
#include "catalogue/magic_items.h"
#include "generator/army_check.h"
#include "generator/rules.h"
#include "lists/army_link.h"
#include "lists/json_fields.h"
#include "lists/printable.h"
#include "lists/strict_json.h"

#ifndef __EMSCRIPTEN__
#include "lists/read_file.h"
#endif

namespace hostmuster::lists {

namespace {

namespace cat = catalogue;
namespace gen = generator;
using Json = nlohmann::json;

// The most unit rows: the grid's rows less the general, the magic, the
// honours and the end row.
constexpr int kMostUnitRows = cat::kRowCount - 4;

// Joins the rule names of gen::kRules with ", " for the unknown-rule refusal, in table order. It
// skips entries without a name and any name already written, so a name that several entries share
// shows once.
std::string RuleChoices() {
  std::string names;
  std::set<std::string_view> seen;
  for (const gen::RuleEntry& rule : gen::kRules) {
    if (rule.name.empty() || !seen.insert(rule.name).second) continue;
    if (!names.empty()) names += ", ";
    names += rule.name;
  }
  return names;
}

// Joins the kinds of cat::kBarrableItemKinds with ", " for the refusal of an unbarrable kind. The
// general's kind is not among them, and Barred words that case apart.
std::string KindChoices() {
  std::string kinds;
  for (std::string_view kind : cat::kBarrableItemKinds) {
    if (!kinds.empty()) kinds += ", ";
    kinds += kind;
  }
  return kinds;
}

// Refuses any key of `object` (at `path`) that `known` does not list.
void OnlyKnownKeys(const Json& object, const std::string& path,
                   std::initializer_list<std::string_view> known) {
  // Stops at the first key not in `known`. A top-level object passes an empty path, so its refusal
  // names the key alone.
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (std::string_view name : known) found = found || name == key;
    if (!found) {
      throw Refusal{"unknown field " + Echoed(key) +
                    (path.empty() ? "" : " in " + Quoted(path))};
    }
  }
}

// Format and version first: a newer file may lay out its fields otherwise.
void CheckFormat(const Json& json, const StrictJson& parsed) {
  // A format naming some other Hostmuster file gets its own refusal. substr(11) drops the
  // "hostmuster-" prefix, so "hostmuster-list" is refused as "a Hostmuster list, not an army".
  const auto format = json.find("format");
  if (format != json.end() && format->is_string() &&
      format->get_ref<const std::string&>().starts_with("hostmuster-")) {
    if (*format != kArmyFormatName) {
      throw Refusal{"a Hostmuster " + format->get<std::string>().substr(11) +
                    ", not an army"};
    }
  }
  // A missing format, a non-string one or one without the prefix all fall through to this same
  // plain refusal.
  if (format == json.end() || *format != kArmyFormatName) {
    throw Refusal{"not a Hostmuster army (no \"format\": \"hostmuster-army\")"};
  }
  const auto version = json.find("version");
  if (version == json.end()) throw Refusal{"missing field \"version\""};
  // Only an unsigned version above the one read here earns the newer-format message. Whole then
  // requires exactly kArmyFormatVersion, refusing 0, negatives and non-integers in its own words.
  if (version->is_number_unsigned() &&
      version->get<uint64_t>() > uint64_t(kArmyFormatVersion)) {
    throw Refusal{"made for a newer army format (version " + version->dump() +
                  "); this program reads version " +
                  std::to_string(kArmyFormatVersion)};
  }
  Whole(*version, "version", kArmyFormatVersion, kArmyFormatVersion, parsed);
}

// Builds a PlayersArmy from a file's fields, keeping each text it reads.
class ArmyBuilder {
 public:
  // Keeps the file's bytes as the army's text. json_ and parsed_ are references, so the builder
  // must not outlive the parsed value it was given.
  ArmyBuilder(const Json& json, const StrictJson& parsed, std::string bytes)
      : json_(json),
        parsed_(parsed),
        army_(std::make_shared<cat::PlayersArmy>()) {
    army_->text = std::move(bytes);
  }

  // The order here is fixed. The general and unit rows come first, because the magic row's index
  // follows the count of rows read. The bands add up in row, magic, honours order. Forced, barred
  // and trade come last, because they name rows by the names already read. CheckArmy then applies
  // the army's invariants, and only an army that passes gets its link.
  std::shared_ptr<const cat::PlayersArmy> Build() {
    OnlyKnownKeys(json_, "",
                  {"format", "version", "name", "edition", "general", "rows",
                   "magic", "honours", "forced", "barred", "trade"});
    cat::Army& view = army_->view;
    view.name = Text(Field(json_, "", "name"), "name");
    if (json_.contains("edition")) {
      view.edition = Text(json_["edition"], "edition");
    }
    General();
    UnitRows();
    // Row 0 is the general and rows 1 to n are the units. With 3 unit rows, magic is row 4 and
    // honours row 5; LayOut takes the unit row count, magic_row - 1.
    const int magic_row = static_cast<int>(rows_read_) + 1;
    // Read as its own statement so the magic share is added to band_ before the honours share.
    // Example: row shares 30 and 40, magic 20 and honours 10 give tops 30, 70, 90 and 100.
    const int32_t magic_top = Band("magic", magic_row);
    army_->LayOut(magic_row - 1, magic_top, Band("honours", magic_row + 1));
    // band_ holds the sum of every share read, so any total but 100 is refused here with the sum
    // named.
    if (band_ != 100) {
      throw Refusal{
          "the shares of \"rows\", \"magic\" and \"honours\" add up "
          "to " +
          std::to_string(band_) + "; they must add up to 100"};
    }
    Forced();
    Barred();
    Trade();
    if (const std::optional<gen::ArmyFault> fault = gen::CheckArmy(view)) {
      throw Refusal{Where(*fault) + "field " + Quoted(fault->field) + " " +
                    std::string(fault->problem) + Other(*fault)};
    }
    army_->link = WriteArmyLink(view);
    return army_;
  }

 private:
  // The army keeps each string, so the views set into its rows stay valid as long as the army
  // itself.
  std::string_view Text(const Json& value, const std::string& path) {
    return army_->Keep(String(value, path));
  }

  // Reads `key` of `object` through Whole with inclusive bounds, naming path.key in a refusal.
  int Number(const Json& object, const std::string& path, std::string_view key,
             int low, int high) {
    return Whole(Field(object, path, key), JsonField(path, key), low, high,
                 parsed_);
  }

  // Where a fault of the army's check lies, as a refusal starts.
  std::string Where(const gen::ArmyFault& fault) const {
    // A negative row marks a fault of the whole army, so no place is named. Unit rows are named by
    // their JSON index, which is one less than the row because "rows" holds no general: row 3 is
    // rows[2].
    if (fault.row < 0) return {};
    const std::string name = Quoted(army_->rows[fault.row].Name);
    if (fault.row == 0) return "general " + name + ": ";
    if (fault.row < army_->view.magic_row) {
      return JsonItem("rows", fault.row - 1) + " " + name + ": ";
    }
    return fault.row == army_->view.magic_row ? "magic: " : "honours: ";
  }

  // The second row of a fault between two rows, as the refusal ends.
  std::string Other(const gen::ArmyFault& fault) const {
    // A fault with `other` below 1 concerns a single row. Otherwise the second unit row is named
    // with its index and rule.
    if (fault.other < 1) return {};
    const cat::UnitEntry& entry = army_->rows[fault.other];
    return " " + JsonItem("rows", fault.other - 1) + " " + Quoted(entry.Name) +
           ", a " + Quoted(gen::RuleName(entry.Rule)) + " row";
  }

  // The general takes row 0, read from an object holding only a name and points.
  void General() {
    const Json& general = Object(Field(json_, "", "general"), "general");
    OnlyKnownKeys(general, "general", {"name", "points"});
    army_->rows[0] = cat::GeneralEntry(
        Text(Field(general, "general", "name"), "general.name"),
        static_cast<int16_t>(
            Number(general, "general", "points", 0, gen::kMostPoints)));
  }

  // The top of the next band, `share` rolls above the last.
  int32_t Band(const std::string& path, int row) {
    // Used for magic and honours, whose objects hold only a share.
    const Json& object = Object(Field(json_, "", path), path);
    OnlyKnownKeys(object, path, {"share"});
    return NextBand(object, path, row);
  }

  // A share runs from 1 to 100 and moves band_ up by that much; the value returned becomes the
  // row's Chance, the top of its band. A zero share names the unit row, whose name is already
  // read, or else just the magic or honours field.
  int32_t NextBand(const Json& object, const std::string& path, int row) {
    const int share = Number(object, path, "share", 0, 100);
    if (share == 0) {
      const std::string where = path.starts_with("rows")
                                    ? path + " " + Quoted(army_->rows[row].Name)
                                    : path;
      throw Refusal{where + ": field \"share\" must be at least 1"};
    }
    band_ += share;
    return band_;
  }

  // Unit row i of the array becomes catalogue row i + 1. rows_read_ is set before the loop, and
  // RowNamed later searches only rows up to it. Chance is set last so a refusal of the share can
  // quote the row's name.
  void UnitRows() {
    const Json& rows = Array(Field(json_, "", "rows"), "rows");
    if (rows.empty() || rows.size() > kMostUnitRows) {
      throw Refusal{"field \"rows\" must hold 1 to " +
                    std::to_string(kMostUnitRows) + " unit rows, not " +
                    std::to_string(rows.size())};
    }
    rows_read_ = rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string path = JsonItem("rows", i);
      const Json& row = Object(rows[i], path);
      OnlyKnownKeys(row, path,
                    {"name", "kind", "points", "min", "max", "share", "rule"});
      const int index = static_cast<int>(i) + 1;
      cat::UnitEntry& entry = army_->rows[index];
      entry.Name = Text(Field(row, path, "name"), JsonField(path, "name"));
      entry.Kind = Text(Field(row, path, "kind"), JsonField(path, "kind"));
      entry.Points = static_cast<int16_t>(
          Number(row, path, "points", 0, gen::kMostPoints));
      entry.MinCount = static_cast<int16_t>(
          Number(row, path, "min", 0, gen::kMostUnitCount));
      entry.MaxCount = static_cast<int16_t>(
          Number(row, path, "max", 0, gen::kMostUnitCount));
      const std::string& rule =
          String(Field(row, path, "rule"), JsonField(path, "rule"));
      // An unknown rule name is refused with the full list of rule names.
      const std::optional<int16_t> code = gen::RuleCodeNamed(rule);
      if (!code) {
        throw Refusal{path + " " + Quoted(entry.Name) +
                      ": field \"rule\" names " + Echoed(rule) +
                      "; the rules are " + RuleChoices()};
      }
      entry.Rule = *code;
      entry.Chance = NextBand(row, path, index);
    }
  }

  // The unit row named `name`, for a field that names rows.
  int RowNamed(const Json& value, const std::string& path) {
    // Matches names exactly among unit rows only, and the first row bearing a name is taken.
    // Reaching a bloodline row by name stops the search and refuses it as not a unit row.
    const std::string& name = String(value, path);
    for (int row = 1; row <= static_cast<int>(rows_read_); ++row) {
      if (army_->rows[row].Name != name) continue;
      if (army_->rows[row].Rule == cat::kRuleBloodline) break;
      return row;
    }
    throw Refusal{"field " + Quoted(path) + " names " + Echoed(name) +
                  ", which is not a unit row of this army"};
  }

  // Each row of the array at `path`, once; 0 when the field is absent.
  uint32_t RowSet(const Json& object, const std::string& path,
                  std::string_view key) {
    // Rows are kept as bits, 1 << row: naming rows 2 and 5 gives 36. A bit already set means the
    // name was listed twice, which is refused.
    if (!object.contains(key)) return 0;
    const std::string field = JsonField(path, key);
    const Json& names = Array(object[std::string(key)], field);
    uint32_t rows = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string item = JsonItem(field, i);
      const uint32_t bit = 1u << RowNamed(names[i], item);
      if (rows & bit) {
        throw Refusal{"field " + Quoted(item) + " names " +
                      Quoted(names[i].get<std::string>()) + " a second time"};
      }
      rows |= bit;
    }
    return rows;
  }

  void Forced() { army_->view.forced_rows = RowSet(json_, "", "forced"); }

  // Each entry must be a barrable kind; naming the general's kind gets its own wording. Every item
  // of the kind is flagged in barred_items, and finding a flag already set is refused as a repeat.
  void Barred() {
    if (!json_.contains("barred")) return;
    const Json& kinds = Array(json_["barred"], "barred");
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      const std::string item = JsonItem("barred", i);
      const std::string& kind = String(kinds[i], item);
      bool known = false;
      for (std::string_view barrable : cat::kBarrableItemKinds) {
        known = known || barrable == kind;
      }
      if (!known) {
        throw Refusal{
            "field " + Quoted(item) + " names " + Echoed(kind) +
            (kind == cat::kKindGeneral
                 ? "; the general's items cannot be barred"
                 : "; the item kinds that can be barred are " + KindChoices())};
      }
      const cat::ItemFlags items = cat::ItemsOfKind(kind);
      for (std::size_t item_index = 0; item_index < items.size();
           ++item_index) {
        if (!items[item_index]) continue;
        if (army_->view.barred_items[item_index]) {
          throw Refusal{"field " + Quoted(item) + " names " + Quoted(kind) +
                        " a second time"};
        }
        army_->view.barred_items[item_index] = true;
      }
    }
  }

  // "replace" and "with" each name one unit row; "weighed" names a set of rows.
  void Trade() {
    if (!json_.contains("trade")) return;
    const Json& trade = Object(json_["trade"], "trade");
    OnlyKnownKeys(trade, "trade", {"replace", "with", "weighed"});
    cat::Trade& facts = army_->view.trade;
    facts.replaced = static_cast<int8_t>(
        RowNamed(Field(trade, "trade", "replace"), "trade.replace"));
    facts.given = static_cast<int8_t>(
        RowNamed(Field(trade, "trade", "with"), "trade.with"));
    // Called for its check alone. Without it a missing "weighed" would read as no rows, since
    // RowSet returns 0 for an absent key.
    Field(trade, "trade", "weighed");
    facts.weighed = RowSet(trade, "trade", "weighed");
  }

  const Json& json_;
  const StrictJson& parsed_;
  std::shared_ptr<cat::PlayersArmy> army_;
  // rows_read_ counts the file's unit rows; band_ is the running total of shares read so far.
  std::size_t rows_read_ = 0;
  int32_t band_ = 0;
};

// The strict reader words its refusals for list files.
std::string ForArmy(std::string error) {
  // The strict JSON reader's refusals start "not one list:". Only that prefix is reworded; the
  // rest of the message is kept.
  constexpr std::string_view kListWord = "not one list:";
  if (error.starts_with(kListWord)) {
    error.replace(0, kListWord.size(), "not one army:");
  }
  return error;
}

// One value on one line, with a space after each comma and colon.
std::string Inline(const nlohmann::ordered_json& value) {
  // Writes objects and arrays on one line, recursively. Keys keep the insertion order of the
  // ordered JSON and are quoted through dump. Scalars are dumped compact, with invalid UTF-8
  // replaced rather than thrown on.
  if (value.is_object()) {
    std::string text = "{";
    for (const auto& [key, field] : value.items()) {
      if (text.size() > 1) text += ", ";
      text += Json(key).dump() + ": " + Inline(field);
    }
    return text + "}";
  }
  if (value.is_array()) {
    std::string text = "[";
    for (const auto& item : value) {
      if (text.size() > 1) text += ", ";
      text += Inline(item);
    }
    return text + "]";
  }
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Walks the set bits lowest first: countr_zero gives the row and left &= left - 1 clears it. So 36
// gives the names of rows 2 then 5.
nlohmann::ordered_json RowNames(const cat::Army& army, uint32_t rows) {
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  for (uint32_t left = rows; left != 0; left &= left - 1) {
    names.push_back(std::string(army.Row(std::countr_zero(left)).Name));
  }
  return names;
}

}  // namespace

// Checks run cheapest first: size, then blank-only text, then the strict parse, then the object,
// format and build. Every refusal comes back as one line in `error`, with a null army.
ArmyRead ReadArmyFile(std::string_view bytes) {
  if (bytes.size() > kMaxArmyFileBytes) return {nullptr, "larger than 1 MiB"};
  if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    return {nullptr, "empty"};
  }
  const StrictJson parsed = ReadStrictJson(bytes);
  if (!parsed.error.empty()) return {nullptr, ForArmy(parsed.error)};
  try {
    if (!parsed.value.is_object()) {
      throw Refusal{"not a Hostmuster army (not a JSON object)"};
    }
    CheckFormat(parsed.value, parsed);
    // A copy of the bytes goes into the army as its text.
    return {ArmyBuilder(parsed.value, parsed, std::string(bytes)).Build(), {}};
  } catch (const Refusal& refusal) {
    return {nullptr, refusal.reason};
  } catch (const Json::exception&) {
    // Every value's type is checked before it is read; this keeps the
    // promise of one line should a check miss one.
    return {nullptr, "not a Hostmuster army (a field of a wrong type)"};
  }
}

// Writes the file by hand rather than through one dump, so each field and each unit row takes one
// line. Shares are written as the differences between successive Chance tops: tops 30, 70, 90, 100
// give row shares 30 and 40, magic 20 and honours 10.
std::string WriteArmyFile(const cat::Army& army) {
  using Ordered = nlohmann::ordered_json;
  std::string text = "{\n";
  const auto line = [&text](std::string_view key, const Ordered& value,
                            bool last = false) {
    text +=
        "  " + Json(key).dump() + ": " + Inline(value) + (last ? "\n" : ",\n");
  };
  line("format", kArmyFormatName);
  line("version", kArmyFormatVersion);
  line("name", std::string(army.name));
  if (!army.edition.empty()) line("edition", std::string(army.edition));
  line("general", Ordered{{"name", std::string(army.Row(0).Name)},
                          {"points", army.Row(0).Points}});
  text += "  \"rows\": [\n";
  int32_t band = 0;
  for (int row = 1; row < army.magic_row; ++row) {
    const cat::UnitEntry& entry = army.Row(row);
    text += "    " +
            Inline(Ordered{{"name", std::string(entry.Name)},
                           {"kind", std::string(entry.Kind)},
                           {"points", entry.Points},
                           {"min", entry.MinCount},
                           {"max", entry.MaxCount},
                           {"share", entry.Chance - band},
                           {"rule", std::string(gen::RuleName(entry.Rule))}}) +
            (row + 1 < army.magic_row ? ",\n" : "\n");
    band = entry.Chance;
  }
  text += "  ],\n";
  const int32_t magic_top = army.Row(army.magic_row).Chance;
  line("magic", Ordered{{"share", magic_top - band}});
  // Whether any optional field follows honours; only then does the honours line take a trailing
  // comma.
  const bool more = army.forced_rows != 0 || army.trade.replaced != 0 ||
                    army.barred_items != cat::ItemFlags{};
  line("honours",
       Ordered{{"share", army.Row(army.magic_row + 1).Chance - magic_top}},
       !more);
  // The optional fields are gathered first so the last one written knows to end without a comma.
  std::vector<std::pair<std::string_view, Ordered>> optional;
  if (army.forced_rows != 0) {
    optional.emplace_back("forced", RowNames(army, army.forced_rows));
  }
  // A kind is listed once if any of its items is barred, in the order of kBarrableItemKinds.
  if (army.barred_items != cat::ItemFlags{}) {
    Ordered kinds = Ordered::array();
    for (std::string_view kind : cat::kBarrableItemKinds) {
      const cat::ItemFlags items = cat::ItemsOfKind(kind);
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] && army.barred_items[i]) {
          kinds.push_back(std::string(kind));
          break;
        }
      }
    }
    optional.emplace_back("barred", std::move(kinds));
  }
  // A replaced row of 0 means no trade, since row 0 is the general, not a unit row.
  if (army.trade.replaced != 0) {
    optional.emplace_back(
        "trade",
        Ordered{{"replace", std::string(army.Row(army.trade.replaced).Name)},
                {"with", std::string(army.Row(army.trade.given).Name)},
                {"weighed", RowNames(army, army.trade.weighed)}});
  }
  for (std::size_t i = 0; i < optional.size(); ++i) {
    line(optional[i].first, optional[i].second, i + 1 == optional.size());
  }
  return text + "}\n";
}

// Link errors pass through unchanged. A good link's army is written as a file and read back, so
// its text is file text and the file reader's checks apply to it as well.
ArmyRead ReadArmyLinkAsFile(std::string_view link) {
  const ArmyRead read = ReadArmyLink(link);
  if (!read.army) return read;
  return ReadArmyFile(WriteArmyFile(read.army->view));
}

#ifndef __EMSCRIPTEN__
// Errors from reading the file come back unchanged. Its bytes then go through ReadArmyFile, whose
// size check refuses an oversize file.
ArmyRead ReadArmyFileAt(const std::string& path) {
  const FileBytes file = ReadRegularFile(path, kMaxArmyFileBytes);
  if (!file.error.empty()) return {nullptr, file.error};
  return ReadArmyFile(file.bytes);
}
#endif

}  // namespace hostmuster::lists
