// One press of Generate: attempts, draws and the listing of the result.
#pragma once

#include <cstdint>

#include "catalogue/records.h"
#include "generator/random_source.h"
#include "generator/run_state.h"
#include "generator/run_window.h"

namespace hostmuster::generator {

// Runs one generation against a window's controls and state. Short-lived:
// made for one press and dropped after it. `state`, `window` and `random`
// must outlive the run.
//
// The selection rules get the whole run, since each may read the options
// and the tallies and take rows through TakeRow.
class GenerationRun {
 public:
  GenerationRun(RunState& state, RunWindow& window, RandomSource& random);
  GenerationRun(const GenerationRun&) = delete;
  GenerationRun& operator=(const GenerationRun&) = delete;

  // Makes attempts until one meets the minimums, then fills the window's
  // result columns and total label.
  void Execute();

  // Takes one of `row` of the current army: its name into the tally, its
  // count up by one, its points onto the total.
  void TakeRow(int row);

  const catalogue::UnitEntry& Entry(int row) const {
    return state.Entry(army, row);
  }
  int16_t Count(int row) const { return state.Picked[row].Count; }

  RunState& state;
  RunWindow& window;
  RandomSource& random;
  // The window's result columns, asked for once per press.
  LineColumn& names;
  LineColumn& counts;
  LineColumn& points;

  // Run-local values, set afresh at every attempt. The options are read
  // once per attempt: no control can change while the run is going on,
  // other than the target text, which is settled before they are read.
  int army = 0;
  // The army's rows as the catalogue holds them, and its end row. Only the
  // bloodline row is ever rewritten, and only its name and points, so
  // bands, kinds and rules may be read from here.
  const catalogue::ArmyRows* rows = &catalogue::kCatalogue[0];
  int end_row = 0;
  double target = 0.0;
  bool use_max = false;
  int32_t max_factor = 0;
  bool use_min = false;
  double min_factor = 0.0;
  bool magic = false;
  bool battle_honours = false;
  int16_t magic_pool = 0;

 private:
  bool MakeAttempt();
  void CheckTarget();
  void StartAttempt();
  void ClearLastAttempt();
  void PlaceForcedRows();
  void Draw();
  void LizardmenAdjustment();
  bool MeetsMinimums() const;
  void ListResult();
};

}  // namespace hostmuster::generator
