#include "lists/list_file.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "window/selection.h"

#ifndef HOSTMUSTER_VERSION
#define HOSTMUSTER_VERSION "0.0.0"
#endif

namespace hostmuster::lists {

namespace {

using Json = nlohmann::ordered_json;

std::vector<Unit> UnitsOf(const window::Selection& window) {
  const generator::RunState& state = window.state();
  const auto& names = window.List2.Lines();
  std::vector<Unit> units;
  for (std::size_t row = 0; row < window.List3.Lines().size(); ++row) {
    const int count = state.Picked[row].Count;
    const int points = state.Entry(state.Army, static_cast<int>(row)).Points;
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

Json InputsJson(const Inputs& inputs) {
  return {{"army", inputs.army},       {"points", inputs.points},
          {"magic", inputs.magic},     {"orb", inputs.orb},
          {"honours", inputs.honours}, {"max", Word(inputs.max)},
          {"min", Word(inputs.min)}};
}

Json UnitsJson(const std::vector<Unit>& units) {
  Json array = Json::array();
  for (const Unit& unit : units) {
    array.push_back(
        {{"name", unit.name}, {"count", unit.count}, {"points", unit.points}});
  }
  return array;
}

}  // namespace

std::string_view ProgramVersion() { return HOSTMUSTER_VERSION; }

std::optional<ListFile> CaptureList(const window::Selection& window,
                                    std::string_view program) {
  if (!window.ListSeed()) return std::nullopt;
  const generator::RunState& state = window.state();
  ListFile list;
  list.program_name = program;
  list.program_version = ProgramVersion();
  list.seed = *window.ListSeed();
  list.inputs = InputsOf(window);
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

std::string WriteJson(const ListFile& list) {
  Json json;
  json["format"] = kFormatName;
  json["version"] = kFormatVersion;
  json["program"] = {{"name", list.program_name},
                     {"version", list.program_version}};
  json["seed"] = list.seed;
  json["inputs"] = InputsJson(list.inputs);
  json["army"] = list.army;
  json["target"] = list.target;
  json["attempts"] = list.attempts;
  json["units"] = UnitsJson(list.units);
  json["honours"] = list.honours;
  json["magic"] = list.magic;
  json["total"] = list.total;
  json["columns"] = {{"names", list.columns.names},
                     {"counts", list.columns.counts},
                     {"points", list.columns.points}};
  // The target is whatever was typed, so bytes that are not UTF-8 are
  // replaced rather than allowed to stop the output.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

}  // namespace hostmuster::lists
