#include "lists/list_file.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "catalogue/unit_rows.h"
#include "lists/list_file_counts.h"
#include "lists/program_version.h"
#include "window/selection.h"

namespace hostmuster::lists {

namespace {

using Json = nlohmann::ordered_json;

std::vector<Unit> UnitsOf(const window::Selection& window) {
  const generator::RunState& state = window.state();
  const auto& names = window.List2.Lines();
  std::vector<Unit> units;
  for (std::size_t row = 0; row < window.List3.Lines().size(); ++row) {
    const int count = state.Picked[row].Count;
    const int points = state.Entry(static_cast<int>(row)).Points;
    units.push_back({names[row], count, count * points});
  }
  return units;
}

std::vector<std::string> HonoursOf(const generator::RunState& state) {
  std::vector<std::string> honours;
  for (int i = 1; i <= state.HonourCount; ++i) {
    honours.push_back(state.HonourLines[i].Text());
  }
  return honours;
}

std::vector<std::string> MagicOf(const generator::RunState& state) {
  std::vector<std::string> magic;
  for (int i = 0; i < state.MagicCount; ++i) {
    magic.emplace_back(state.MagicPicks[i]);
  }
  return magic;
}

// A document is filled in place: a field keeps its place, so the keys come
// in the order of the first fill, and a text keeps its buffer, so filling
// it for the next list allocates only where a text outgrows the last one.
void SetText(Json& slot, std::string_view text) {
  if (slot.is_string()) {
    slot.get_ref<std::string&>().assign(text);
  } else {
    slot = std::string(text);
  }
}

Json::array_t& ArrayOf(Json& slot, std::size_t size) {
  if (!slot.is_array()) slot = Json::array();
  Json::array_t& array = slot.get_ref<Json::array_t&>();
  array.resize(size);
  return array;
}

void SetTexts(Json& slot, const std::vector<std::string>& texts) {
  Json::array_t& array = ArrayOf(slot, texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) SetText(array[i], texts[i]);
}

void SetUnits(Json& slot, const std::vector<Unit>& units) {
  Json::array_t& array = ArrayOf(slot, units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    Json& unit = array[i];
    SetText(unit["name"], units[i].name);
    unit["count"] = units[i].count;
    unit["points"] = units[i].points;
  }
}

// army, points, magic, orb, honours, max and min.
constexpr std::size_t kInputKeysOfEveryList = 7;

void SetInputs(Json& inputs, const window::Inputs& from) {
  if (from.players_army) {
    SetText(inputs["army"], from.players_army->view.name);
  } else {
    inputs["army"] = from.army;
  }
  SetText(inputs["points"], from.points);
  inputs["magic"] = from.magic;
  inputs["orb"] = from.orb;
  inputs["honours"] = from.honours;
  SetText(inputs["max"], Word(from.max));
  SetText(inputs["min"], Word(from.min));
  // The counts come after the keys above and are set anew for every list,
  // so a list without them keeps the bytes of the first version whatever
  // the writer wrote before. Dropping them from the end costs a line
  // without them nothing; erasing by key costs a search.
  Json::object_t& keys = inputs.get_ref<Json::object_t&>();
  while (keys.size() > kInputKeysOfEveryList) keys.pop_back();
  if (!from.constraints.empty()) {
    SetConstraints(inputs, window::ArmyOf(from), from.constraints);
  }
  if (from.players_army) SetText(inputs["army_file"], from.players_army->text);
}

// Sets each key in the documented order, which is the order a fresh
// document takes.
void Fill(Json& json, const ListFile& list) {
  SetText(json["format"], kFormatName);
  json["version"] =
      list.together ? kTogetherFormatVersion : FormatVersionOf(list.inputs);
  Json& program = json["program"];
  SetText(program["name"], list.program_name);
  SetText(program["version"], list.program_version);
  json["seed"] = list.seed;
  SetInputs(json["inputs"], list.inputs);
  SetText(json["army"], list.army);
  SetText(json["target"], list.target);
  json["attempts"] = list.attempts;
  SetUnits(json["units"], list.units);
  SetTexts(json["honours"], list.honours);
  SetTexts(json["magic"], list.magic);
  json["total"] = list.total;
  Json& columns = json["columns"];
  SetTexts(columns["names"], list.columns.names);
  SetTexts(columns["counts"], list.columns.counts);
  SetTexts(columns["points"], list.columns.points);
  // Last, so that a writer that wrote one before drops it at no search.
  Json::object_t& keys = json.get_ref<Json::object_t&>();
  if (keys.back().first == "together") keys.pop_back();
  if (list.together) {
    const DrawnTogether& chain = *list.together;
    Json& together = json["together"];
    SetText(together["role"], chain.role == Role::kA ? "A" : "B");
    SetText(together["game"], chain.game);
    SetText(together["commitment"], Hex(chain.commitment));
    SetText(together["a"], Hex(chain.a));
    SetText(together["b"], Hex(chain.b));
  }
}

}  // namespace

std::string UnitRowName(const catalogue::Army& army, int row) {
  if (!army.IsUnitRow(row)) return "row " + std::to_string(row);
  return std::string(army.Row(row).Name);
}

std::string UnitRowName(int army, int row) {
  if (!catalogue::IsUnitRow(army, row)) return "row " + std::to_string(row);
  return UnitRowName(catalogue::BuiltInArmy(army), row);
}

std::string TooLargeLine() {
  constexpr std::size_t kMiB = 1024 * 1024;
  static_assert(kMaxFileBytes % kMiB == 0);
  return "larger than " + std::to_string(kMaxFileBytes / kMiB) + " MiB";
}

int FormatVersionOf(const window::Inputs& inputs) {
  if (inputs.players_army) return kPlayersArmyFormatVersion;
  return inputs.constraints.empty() ? kFirstFormatVersion
                                    : kConstraintsFormatVersion;
}

std::optional<ListFile> CaptureList(const window::Selection& window,
                                    std::string_view program) {
  if (!window.ListSeed()) return std::nullopt;
  const generator::RunState& state = window.state();
  ListFile list;
  list.program_name = program;
  list.program_version = ProgramVersion();
  list.seed = *window.ListSeed();
  list.inputs = ShownInputs(window);
  list.army = window.List1.Lines()[window.List1.SelectedIndex()];
  list.target = window.Text1.Text();
  list.attempts = state.Attempts;
  list.units = UnitsOf(window);
  list.honours = HonoursOf(state);
  list.magic = MagicOf(state);
  list.total = state.Total;
  list.columns = {window.List2.Lines(), window.List3.Lines(),
                  window.List4.Lines()};
  return list;
}

// One document serves every line, so a line costs no tree built and freed
// anew; the text itself comes from the library's public dump().
struct JsonLineWriter::Document {
  Json json;
  std::string line;
};

JsonLineWriter::JsonLineWriter() : document_(std::make_unique<Document>()) {}

JsonLineWriter::~JsonLineWriter() = default;

std::string_view JsonLineWriter::Line(const ListFile& list) {
  Fill(document_->json, list);
  // The target is whatever was typed, so bytes that are not UTF-8 are
  // replaced rather than allowed to stop the output.
  document_->line =
      document_->json.dump(-1, ' ', false, Json::error_handler_t::replace);
  document_->line += '\n';
  return document_->line;
}

std::string WriteJson(const ListFile& list) {
  return std::string(JsonLineWriter().Line(list));
}

}  // namespace hostmuster::lists
