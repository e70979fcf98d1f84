// Strict reading: a list file is refused with one reason unless every
// field is present with its type and in its range.
#include "lists/read_list_file.h"

#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "catalogue/armies.h"
#include "catalogue/army_names.h"
#include "catalogue/records.h"
#include "catalogue/unit_rows.h"
#include "generator/constraints.h"
#include "generator/name_characters.h"
#include "generator/seed_text.h"
#include "lists/army_file.h"
#include "lists/hex.h"
#include "lists/json_fields.h"
#include "lists/list_file.h"
#include "lists/printable.h"
#include "lists/strict_json.h"

namespace hostmuster::lists {

namespace {

using Json = nlohmann::json;

std::string Join(const std::string& path, std::string_view key) {
  return JsonField(path, key);
}

std::string Item(const std::string& path, std::size_t index) {
  return JsonItem(path, index);
}

// The text of floating numbers by their path, which the parsed values have
// lost (StrictJson::number_text).
using NumberText = std::map<std::string, std::string, std::less<>>;

// The number as the file writes it, where it was kept.
std::string Written(const Json& value, const std::string& path,
                    const NumberText& texts) {
  const auto found = texts.find(path);
  if (found != texts.end()) return found->second;
  // The library reads "-0" as a signed zero integer and "0" as unsigned.
  if (value.is_number_integer() && !value.is_number_unsigned() &&
      value.get<int64_t>() == 0) {
    return "-0";
  }
  return value.dump();
}

bool Bool(const Json& value, const std::string& path) {
  if (!value.is_boolean()) WrongType(path, "true or false", value);
  return value.get<bool>();
}

int Integer(const Json& value, const std::string& path, int64_t low,
            int64_t high, const NumberText& texts) {
  if (value.is_number_float()) {
    // Digits alone past 2^64 arrive as a double too; those are out of range.
    const std::string text = Written(value, path, texts);
    if (generator::ReadSeed(text).fault != generator::SeedFault::kNotWhole) {
      throw Refusal{"field " + Quoted(path) + " is " + text + ", outside " +
                    std::to_string(low) + " to " + std::to_string(high)};
    }
    throw Refusal{"field " + Quoted(path) + " must be a whole number, not " +
                  text};
  }
  if (!value.is_number_integer()) WrongType(path, "a whole number", value);
  if (WrittenAsMinusZero(value)) {
    throw Refusal{"field " + Quoted(path) + " must be a whole number, not -0"};
  }
  const bool in_range = !(value.is_number_unsigned() &&
                          value.get<uint64_t>() >
                              uint64_t(std::numeric_limits<int64_t>::max())) &&
                        value.get<int64_t>() >= low &&
                        value.get<int64_t>() <= high;
  if (!in_range) {
    throw Refusal{"field " + Quoted(path) + " is " + value.dump() +
                  ", outside " + std::to_string(low) + " to " +
                  std::to_string(high)};
  }
  return static_cast<int>(value.get<int64_t>());
}

// Any whole number from 0 to 2^64 - 1, refused as every other seed is:
// "-0", "5.0" and "1e3" are not whole numbers however they round.
uint64_t Seed(const Json& value, const std::string& path,
              const NumberText& texts) {
  if (value.is_number_unsigned()) return value.get<uint64_t>();
  if (!value.is_number()) WrongType(path, "a whole number", value);
  const generator::SeedText read =
      generator::ReadSeed(Written(value, path, texts));
  const std::string_view why =
      read.seed ? std::string_view("is not a whole number") : read.error;
  throw Refusal{"field " + Quoted(path) + " " + std::string(why)};
}

// A name as the army reader takes names, without a character that would
// act on a terminal or that a link could not carry.
const std::string& Name(const Json& value, const std::string& path) {
  const std::string& name = String(value, path);
  if (generator::HoldsNameControl(name)) {
    throw Refusal{"field " + Quoted(path) + " holds a control character"};
  }
  return name;
}

std::vector<std::string> Strings(const Json& value, const std::string& path) {
  std::vector<std::string> strings;
  const Json& array = Array(value, path);
  for (std::size_t i = 0; i < array.size(); ++i) {
    strings.push_back(String(array[i], Item(path, i)));
  }
  return strings;
}

constexpr int64_t kIntMax = std::numeric_limits<int>::max();

// A factor's setting, named by one of the words of `words`.
template <typename Factor, std::size_t N>
Factor FactorNamed(const Json& value, const std::string& path,
                   const window::FactorWord<Factor> (&words)[N]) {
  const std::optional<Factor> factor =
      window::FactorOf(words, String(value, path));
  if (!factor) {
    throw Refusal{"field " + Quoted(path) + " must be " +
                  window::Choices(words, true)};
  }
  return *factor;
}

// What a list of row counts may hold: the key, and the counts a row may
// have under it.
struct RowCountsKind {
  std::string_view key;
  int fewest;
  int most;
};
constexpr RowCountsKind kOwned = {"own", 0, generator::kMostOwned};
constexpr RowCountsKind kKept = {"keep", generator::kFewestKept,
                                 generator::kMostKept};

// The row of one entry: a unit row of `army`, named by its number and its
// name alike.
int ReadRow(const Json& object, const std::string& at,
            const catalogue::Army& army, const NumberText& texts) {
  const std::string row_at = Join(at, "row");
  const int row = Integer(Field(object, at, "row"), row_at, 1,
                          catalogue::kRowCount - 1, texts);
  const std::string army_name(army.name);
  if (!army.IsUnitRow(row)) {
    throw Refusal{"field " + Quoted(row_at) + " is " + std::to_string(row) +
                  ", not a unit row of " + army_name};
  }
  const std::string name_at = Join(at, "name");
  const std::string name = String(Field(object, at, "name"), name_at);
  // The name as listed: a row number in its place would be a second
  // spelling of the same file.
  if (name != UnitRowName(army, row)) {
    throw Refusal{"field " + Quoted(name_at) + " is " + Quoted(name) +
                  ", but row " + std::to_string(row) + " of " + army_name +
                  " is " + Quoted(UnitRowName(army, row))};
  }
  return row;
}

// Entries of exactly `row`, `name` and `count`, rows ascending and each
// once, so that one set of counts has one spelling. Empty lists are left
// out by every writer, and refused for the same reason.
generator::RowCounts ReadRowCounts(const Json& json, const std::string& path,
                                   const catalogue::Army& army,
                                   const RowCountsKind& kind,
                                   const NumberText& texts) {
  const Json& array = Array(json, path);
  if (array.empty()) {
    throw Refusal{"field " + Quoted(path) +
                  " is empty; a list without any leaves it out"};
  }
  generator::RowCounts counts;
  int last_row = 0;
  for (std::size_t i = 0; i < array.size(); ++i) {
    const std::string at = Item(path, i);
    const Json& object = Object(array[i], at);
    for (const auto& [key, value] : object.items()) {
      if (key != "row" && key != "name" && key != "count") {
        throw Refusal{"unknown field " + Quoted(Join(at, key)) +
                      " (an entry has only row, name and count)"};
      }
    }
    const int row = ReadRow(object, at, army, texts);
    if (row <= last_row) {
      throw Refusal{"field " + Quoted(Join(at, "row")) + " is " +
                    std::to_string(row) + ", not after row " +
                    std::to_string(last_row) +
                    " (rows go in ascending order, each once)"};
    }
    last_row = row;
    counts.Set(row, Integer(Field(object, at, "count"), Join(at, "count"),
                            kind.fewest, kind.most, texts));
  }
  return counts;
}

// The collection and kept rows, only in a file of the version that has
// them, and then at least one of the two.
generator::Constraints ReadConstraints(const Json& object,
                                       const std::string& path,
                                       const catalogue::Army& army, int version,
                                       const NumberText& texts) {
  generator::Constraints constraints;
  for (const RowCountsKind* kind : {&kOwned, &kKept}) {
    const auto found = object.find(kind->key);
    if (found == object.end()) continue;
    const std::string at = Join(path, kind->key);
    if (version < kConstraintsFormatVersion) {
      throw Refusal{"field " + Quoted(at) + " needs version " +
                    std::to_string(kConstraintsFormatVersion) +
                    ", not version " + std::to_string(version)};
    }
    (kind == &kOwned ? constraints.owned : constraints.kept) =
        ReadRowCounts(*found, at, army, *kind, texts);
  }
  if (version == kConstraintsFormatVersion && constraints.empty()) {
    throw Refusal{"version " + std::to_string(kConstraintsFormatVersion) +
                  " without \"" + Join(path, kOwned.key) + "\" or \"" +
                  Join(path, kKept.key) +
                  "\"; a list drawn without them is version " +
                  std::to_string(kFirstFormatVersion)};
  }
  return constraints;
}

// The player's army a list of the third version carries whole, read as an
// army file is, and named in "army" as it names itself.
catalogue::PlayersArmyRef ReadPlayersArmy(
    const Json& object, const std::string& path,
    const std::pair<const Json&, std::string>& army_field) {
  const std::string at = Join(path, "army_file");
  const ArmyRead read =
      ReadArmyFile(String(Field(object, path, "army_file"), at));
  if (!read.army) {
    throw Refusal{"field " + Quoted(at) + " is not an army: " + read.error};
  }
  const std::string name = String(army_field.first, army_field.second);
  if (name != read.army->view.name) {
    throw Refusal{"field " + Quoted(army_field.second) + " is " + Quoted(name) +
                  ", but the army in " + Quoted(at) + " is " +
                  Quoted(read.army->view.name)};
  }
  return {read.army};
}

window::Inputs ReadInputs(const Json& json, const std::string& path,
                          int version, const NumberText& texts) {
  const Json& object = Object(json, path);
  const auto field = [&](std::string_view key) {
    return std::pair<const Json&, std::string>(Field(object, path, key),
                                               Join(path, key));
  };
  window::Inputs inputs;
  // The third version is a player's army's; the fourth, a list drawn
  // together, may be of any army.
  if (version == kPlayersArmyFormatVersion ||
      (version >= kTogetherFormatVersion && object.contains("army_file"))) {
    inputs.army = 0;
    inputs.players_army = ReadPlayersArmy(object, path, field("army"));
  } else {
    if (object.contains("army_file")) {
      throw Refusal{"field " + Quoted(Join(path, "army_file")) +
                    " needs version " +
                    std::to_string(kPlayersArmyFormatVersion) +
                    ", not version " + std::to_string(version)};
    }
    auto [value, at] = field("army");
    inputs.army = Integer(value, at, 1, catalogue::kArmyCount, texts);
  }
  {
    auto [value, at] = field("points");
    inputs.points = String(value, at);
  }
  {
    auto [value, at] = field("magic");
    inputs.magic = Bool(value, at);
  }
  {
    auto [value, at] = field("orb");
    inputs.orb = Bool(value, at);
  }
  {
    auto [value, at] = field("honours");
    inputs.honours = Bool(value, at);
  }
  {
    auto [value, at] = field("max");
    inputs.max = FactorNamed(value, at, window::kMaxWords);
  }
  {
    auto [value, at] = field("min");
    inputs.min = FactorNamed(value, at, window::kMinWords);
  }
  inputs.constraints =
      ReadConstraints(object, path, window::ArmyOf(inputs), version, texts);
  return inputs;
}

std::vector<Unit> ReadUnits(const Json& json, const std::string& path,
                            const NumberText& texts) {
  std::vector<Unit> units;
  const Json& array = Array(json, path);
  for (std::size_t i = 0; i < array.size(); ++i) {
    const std::string at = Item(path, i);
    const Json& object = Object(array[i], at);
    Unit unit;
    unit.name = Name(Field(object, at, "name"), Join(at, "name"));
    unit.count = Integer(Field(object, at, "count"), Join(at, "count"), 0,
                         kIntMax, texts);
    unit.points = Integer(Field(object, at, "points"), Join(at, "points"), 0,
                          kIntMax, texts);
    units.push_back(std::move(unit));
  }
  return units;
}

Columns ReadColumns(const Json& json, const std::string& path) {
  const Json& object = Object(json, path);
  Columns columns;
  columns.names = Strings(Field(object, path, "names"), Join(path, "names"));
  columns.counts = Strings(Field(object, path, "counts"), Join(path, "counts"));
  columns.points = Strings(Field(object, path, "points"), Join(path, "points"));
  return columns;
}

// The chain of a list drawn together, each part as written: whether it
// holds is for the verifier to say.
DrawnTogether ReadTogether(const Json& json) {
  const std::string path = "together";
  const Json& object = Object(json, path);
  const auto hex = [&](std::string_view key) {
    const std::string at = Join(path, key);
    const std::string& text = String(Field(object, path, key), at);
    // One spelling, as it is written: a hash is hashed again as text.
    const std::optional<Digest> bytes = ReadHex32(text);
    if (!bytes || Hex(*bytes) != text) {
      throw Refusal{"field " + Quoted(at) +
                    " must be 64 lowercase hexadecimal digits"};
    }
    return *bytes;
  };
  DrawnTogether chain;
  const std::string& role =
      String(Field(object, path, "role"), "together.role");
  if (role != "A" && role != "B") {
    throw Refusal{"field \"together.role\" must be \"A\" or \"B\", not " +
                  Quoted(role)};
  }
  chain.role = role == "A" ? Role::kA : Role::kB;
  chain.game = String(Field(object, path, "game"), "together.game");
  chain.commitment = hex("commitment");
  chain.a = hex("a");
  chain.b = hex("b");
  return chain;
}

// Format and version first: a newer file may lay out its fields otherwise.
// Returns the version.
int CheckFormat(const Json& json, const NumberText& texts) {
  const auto format = json.find("format");
  if (format == json.end() || *format != kFormatName) {
    throw Refusal{"not a Hostmuster list (no \"format\": \"hostmuster-list\")"};
  }
  const Json& version = Field(json, "", "version");
  if (version.is_number_unsigned() &&
      version.get<uint64_t>() > kFormatVersion) {
    throw Refusal{"made for a newer list format (version " + version.dump() +
                  "); this program reads versions up to " +
                  std::to_string(kFormatVersion)};
  }
  return Integer(version, "version", kFirstFormatVersion, kFormatVersion,
                 texts);
}

ListFile ReadFields(const Json& json, int version, const NumberText& texts) {
  const auto field = [&](std::string_view key) -> const Json& {
    return Field(json, "", key);
  };
  ListFile list;
  const Json& program = Object(field("program"), "program");
  list.program_name = String(Field(program, "program", "name"), "program.name");
  list.program_version =
      String(Field(program, "program", "version"), "program.version");
  list.seed = Seed(field("seed"), "seed", texts);
  list.inputs = ReadInputs(field("inputs"), "inputs", version, texts);
  list.army = Name(field("army"), "army");
  list.target = String(field("target"), "target");
  list.attempts = Integer(field("attempts"), "attempts", 1, kIntMax, texts);
  list.units = ReadUnits(field("units"), "units", texts);
  list.honours = Strings(field("honours"), "honours");
  list.magic = Strings(field("magic"), "magic");
  list.total = Integer(field("total"), "total", 0, kIntMax, texts);
  list.columns = ReadColumns(field("columns"), "columns");
  const auto together = json.find("together");
  if (together != json.end()) {
    if (version < kTogetherFormatVersion) {
      throw Refusal{"field \"together\" needs version " +
                    std::to_string(kTogetherFormatVersion) + ", not version " +
                    std::to_string(version)};
    }
    list.together = ReadTogether(*together);
  } else if (version == kTogetherFormatVersion) {
    throw Refusal{"version " + std::to_string(kTogetherFormatVersion) +
                  " without \"together\"; only a list drawn together is"};
  }
  return list;
}

}  // namespace

ReadResult ReadListFile(std::string_view bytes) {
  if (bytes.size() > kMaxFileBytes) return {std::nullopt, TooLargeLine()};
  if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    return {std::nullopt, "empty"};
  }
  const StrictJson parsed = ReadStrictJson(bytes);
  if (!parsed.error.empty()) return {std::nullopt, parsed.error};
  const Json& json = parsed.value;
  try {
    if (!json.is_object()) {
      throw Refusal{"not a Hostmuster list (not a JSON object)"};
    }
    const int version = CheckFormat(json, parsed.number_text);
    return {ReadFields(json, version, parsed.number_text), {}};
  } catch (const Refusal& refusal) {
    return {std::nullopt, refusal.reason};
  } catch (const Json::exception&) {
    // Every field's type is checked before it is read; this keeps the
    // promise of one line should a check miss one.
    return {std::nullopt, "not a Hostmuster list (a field of a wrong type)"};
  }
}

}  // namespace hostmuster::lists
