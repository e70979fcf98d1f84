// One press of Generate: attempts, draws and the listing of the result.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "catalogue/records.h"
#include "generator/constraints.h"
#include "generator/random_source.h"
#include "generator/run_state.h"
#include "generator/run_window.h"

namespace hostmuster::generator {

// How a press ended.
enum class RunEnd {
  kNone,     // no press yet
  kListed,   // a list was drawn and listed
  kRanOut,   // listed, but the fill loop found nothing more to take
  kRefused,  // refused before drawing; nothing changed
  kGaveUp,   // no attempt met the minimums; the shown list stays
};

// What a press ended with. `line` is empty for kListed and kNone, else the
// one line to show; `row` is the row it names (0 when none).
struct RunOutcome {
  RunEnd end = RunEnd::kNone;
  int row = 0;
  std::string line;
};

// What a press on `window`'s controls asks for, settled as its first
// attempt will settle it.
PressSettings PressSettingsOf(const RunWindow& window);

// Runs one generation against a window's controls and state. Short-lived:
// made for one press and dropped after it. `state`, `window` and `random`
// must outlive the run.
//
// The selection rules get the whole run, since each may read the options
// and the tallies and take rows through TakeRow.
class GenerationRun {
 public:
  // `constraints`, when given, must outlive the run and are those of the
  // army the window has selected; nothing or empty constraints draw
  // exactly what a press always drew. A player's army always draws as a
  // press with constraints does, bounded, even with empty ones.
  GenerationRun(RunState& state, RunWindow& window, RandomSource& random,
                const Constraints* constraints = nullptr);
  GenerationRun(const GenerationRun&) = delete;
  GenerationRun& operator=(const GenerationRun&) = delete;

  // Makes attempts until one meets the minimums, then fills the window's
  // result columns and total label, and `outcome` with how the press
  // ended. With constraints, a request that can never pass is refused
  // first, changing nothing but `outcome`; and after kMostAttempts failed
  // attempts the press gives up, leaving the state, the columns and the
  // total label as they were before it (the first attempt's target check
  // may have rewritten the target text, as in any press).
  void Execute(RunOutcome& outcome);
  RunOutcome Execute() {
    RunOutcome outcome;
    Execute(outcome);
    return outcome;
  }

  // Takes one of `row` of the current army: its name into the tally, its
  // count up by one, its points onto the total. Takes nothing once the
  // row holds all the player owns or keeps.
  void TakeRow(int row) {
    if (Count(row) >= room_[row]) return;
    TakeOne(row);
  }
  // Whether TakeRow(row) would take one.
  bool HasRoom(int row) const { return Count(row) < room_[row]; }

  const catalogue::UnitEntry& Entry(int row) const {
    return state.Entry(*army, row);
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
  // The army drawn, built in or the player's.
  const catalogue::Army* army = &catalogue::BuiltInArmy(1);
  // The army's rows as it holds them, and its end row. Only the bloodline
  // row is ever rewritten, and only its name and points, so bands, kinds
  // and rules may be read from here.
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
  // The press's constraints, or null when it has none.
  const Constraints* const constraints;

 private:
  void TakeOne(int row);
  void ExecuteBounded(RunOutcome& outcome);
  void SetRoom(const catalogue::Army& army);
  void PlaceKeptRows();
  void FillUntilNothingFits();
  void FillUntilIdleAndStalled();
  bool AnyUnitRowCanTake();
  RanOutCause WhatStopped();
  bool MakeAttempt();
  void CheckTarget();
  void StartAttempt();
  void ClearLastAttempt();
  void PlaceForcedRows();
  void Draw();
  void Trade();
  bool MeetsMinimums();
  void ListResult();

  // The army selected, asked for once: no control changes during a run.
  const catalogue::Army* const selected_;
  // Its number in the selector, counted from 1.
  const int selected_number_;
  // Whether the press draws on the bounded paths: with constraints, or from
  // a player's army, which may stall a fill loop without limit.
  const bool bounded_;
  // How many of each row TakeRow may hold: kNoRoomLimit everywhere unless
  // the press has constraints.
  const int16_t* room_;
  // Filled only for a press with constraints: the room that the owned and
  // kept counts leave, and that the kept counts alone leave.
  std::array<int16_t, catalogue::kRowCount> constrained_room_;
  std::array<int16_t, catalogue::kRowCount> kept_room_;
  // The first row after the unit rows, set on the bounded paths only.
  int magic_row_ = 0;
  // Whether, and why, the last attempt's fill loop found nothing to take.
  bool ran_out_ = false;
  RanOutCause ran_out_cause_ = RanOutCause::kCollection;
  // A unit row that could take at the last look, 0 before any.
  int takeable_row_ = 0;
  // Attempts of this press in which each row fell short of its minimum,
  // to name the worst row should the press give up. Set and counted only
  // on the bounded paths: zeroing them at every press would cost a plain
  // press more than its counting saves.
  std::array<int, catalogue::kRowCount> shortfalls_;
};

}  // namespace hostmuster::generator
