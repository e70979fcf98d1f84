// The embind surface of the statistics worker: a run the worker steps and
// its summary as plain objects for the page's charts and tables. Seeds
// cross as decimal strings, since a JavaScript number cannot hold 64 bits;
// counts of lists stay below 2^53 and cross as numbers.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "web/constraints_value.h"
#include "web/stats_run.h"

namespace hostmuster::web {
namespace {

using emscripten::val;

val Number(uint64_t value) { return val(static_cast<double>(value)); }

// A count from a script: anything but a whole number from 0 to 2^53 (NaN,
// negative, fractional) becomes 0, which no run accepts as a count of
// lists.
uint64_t Count(double value) {
  constexpr double kLargest = 9007199254740992.0;
  if (!(value >= 0 && value <= kLargest) ||
      value != static_cast<double>(static_cast<uint64_t>(value))) {
    return 0;
  }
  return static_cast<uint64_t>(value);
}

val Shares(const std::vector<stats::Share>& rows) {
  val array = val::array();
  for (const stats::Share& row : rows) {
    val item = val::object();
    item.set("name", row.name);
    item.set("lists", Number(row.lists));
    item.set("share", row.share);
    array.call<void>("push", item);
  }
  return array;
}

val SpreadValue(const stats::Spread& spread) {
  val value = val::object();
  value.set("mean", spread.mean);
  value.set("lowest", static_cast<double>(spread.lowest));
  value.set("highest", static_cast<double>(spread.highest));
  val bins = val::array();
  for (const stats::Bin& bin : spread.bins) {
    val item = val::object();
    item.set("from", static_cast<double>(bin.from));
    item.set("to", static_cast<double>(bin.to));
    item.set("lists", Number(bin.lists));
    item.set("share", bin.share);
    bins.call<void>("push", item);
  }
  value.set("bins", bins);
  return value;
}

// Everything the charts and their tables show, and which charts apply.
val SummaryValue(const StatsRun& run) {
  if (!run.summary()) return val::null();
  const stats::Summary& s = *run.summary();
  val value = val::object();
  value.set("army", s.army);
  value.set("lists", Number(s.lists));
  value.set("gaveUp", Number(s.gave_up));
  value.set("gaveUpShare", s.gave_up_share);
  value.set("seed", std::to_string(s.seed));
  value.set("target", s.target);
  val units = val::array();
  for (const stats::UnitShare& unit : s.units) {
    val item = val::object();
    item.set("name", unit.name);
    item.set("lists", Number(unit.lists));
    item.set("share", unit.share);
    item.set("meanCount", unit.mean_count);
    item.set("cap", unit.cap ? val(*unit.cap) : val::null());
    units.call<void>("push", item);
  }
  value.set("units", units);
  value.set("magic", Shares(s.magic));
  value.set("honourTitles", Shares(s.honour_titles));
  value.set("bloodlines", Shares(s.bloodlines));
  value.set("pastTarget", SpreadValue(s.past_target));
  value.set("attempts", SpreadValue(s.attempts));
  val inputs = val::object();
  inputs.set("magic", run.inputs().magic);
  inputs.set("honours", run.inputs().honours);
  inputs.set("min", run.inputs().min != window::MinFactor::kOff);
  value.set("inputs", inputs);
  return value;
}

}  // namespace
}  // namespace hostmuster::web

EMSCRIPTEN_BINDINGS(hostmuster_stats) {
  using hostmuster::web::StatsRun;
  emscripten::class_<StatsRun>("StatsRun")
      .constructor(emscripten::optional_override(
          [](const std::string& fragment, const std::string& seed, double lists,
             const emscripten::val& constraints) {
            // {owned, kept}, each [{row, count}], or undefined for none.
            return new StatsRun(fragment, seed, hostmuster::web::Count(lists),
                                hostmuster::web::ConstraintsOf(constraints));
          }))
      .function("error", emscripten::optional_override(
                             [](const StatsRun& r) { return r.Error(); }))
      .function(
          "step",
          emscripten::optional_override([](StatsRun& r, double presses) {
            return static_cast<double>(r.Step(hostmuster::web::Count(presses)));
          }))
      .function("finished", &StatsRun::Finished)
      .function("json", &StatsRun::Json)
      .function("csv", &StatsRun::Csv)
      .function("summary", &hostmuster::web::SummaryValue);
}
