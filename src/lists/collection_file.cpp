// Strict reading of a collection file: refused with one reason unless the
// format, the version and every army, row and count are known and in range.
#include "lists/collection_file.h"

#include <nlohmann/json.hpp>

#include "catalogue/armies.h"
#include "catalogue/army_names.h"
#include "catalogue/unit_rows.h"
#include "generator/name_characters.h"
#include "lists/json_fields.h"
#include "lists/printable.h"
#include "lists/strict_json.h"
#include "window/selection.h"

#ifndef __EMSCRIPTEN__
#include "lists/read_file.h"
#endif

namespace hostmuster::lists {

namespace {

namespace cat = catalogue;
using Json = nlohmann::json;

constexpr std::string_view kPlayersKey = "players_armies";

std::string_view RowName(int army, int row) {
  return cat::kCatalogue[army][row].Name;
}

std::string UnitRowChoices(int army) {
  std::string names;
  for (int row = 1; row < cat::MagicRow(army); ++row) {
    if (!cat::IsUnitRow(army, row)) continue;
    if (!names.empty()) names += ", ";
    names += RowName(army, row);
  }
  return names;
}

// The army a key of "armies" names, by its name as listed alone: a number
// would let one army appear twice under two keys.
int ArmyOfKey(std::string_view key) {
  if (const auto army = cat::FindArmy(key, cat::ArmySpelling::kAsListed)) {
    return *army;
  }
  // A number is the command line's spelling, never a file's.
  if (AllDigits(key) && key.front() != '0') {
    if (const auto number =
            cat::FindArmy(key, cat::ArmySpelling::kAnyCaseOrNumber)) {
      throw Refusal{"army " + Quoted(key) +
                    " in \"armies\" goes by its name: " +
                    Quoted(cat::ArmyName(*number))};
    }
  }
  throw Refusal{"unknown army " + Echoed(key) +
                " in \"armies\"; the armies are " + cat::ArmyChoices()};
}

// The unit row a key of an army names, by its name as listed alone. A row
// number is refused: it would let one row appear twice under two keys, and
// would name another row, without a word, should a list gain a row.
int FindRow(int army, std::string_view key, const std::string& path) {
  const std::optional<int> row = cat::FindUnitRow(army, key);
  if (row && AllDigits(key)) {
    throw Refusal{"row " + Quoted(key) + " in " + Quoted(path) +
                  " goes by its name: " + Quoted(RowName(army, *row))};
  }
  if (row) return *row;
  for (int other = 0; other < cat::EndRow(army); ++other) {
    if (RowName(army, other) == key) {
      throw Refusal{Quoted(key) + " in " + Quoted(path) +
                    " is not a unit row; only unit rows can be owned"};
    }
  }
  throw Refusal{std::string(cat::ArmyName(army)) + " has no unit row " +
                Echoed(key) + "; its unit rows are " + UnitRowChoices(army)};
}

// Format and version first: a newer file may lay out its fields otherwise.
void CheckFormat(const Json& json, const StrictJson& parsed) {
  const auto format = json.find("format");
  if (format != json.end() && *format == "hostmuster-list") {
    throw Refusal{"a Hostmuster list, not a collection"};
  }
  if (format == json.end() || *format != kCollectionFormatName) {
    throw Refusal{
        "not a Hostmuster collection (no \"format\": "
        "\"hostmuster-collection\")"};
  }
  const auto version = json.find("version");
  if (version == json.end()) throw Refusal{"missing field \"version\""};
  if (version->is_number_unsigned() &&
      version->get<uint64_t>() > uint64_t(kCollectionFormatVersion)) {
    throw Refusal{"made for a newer collection format (version " +
                  version->dump() + "); this program reads version " +
                  std::to_string(kCollectionFormatVersion)};
  }
  Whole(*version, "version", kCollectionFormatVersion, kCollectionFormatVersion,
        parsed);
}

generator::RowCounts ReadArmy(int army, const Json& rows,
                              const std::string& path,
                              const StrictJson& parsed) {
  generator::RowCounts owned;
  for (const auto& [key, count] : Object(rows, path).items()) {
    const int row = FindRow(army, key, path);
    owned.Set(row, Whole(count, JsonField(path, key), 0, generator::kMostOwned,
                         parsed));
  }
  return owned;
}

// Refuses a key of the object at `path` that no army file's name can be,
// as it would keep counts that no army ever reads.
void NoControl(std::string_view key, std::string_view what,
               const std::string& path) {
  if (generator::HoldsNameControl(key)) {
    throw Refusal{std::string(what) + " " + Echoed(key) + " in " +
                  Echoed(path) + " holds a control character"};
  }
}

// The players' armies' counts, kept by name: which rows they name is known
// only once the army is at hand.
void ReadPlayersArmies(const Json& armies, Collection& collection,
                       const StrictJson& parsed) {
  for (const auto& [key, rows] :
       Object(armies, std::string(kPlayersKey)).items()) {
    const std::string path = JsonField(std::string(kPlayersKey), key);
    NoControl(key, "army", std::string(kPlayersKey));
    std::map<std::string, int>& owned = collection.players[key];
    for (const auto& [row, count] : Object(rows, path).items()) {
      NoControl(row, "row", path);
      owned[row] =
          Whole(count, JsonField(path, row), 0, generator::kMostOwned, parsed);
    }
  }
}

Collection ReadFields(const Json& json, const StrictJson& parsed) {
  const auto armies = json.find("armies");
  if (armies == json.end()) throw Refusal{"missing field \"armies\""};
  Collection collection;
  for (const auto& [key, rows] : Object(*armies, "armies").items()) {
    const int army = ArmyOfKey(key);
    collection.owned[army] =
        ReadArmy(army, rows, JsonField("armies", key), parsed);
  }
  if (const auto players = json.find(kPlayersKey); players != json.end()) {
    ReadPlayersArmies(*players, collection, parsed);
  }
  return collection;
}

// The strict reader words its refusals for list files.
std::string ForCollection(std::string error) {
  constexpr std::string_view kListWord = "not one list:";
  if (error.starts_with(kListWord)) {
    error.replace(0, kListWord.size(), "not one collection:");
  }
  return error;
}

}  // namespace

CollectionRead ReadCollectionFile(std::string_view bytes) {
  if (bytes.size() > kMaxCollectionFileBytes) {
    return {std::nullopt, "larger than 1 MiB"};
  }
  if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    return {std::nullopt, "empty"};
  }
  const StrictJson parsed = ReadStrictJson(bytes);
  if (!parsed.error.empty()) {
    return {std::nullopt, ForCollection(parsed.error)};
  }
  try {
    if (!parsed.value.is_object()) {
      throw Refusal{"not a Hostmuster collection (not a JSON object)"};
    }
    CheckFormat(parsed.value, parsed);
    return {ReadFields(parsed.value, parsed), {}};
  } catch (const Refusal& refusal) {
    return {std::nullopt, refusal.reason};
  } catch (const Json::exception&) {
    // Every value's type is checked before it is read; this keeps the
    // promise of one line should a check miss one.
    return {std::nullopt,
            "not a Hostmuster collection (a field of a wrong type)"};
  }
}

std::string WriteCollectionFile(const Collection& collection) {
  nlohmann::ordered_json armies = nlohmann::ordered_json::object();
  for (int army = 1; army <= cat::kArmyCount; ++army) {
    const generator::RowCounts& owned = collection.owned[army];
    if (owned.empty()) continue;
    nlohmann::ordered_json rows = nlohmann::ordered_json::object();
    for (const generator::RowCount& entry : owned.Entries()) {
      rows[std::string(RowName(army, entry.row))] = entry.count;
    }
    armies[std::string(cat::ArmyName(army))] = std::move(rows);
  }
  nlohmann::ordered_json file = {
      {"format", kCollectionFormatName},
      {"version", kCollectionFormatVersion},
      {"armies", std::move(armies)},
  };
  if (!collection.players.empty()) {
    nlohmann::ordered_json players = nlohmann::ordered_json::object();
    for (const auto& [name, rows] : collection.players) {
      nlohmann::ordered_json& owned = players[name];
      owned = nlohmann::ordered_json::object();
      for (const auto& [row, count] : rows) owned[row] = count;
    }
    file[std::string(kPlayersKey)] = std::move(players);
  }
  return file.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) +
         "\n";
}

generator::RowCounts PlayersOwned(const Collection& collection,
                                  const cat::Army& army) {
  generator::RowCounts owned;
  const auto found = collection.players.find(army.name);
  if (found == collection.players.end()) return owned;
  for (const auto& [name, count] : found->second) {
    // Rows go by name in a collection, never by number.
    if (AllDigits(name)) continue;
    if (const std::optional<int> row = cat::FindUnitRow(army, name)) {
      owned.Set(*row, count);
    }
  }
  return owned;
}

void ShowPlayersCollections(const Collection& collection,
                            window::Selection& window) {
  for (int army = cat::kArmyCount + 1; army <= window.ArmyCount(); ++army) {
    window.holdings().SetCollection(
        army, PlayersOwned(collection, window.ArmyAt(army)));
  }
}

void SetPlayersOwned(Collection& collection, const cat::Army& army,
                     const generator::RowCounts& owned) {
  std::map<std::string, int>& rows = collection.players[std::string(army.name)];
  std::erase_if(rows, [&army](const auto& entry) {
    return !AllDigits(entry.first) &&
           cat::FindUnitRow(army, entry.first).has_value();
  });
  for (const generator::RowCount& entry : owned.Entries()) {
    rows[std::string(army.Row(entry.row).Name)] = entry.count;
  }
  if (rows.empty()) collection.players.erase(std::string(army.name));
}

#ifndef __EMSCRIPTEN__
CollectionRead ReadCollectionFileAt(const std::string& path) {
  const FileBytes file = ReadRegularFile(path, kMaxCollectionFileBytes);
  if (!file.error.empty()) return {std::nullopt, file.error};
  return ReadCollectionFile(file.bytes);
}
#endif

}  // namespace hostmuster::lists
