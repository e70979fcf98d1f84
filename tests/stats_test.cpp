// The statistics layer: a series is the same whatever the threads, counts
// stay true to what each list holds, and reports read as they should.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/armies.h"
#include "generator/random_source.h"
#include "stats/report.h"
#include "stats/series.h"
#include "stats/stepped_series.h"
#include "stats/summary.h"
#include "window/inputs.h"
#include "window/selection.h"

namespace hostmuster {
namespace {

// Builds inputs for one army at a target given as text. Every other field keeps its default, so
// the defaults are the unconstrained, no-option case.
window::Inputs Army(int army, std::string points = "1000") {
  window::Inputs inputs;
  inputs.army = army;
  inputs.points = std::move(points);
  return inputs;
}

// Unwraps the optional that DrawSeries returns. The optional is empty only for a stopped series
// (see AStoppedSeriesGivesNoResult), and these callers pass no progress to stop.
stats::Tally Draw(const window::Inputs& inputs, uint64_t seed, uint64_t lists,
                  int jobs) {
  return *stats::DrawSeries({seed, lists, jobs}, inputs);
}

// Renders a tally as its JSON report, so two series are compared on every derived number and its
// formatting, not only through the tally's ==.
std::string Json(const stats::Tally& tally, uint64_t seed) {
  std::ostringstream out;
  stats::WriteJson(stats::Summarise(tally, seed), out);
  return out.str();
}

// Inputs that reach every counter: bloodlines, honours, the Lizardmen
// trade (totals below the target), Use Min (several attempts), and targets
// the run rewrites.
std::vector<window::Inputs> Cases() {
  window::Inputs vampire = Army(catalogue::kVampireArmy, "2000");
  vampire.honours = true;
  vampire.orb = true;
  // Orc (army 5) at 3000 under Use Min at the normal factor is the case that makes several
  // attempts per list; the same inputs recur below.
  window::Inputs least = Army(5, "3000");
  least.min = window::MinFactor::kNormal;
  window::Inputs most = Army(2, "2500");
  most.max = window::MaxFactor::kDouble;
  return {Army(1),         vampire, Army(catalogue::kLizardmenArmy),
          least,           most,    Army(3, "not a number"),
          Army(4, "25000")};
}

// One seed drawn on one, two and three threads must give equal tallies and byte-identical JSON.
// The merge of per-thread work may therefore depend neither on which thread finished first nor on
// how blocks were shared out.
TEST(StatsSeries, NumbersAreTheSameForEveryNumberOfThreads) {
  for (const window::Inputs& inputs : Cases()) {
    SCOPED_TRACE(inputs.army);
    // 1000 lists are four blocks, the last one short.
    const stats::Tally one = Draw(inputs, 77, 1000, 1);
    EXPECT_EQ(one.Lists(), 1000u);
    for (int jobs : {2, 3}) {
      const stats::Tally many = Draw(inputs, 77, 1000, jobs);
      EXPECT_TRUE(many == one) << jobs << " threads";
      EXPECT_EQ(Json(many, 77), Json(one, 77));
    }
  }
}

// The page's worker draws in steps of whatever size keeps its progress
// moving; the steps must not change a single list.
TEST(StatsSeries, SteppedSeriesCountsWhatTheThreadsCount) {
  for (const window::Inputs& inputs : Cases()) {
    SCOPED_TRACE(inputs.army);
    // Step(n) draws up to n more lists and returns the total drawn. Traced: 0 gives 0; 1 gives 1;
    // 333 more gives 334; 5000 is clamped to the 1000 asked; once finished, a further step adds
    // nothing.
    stats::SteppedSeries stepped(77, 1000, inputs);
    EXPECT_EQ(stepped.Step(0), 0u);
    EXPECT_EQ(stepped.Step(1), 1u);
    EXPECT_EQ(stepped.Step(333), 334u);
    EXPECT_FALSE(stepped.Finished());
    EXPECT_EQ(stepped.Step(5000), 1000u);
    EXPECT_TRUE(stepped.Finished());
    EXPECT_EQ(stepped.Step(10), 1000u);
    // The stepped tally is compared with a two-thread draw, tying the page's stepping to the
    // threaded series.
    EXPECT_TRUE(stepped.tally() == Draw(inputs, 77, 1000, 2));
  }
}

// Each list depends on its seed alone: pressing the series' seeds in
// reverse order on one window counts exactly what the series counts.
TEST(StatsSeries, EachListDependsOnItsSeedAlone) {
  for (const window::Inputs& inputs : Cases()) {
    SCOPED_TRACE(inputs.army);
    constexpr uint64_t kLists = 300;
    generator::SeededRandom random;
    window::Selection w(random);
    window::ApplyInputs(inputs, w);
    stats::Tally reversed;
    // Seeds run from PressSeed(9, 300) down to PressSeed(9, 1). The equality below holds only if
    // the series draws list n from PressSeed(9, n) and one list leaves nothing behind that changes
    // the next.
    for (uint64_t press = kLists; press >= 1; --press) {
      w.SetNextSeed(generator::PressSeed(9, press));
      w.CmdGenerate.UserClick();
      // Each press is tallied from the window's state and its target box text, which the run may
      // have rewritten.
      reversed.Add(w.state(), w.Text1.Text());
    }
    EXPECT_TRUE(reversed == Draw(inputs, 9, kLists, 2));
  }
}

TEST(StatsSeries, CountsSpreadsAndProgressAddUp) {
  window::Inputs inputs = Army(5, "3000");
  inputs.min = window::MinFactor::kNormal;
  stats::Progress progress;
  const auto tally = stats::DrawSeries({5, 700, 2}, inputs, &progress);
  ASSERT_TRUE(tally);
  // Progress counts every one of the 700 lists once the series ends.
  EXPECT_EQ(progress.Done(), 700u);
  const stats::Summary summary = stats::Summarise(*tally, 5);
  EXPECT_EQ(summary.army, "Orc");
  EXPECT_EQ(summary.target, "3000");
  EXPECT_GT(summary.attempts.highest, 1) << "Use Min throws lists away";
  // For both spreads, the bins lie between kMaxBins and one in number and cover lowest to highest.
  // Each holds both its ends, so bin 0 to 9 has width 10. Their lists add to 700, so every list
  // falls in exactly one bin.
  for (const stats::Spread* spread :
       {&summary.past_target, &summary.attempts}) {
    ASSERT_FALSE(spread->bins.empty());
    EXPECT_LE(spread->bins.size(), static_cast<std::size_t>(stats::kMaxBins));
    EXPECT_LE(spread->bins.front().from, spread->lowest);
    EXPECT_GE(spread->bins.back().to, spread->highest);
    uint64_t lists = 0;
    for (const stats::Bin& bin : spread->bins) {
      EXPECT_EQ(bin.to - bin.from + 1, spread->bin_width);
      lists += bin.lists;
    }
    EXPECT_EQ(lists, 700u);
  }
  // Past-target is each total less the 3000 target, so its mean is the total mean shifted by 3000.
  EXPECT_DOUBLE_EQ(summary.past_target.mean, summary.total_mean - 3000);
}

TEST(StatsSeries, AStoppedSeriesGivesNoResult) {
  stats::Progress progress;
  progress.Stop();
  // Stopped before it starts, the series returns no tally. Done stays below the 100000 asked, so
  // the threads quit early rather than finish.
  EXPECT_FALSE(stats::DrawSeries({1, 100000, 2}, Army(1), &progress));
  EXPECT_LT(progress.Done(), 100000u);
}

// The bloodline row among the units counts the lists that drew a
// bloodline; the bloodline table gives each bloodline's share, and the
// lists that drew none.
TEST(StatsBloodlines, TheUnitRowAndTheBloodlineTableAgree) {
  const stats::Summary summary =
      stats::Summarise(Draw(Army(catalogue::kVampireArmy), 4, 8000, 2), 4);
  // Units are indexed by catalogue row, so the bloodline row sits at kBloodlineRow.
  const stats::UnitShare& row = summary.units.at(catalogue::kBloodlineRow);
  EXPECT_EQ(row.name, stats::kAnyBloodline);
  // Mean count equals share only because a list holds at most one bloodline, so its count is 0 or
  // 1.
  EXPECT_DOUBLE_EQ(row.mean_count, row.share);
  // The table holds "no Bloodline" and then five bloodlines.
  ASSERT_EQ(summary.bloodlines.size(), 6u);
  EXPECT_EQ(summary.bloodlines[0].name, "no Bloodline");
  EXPECT_EQ(summary.bloodlines[0].lists + row.lists, summary.lists);
  uint64_t drawn = 0;
  for (std::size_t b = 1; b < summary.bloodlines.size(); ++b) {
    drawn += summary.bloodlines[b].lists;
  }
  EXPECT_EQ(drawn, row.lists);
  // About a quarter of lists draw one, the first and last bloodline half
  // as often as the three between.
  EXPECT_NEAR(row.share, 0.25, 0.05);
  // The weights 1, 2, 2, 2, 1 add to 8. At a share of 0.25, the first and last expect 0.03125 each
  // and the three between 0.0625 each.
  const double eighth = row.share / 8;
  for (std::size_t b = 1; b <= 5; ++b) {
    const double expected = (b == 1 || b == 5) ? eighth : 2 * eighth;
    EXPECT_NEAR(summary.bloodlines[b].share, expected, 0.015) << b;
  }
  // "no Bloodline" appears only in the bloodline table, never as a unit.
  for (const stats::UnitShare& unit : summary.units) {
    EXPECT_NE(unit.name, "no Bloodline");
  }
}

TEST(StatsReports, ListCountsUseTheRightPlural) {
  EXPECT_EQ(stats::ListCount(0), "0 lists");
  EXPECT_EQ(stats::ListCount(1), "1 list");
  EXPECT_EQ(stats::ListCount(2), "2 lists");
  std::ostringstream one;
  // A single Dwarf list from seed 3 must give the singular "1 list" in the report's first line.
  // rfind at position 0 tests that the text starts with it.
  stats::WriteText(stats::Summarise(Draw(Army(1), 3, 1, 1), 3), one);
  EXPECT_EQ(
      one.str().rfind("Army: Dwarf, target 1000, 1 list from seed 3\n", 0), 0u)
      << one.str();
}

// Orc at 3000 with Use Min and kept "Giant"s: so few points are left for
// the six "Orc Warriors" Use Min asks for that some presses give up after
// their attempts (with 16 kept, every press).
window::Inputs GivingUp(int giants) {
  window::Inputs inputs = Army(5, "3000");
  inputs.min = window::MinFactor::kNormal;
  // Kept rows are capped at their kept count in the report. The owned Goblins give a second cap of
  // another kind.
  inputs.constraints.kept.Set(15, giants);  // "Giant"
  inputs.constraints.owned.Set(9, 40);      // "Goblins"
  return inputs;
}

std::string Text(const stats::Summary& summary) {
  std::ostringstream out;
  stats::WriteText(summary, out);
  return out.str();
}

TEST(StatsReports, ConstrainedSeriesShowGiveUpsAndCapsInEveryFormat) {
  const window::Inputs inputs = GivingUp(13);
  const stats::Tally tally = Draw(inputs, 1, 20, 2);
  ASSERT_GT(tally.GaveUp(), 0u);
  ASSERT_GT(tally.Lists(), 0u);
  // Passing the constraints is what makes the reports show give-ups and caps.
  const stats::Summary summary = stats::Summarise(tally, 1, inputs.constraints);

  const nlohmann::ordered_json json =
      nlohmann::ordered_json::parse(stats::JsonText(summary));
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  // ordered_json keeps the written key order, so the gave-up keys must come straight after "army"
  // and "lists".
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 5),
            (std::vector<std::string>{"army", "lists", "gave_up",
                                      "gave_up_share", "seed"}));
  EXPECT_EQ(json["gave_up"], tally.GaveUp());
  EXPECT_DOUBLE_EQ(json["gave_up_share"].get<double>(),
                   static_cast<double>(tally.GaveUp()) / 20);
  std::map<std::string, int> caps;
  for (const auto& unit : json["units"]) {
    // Only capped units carry a "cap" key. Giant's is its kept 13 and Goblins' is their owned 40.
    if (unit.contains("cap")) caps[unit["name"]] = unit["cap"];
  }
  EXPECT_EQ(caps, (std::map<std::string, int>{{"Giant", 13}, {"Goblins", 40}}));

  const std::string csv = stats::CsvText(summary);
  // These three CSV rows must be adjacent and in this order.
  EXPECT_NE(csv.find("\nrun,lists,value," + std::to_string(tally.Lists()) +
                     "\nrun,gave_up,value," + std::to_string(tally.GaveUp()) +
                     "\nrun,gave_up,share,"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\nunits,Giant,cap,13\n"), std::string::npos);
  EXPECT_NE(csv.find("\nunits,Goblins,cap,40\n"), std::string::npos);

  const std::string text = Text(summary);
  EXPECT_NE(text.find("\nGave up: " + std::to_string(tally.GaveUp()) +
                      " of 20 presses ("),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("In lists   Cap\n"), std::string::npos) << text;
  // The Giant row's share ends in "%" followed by its cap in the Cap column.
  EXPECT_NE(text.find("%    13\n"), std::string::npos) << text;

  // Without constraints nothing of this is written.
  const stats::Summary plain = stats::Summarise(Draw(Army(5), 1, 20, 2), 1);
  // Searching for the bare "cap" means no word containing it may appear anywhere in an
  // unconstrained report.
  for (const std::string& report :
       {stats::JsonText(plain), stats::CsvText(plain), Text(plain)}) {
    for (const char* word : {"gave_up", "Gave up", "cap", "Cap"}) {
      EXPECT_EQ(report.find(word), std::string::npos) << word;
    }
  }
}

// A series every press of which gives up has no list, yet still names its
// army and target, whatever the threads, and every report is whole.
TEST(StatsReports, ASeriesWithNoListIsReported) {
  // With 16 Giants kept, every press gives up, so four presses yield no list on any number of
  // threads.
  const window::Inputs inputs = GivingUp(16);
  const stats::Tally one = Draw(inputs, 3, 4, 1);
  EXPECT_TRUE(Draw(inputs, 3, 4, 3) == one);
  EXPECT_EQ(one.Lists(), 0u);
  EXPECT_EQ(one.GaveUp(), 4u);
  const stats::Summary summary = stats::Summarise(one, 3, inputs.constraints);
  EXPECT_EQ(summary.army, "Orc");
  EXPECT_EQ(summary.target, "3000");
  EXPECT_EQ(summary.gave_up_share, 1.0);
  ASSERT_FALSE(summary.units.empty());
  for (const stats::UnitShare& unit : summary.units) {
    // With no list, each share is exactly 0.0.
    EXPECT_EQ(unit.share, 0.0);
  }
  const nlohmann::json json = nlohmann::json::parse(stats::JsonText(summary));
  EXPECT_EQ(json["lists"], 0);
  EXPECT_EQ(json["gave_up"], 4);
  // An empty series writes empty bin arrays rather than leaving the key out.
  EXPECT_EQ(json["attempts"]["bins"].size(), 0u);
  EXPECT_NE(stats::CsvText(summary).find("\nrun,gave_up,value,4\n"),
            std::string::npos);
  // The header is followed at once by the gave-up line, with 4 of 4 shown to one decimal as
  // 100.0%.
  EXPECT_EQ(Text(summary).rfind("Army: Orc, target 3000, 0 lists from seed 3\n"
                                "Gave up: 4 of 4 presses (100.0%)\n",
                                0),
            0u)
      << Text(summary);
}

// A small CSV reader for checking the writer. Quotes toggle a quoted field, inside which commas
// and newlines are kept, and a doubled quote stands for one quote. Rows start with one empty cell,
// and each newline opens a new row.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The doubled-quote test must come before the toggle: "a""b" reads as a"b, not as two fields.
    if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
      rows.back().back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == ',') {
      rows.back().emplace_back();
    } else if (!quoted && c == '\n') {
      rows.emplace_back(1);
    } else {
      rows.back().back() += c;
    }
  }
  // The final newline opened a row with one empty cell, which is dropped here.
  rows.pop_back();  // after the last newline
  return rows;
}

TEST(StatsReports, CsvHoldsEveryNumberOfTheJsonAndQuotesWhereNeeded) {
  stats::Summary summary =
      stats::Summarise(Draw(Army(catalogue::kVampireArmy), 8, 500, 2), 8);
  // An army name holding a comma and quotes forces the writer to quote that field and double its
  // quotes.
  summary.army = "Odd, \"quoted\" army";
  std::ostringstream csv_text, json_text;
  stats::WriteCsv(summary, csv_text);
  stats::WriteJson(summary, json_text);
  const auto rows = ReadCsv(csv_text.str());
  const nlohmann::json json = nlohmann::json::parse(json_text.str());
  ASSERT_GT(rows.size(), 1u);
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"table", "label", "measure", "value"}));
  std::map<std::string, std::string> cells;
  for (const auto& row : rows) {
    // Exactly four cells per row shows that no comma leaked out of a quoted field.
    ASSERT_EQ(row.size(), 4u);
    cells[row[0] + "/" + row[1] + "/" + row[2]] = row[3];
  }
  EXPECT_EQ(cells["run/army/name"], "Odd, \"quoted\" army");
  EXPECT_EQ(cells["run/seed/value"], "8");
  EXPECT_EQ(cells["run/lists/value"], "500");
  for (const auto& unit : json["units"]) {
    const std::string key = "units/" + unit["name"].get<std::string>();
    // Exact equality of the parsed numbers requires the CSV to write doubles with as many digits
    // as the JSON.
    EXPECT_EQ(std::stod(cells[key + "/share"]), unit["share"].get<double>());
    EXPECT_EQ(std::stod(cells[key + "/mean_count"]),
              unit["mean_count"].get<double>());
  }
  for (const auto& bloodline : json["bloodlines"]) {
    const std::string key =
        "bloodlines/" + bloodline["name"].get<std::string>();
    EXPECT_EQ(std::stod(cells[key + "/share"]),
              bloodline["share"].get<double>());
  }
  for (const auto& bin : json["past_target"]["bins"]) {
    // Bins are labelled by their inclusive ends, as in "past_target/0 to 9/lists".
    const std::string key = "past_target/" +
                            std::to_string(bin["from"].get<int>()) + " to " +
                            std::to_string(bin["to"].get<int>());
    EXPECT_EQ(cells[key + "/lists"], std::to_string(bin["lists"].get<int>()));
  }
  EXPECT_EQ(std::stod(cells["total/all/mean"]),
            json["total"]["mean"].get<double>());
}

}  // namespace
}  // namespace hostmuster
