// Presses Generate along one of the paths whose instruction counts
// scripts/measure-instructions compares under callgrind. Each path runs in
// its own function, which callgrind counts alone (--toggle-collect), so
// start-up and window construction stay out of the figures.
//
//   hostmuster_instructions window|loop|stats|owned|players PRESSES
//                           [ARMY TARGET OPTIONS]
//
// window  Generate through the window, with the per-press seed set-up
// loop    the hand-written Dwarf 1000 loop (the window's start state only)
// stats   Generate through the window, each list counted for --stats
// owned   Generate through the window with every unit row of the army
//         owned 999 times: the same lists, through the constrained run
// players Generate through the window with the army written as an army
//         file and read back: the same lists, from a player's army
// ARMY is the selector index (0 to 12), OPTIONS the bits of
// support/option_clicks.h; the default is the window's start state.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "catalogue/unit_rows.h"
#include "generator/constraints.h"
#include "generator/random_source.h"
#include "hand_written_loop.h"
#include "lists/army_file.h"
#include "stats/tally.h"
#include "support/option_clicks.h"
#include "window/selection.h"

namespace hostmuster::bench {

constexpr uint64_t kFirstSeed = 20240601;

// The list as a view reads it after a press, in exact-size columns, as the
// hand-written loop leaves its own.
int64_t ReadList(const window::Selection& window) {
  return static_cast<int64_t>(window.List2.Lines().size() +
                              window.List3.Lines().size() +
                              window.List4.Lines().size()) +
         window.state().Total;
}

[[gnu::noinline]] int64_t PressThroughWindow(window::Selection& window,
                                             uint64_t presses) {
  int64_t read = 0;
  for (uint64_t press = 1; press <= presses; ++press) {
    window.SetNextSeed(generator::PressSeed(kFirstSeed, press));
    window.CmdGenerate.UserClick();
    read += ReadList(window);
  }
  return read;
}

[[gnu::noinline]] int64_t PressHandWritten(uint64_t presses) {
  generator::SeededRandom random;
  Columns columns;
  int64_t read = 0;
  for (uint64_t press = 1; press <= presses; ++press) {
    read += HandWrittenDwarf1000(
                random, generator::PressSeed(kFirstSeed, press), columns) +
            static_cast<int64_t>(columns.names.size() + columns.counts.size() +
                                 columns.points.size());
  }
  return read;
}

[[gnu::noinline]] int64_t PressAndCount(window::Selection& window,
                                        uint64_t presses) {
  stats::Tally tally;
  int64_t read = 0;
  for (uint64_t press = 1; press <= presses; ++press) {
    window.SetNextSeed(generator::PressSeed(kFirstSeed, press));
    window.CmdGenerate.UserClick();
    tally.Add(window.state(), window.Text1.Text());
    read += ReadList(window);
  }
  return read;
}

}  // namespace hostmuster::bench

int main(int argc, char** argv) {
  using namespace hostmuster;
  const std::string_view path = argc > 2 ? argv[1] : "";
  if (path != "window" && path != "loop" && path != "stats" &&
      path != "owned" && path != "players") {
    std::cerr << "usage: hostmuster_instructions window|loop|stats|owned|"
                 "players PRESSES [ARMY TARGET OPTIONS]\n";
    return 2;
  }
  const uint64_t presses = std::strtoull(argv[2], nullptr, 10);
  generator::SeededRandom random;
  window::Selection window(random);
  if (argc > 5) {
    test_support::SetUpWindow(std::atoi(argv[3]), argv[4],
                              static_cast<unsigned>(std::atoi(argv[5])),
                              window);
  }
  if (path == "owned") {
    const int army = window.List1.SelectedIndex() + 1;
    generator::RowCounts owned;
    for (int row = 1; row < catalogue::MagicRow(army); ++row) {
      if (catalogue::IsUnitRow(army, row))
        owned.Set(row, generator::kMostOwned);
    }
    window.holdings().SetCollection(army, owned);
  }
  if (path == "players") {
    const int army = window.List1.SelectedIndex() + 1;
    const lists::ArmyRead own =
        lists::ReadArmyFile(lists::WriteArmyFile(catalogue::BuiltInArmy(army)));
    window.List1.SetSelectedIndex(window.AddPlayersArmy({own.army}) - 1);
  }
  int64_t read = 0;
  if (path == "window" || path == "owned" || path == "players") {
    read = bench::PressThroughWindow(window, presses);
  }
  if (path == "loop") read = bench::PressHandWritten(presses);
  if (path == "stats") read = bench::PressAndCount(window, presses);
  // The same sum of totals and column lengths shows that the paths drew
  // the same lists.
  std::cout << read << '\n';
  return 0;
}
