#include "generator/generation_run.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cstddef>
#include <optional>
#include <string>

#include "catalogue/armies.h"
#include "catalogue/magic_items.h"
#include "catalogue/unit_rows.h"
#include "generator/army_check.h"
#include "generator/draws.h"
#include "generator/numbers.h"
#include "generator/rules.h"

// Keeps a function out of its callers' code.
#if defined(_MSC_VER) && !defined(__clang__)
#define HOSTMUSTER_NOINLINE __declspec(noinline)
#else
#define HOSTMUSTER_NOINLINE __attribute__((noinline))
#endif

namespace hostmuster::generator {

namespace cat = catalogue;

namespace {

constexpr double kLowestTarget = 550;
constexpr double kHighestTarget = 18000;
constexpr std::string_view kDefaultTarget = "1000";
// kDefaultTarget's value, should its text ever fail to read back.
constexpr double kDefaultTargetPoints = 1000;
// Not the highest allowed target: an oversized one is cut back to this.
constexpr std::string_view kOversizedTarget = "12000";
constexpr double kOversizedTargetPoints = 12000;
constexpr std::string_view kTotalLine = "        TOTAL";

class NumberText {
 public:
  explicit NumberText(int32_t value) {
    end_ = std::to_chars(buffer_, buffer_ + sizeof buffer_, value).ptr;
  }
  std::string_view view() const {
    return {buffer_, static_cast<std::size_t>(end_ - buffer_)};
  }

 private:
  char buffer_[16];
  char* end_;
};

// Room for more than any count a press can reach.
constexpr int16_t kNoRoomLimit = INT16_MAX;
constexpr std::array<int16_t, cat::kRowCount> kUnlimitedRoom = [] {
  std::array<int16_t, cat::kRowCount> room{};
  room.fill(kNoRoomLimit);
  return room;
}();

// The target the first attempt will settle on, without writing it.
double SettledTarget(std::string_view text) {
  const std::optional<double> value = ReadNumber(text);
  if (!value || *value < kLowestTarget) return kDefaultTargetPoints;
  if (*value > kHighestTarget) return kOversizedTargetPoints;
  return *value;
}

int32_t MaxFactor(int32_t whole_target, bool normal) {
  int32_t factor = whole_target / 1000;
  if (!normal) factor *= 2;
  return factor < 1 ? 1 : factor;
}

double MinFactor(int32_t whole_target, bool normal) {
  const int32_t factor = whole_target / 1000;
  return normal ? factor : factor / 2.0;
}

// What a press of a player's army with no constraints of its own checks.
const Constraints kNoConstraints{};

// How often, in draws, a press of a player's army without constraints
// looks whether its list stalled: when its total has not moved since the
// last look, it asks whether any unit row can still take. Often enough
// that a stalled list ends at once, seldom enough that a press costs about
// what the same army built in costs. A power of two.
constexpr unsigned kDrawsBetweenLooks = 32;

// The selector's number of `army`, the army `window` selects: an index out
// of range selects the first army, as the window then draws it.
int NumberOf(const RunWindow& window, const cat::Army& army) {
  const int number = window.SelectedArmyIndex() + 1;
  if (number < 1 || (!army.players_own && number > cat::kArmyCount)) return 1;
  return number;
}

}  // namespace

PressSettings PressSettingsOf(const RunWindow& window) {
  PressSettings settings;
  settings.army = &window.SelectedArmy();
  settings.target = SettledTarget(window.TargetText());
  const int32_t whole_target = RoundHalfEven(settings.target);
  settings.use_max = window.UseMax();
  if (settings.use_max) {
    settings.max_factor = MaxFactor(whole_target, window.MaxNormal());
  }
  settings.use_min = window.UseMin();
  if (settings.use_min) {
    settings.min_factor = MinFactor(whole_target, window.MinNormal());
  }
  return settings;
}

GenerationRun::GenerationRun(RunState& run_state, RunWindow& run_window,
                             RandomSource& random_source,
                             const Constraints* press_constraints)
    : state(run_state),
      window(run_window),
      random(random_source),
      names(run_window.NameColumn()),
      counts(run_window.CountColumn()),
      points(run_window.PointsColumn()),
      constraints(press_constraints && !press_constraints->empty()
                      ? press_constraints
                      : nullptr),
      selected_(&run_window.SelectedArmy()),
      selected_number_(NumberOf(run_window, *selected_)),
      bounded_(constraints != nullptr || selected_->players_own),
      room_(kUnlimitedRoom.data()) {
  if (constraints) {
    SetRoom(*selected_);
  } else if (bounded_) {
    magic_row_ = selected_->magic_row;
  }
}

void GenerationRun::Execute(RunOutcome& outcome) {
  if (bounded_) {
    ExecuteBounded(outcome);
    return;
  }
  state.Attempts = 0;
  while (!MakeAttempt()) {
  }
  ListResult();
  outcome.end = RunEnd::kListed;
  outcome.row = 0;
  outcome.line.clear();
}

void GenerationRun::ExecuteBounded(RunOutcome& outcome) {
  // Without constraints or minimums there is nothing to refuse and no
  // attempt fails, so a player's army then skips the check.
  std::optional<PressSettings> settings;
  if (constraints || window.UseMin()) {
    settings = PressSettingsOf(window);
    if (std::optional<ConstraintProblem> problem = CheckPress(
            *settings, constraints ? *constraints : kNoConstraints)) {
      outcome = {RunEnd::kRefused, problem->row, std::move(problem->line)};
      return;
    }
  }
  // Only a press with minimums can give up; it then leaves the window's
  // state as the shown list left it.
  std::optional<RunState> before;
  if (settings && settings->use_min) before = state;
  shortfalls_.fill(0);
  state.Attempts = 0;
  while (!MakeAttempt()) {
    // Attempts fail only under Use Min, which copied the state first.
    if (state.Attempts < kMostAttempts || !before) continue;
    const int worst = static_cast<int>(
        std::max_element(shortfalls_.begin(), shortfalls_.end()) -
        shortfalls_.begin());
    state = *before;
    outcome = {RunEnd::kGaveUp, worst,
               GaveUpLine(*settings, worst, shortfalls_[worst])};
    return;
  }
  ListResult();
  if (!ran_out_) {
    outcome.end = RunEnd::kListed;
    outcome.row = 0;
    outcome.line.clear();
    return;
  }
  outcome = {RunEnd::kRanOut, 0,
             RanOutLine(ran_out_cause_, state.Total, target)};
}

void GenerationRun::SetRoom(const cat::Army& army_drawn) {
  magic_row_ = army_drawn.magic_row;
  constrained_room_ = kUnlimitedRoom;
  kept_room_ = kUnlimitedRoom;
  const RowCounts& owned = constraints->owned;
  const RowCounts& kept = constraints->kept;
  // Counts on other rows are refused before the first attempt.
  const uint32_t limited = (owned.rows() | kept.rows()) & army_drawn.unit_rows;
  for (uint32_t left = limited; left != 0; left &= left - 1) {
    const int row = std::countr_zero(left);
    int room = kNoRoomLimit;
    if (owned.Has(row)) room = std::min(room, owned.CountOf(row));
    if (kept.Has(row)) {
      room = std::min(room, kept.CountOf(row));
      kept_room_[row] = static_cast<int16_t>(kept.CountOf(row));
    }
    constrained_room_[row] = static_cast<int16_t>(room);
  }
  room_ = constrained_room_.data();
}

bool GenerationRun::MakeAttempt() {
  ++state.Attempts;
  CheckTarget();
  StartAttempt();
  PlaceForcedRows();
  if (constraints) {
    PlaceKeptRows();
    FillUntilNothingFits();
  } else if (bounded_) {
    FillUntilIdleAndStalled();
  } else {
    while (state.Total <= target) Draw();
  }
  if (army->trade.replaced != 0) Trade();
  return !use_min || MeetsMinimums();
}

void GenerationRun::PlaceKeptRows() {
  const RowCounts& kept = constraints->kept;
  for (uint32_t left = kept.rows(); left != 0; left &= left - 1) {
    const int row = std::countr_zero(left);
    while (Count(row) < kept.CountOf(row)) TakeRow(row);
  }
}

// Out of line, so that MakeAttempt's path for a press without constraints
// does not pay for this one's registers (8 instructions a press).
HOSTMUSTER_NOINLINE void GenerationRun::FillUntilNothingFits() {
  ran_out_ = false;
  takeable_row_ = 0;
  while (state.Total <= target) {
    if (!AnyUnitRowCanTake()) {
      ran_out_ = true;
      ran_out_cause_ = WhatStopped();
      return;
    }
    Draw();
  }
}

HOSTMUSTER_NOINLINE void GenerationRun::FillUntilIdleAndStalled() {
  ran_out_ = false;
  takeable_row_ = 0;
  unsigned draws = 0;
  int32_t total_at_look = state.Total;
  while (state.Total <= target) {
    Draw();
    if (++draws % kDrawsBetweenLooks != 0) continue;
    if (state.Total != total_at_look) {
      total_at_look = state.Total;
      continue;
    }
    if (!AnyUnitRowCanTake()) {
      ran_out_ = true;
      ran_out_cause_ = RanOutCause::kArmyRows;
      return;
    }
  }
}

bool GenerationRun::AnyUnitRowCanTake() {
  // The row that could take last time mostly still can, so a draw costs
  // one test until rows fill up.
  if (takeable_row_ != 0 &&
      CouldTake((*rows)[takeable_row_].Rule, *this, takeable_row_)) {
    return true;
  }
  for (int row = 1; row < magic_row_; ++row) {
    if (row == army->bloodline_row) continue;
    if (CouldTake((*rows)[row].Rule, *this, row)) {
      takeable_row_ = row;
      return true;
    }
  }
  return false;
}

RanOutCause GenerationRun::WhatStopped() {
  // A limit stopped the list when some unit row could take without it. The
  // rows' own rules and Use Max alone never stop a built-in army's list, so
  // without kept rows the collection did; a player's army may stop itself.
  if (constraints->kept.empty()) {
    if (!army->players_own) return RanOutCause::kCollection;
    const int16_t* const room = room_;
    room_ = kUnlimitedRoom.data();
    const bool owned_stopped = AnyUnitRowCanTake();
    room_ = room;
    return owned_stopped ? RanOutCause::kCollection : RanOutCause::kArmyRows;
  }
  if (!constraints->owned.empty()) {
    const int16_t* const room = room_;
    room_ = kept_room_.data();
    const bool owned_stopped = AnyUnitRowCanTake();
    room_ = room;
    if (owned_stopped) return RanOutCause::kCollection;
  }
  if (use_max) {
    use_max = false;
    const bool max_stopped = AnyUnitRowCanTake();
    use_max = true;
    if (max_stopped) return RanOutCause::kKeptRowsAndUseMax;
  }
  return RanOutCause::kKeptRows;
}

void GenerationRun::CheckTarget() {
  // The text is read again after each rewrite, since every rewrite runs the
  // window's change handling first. A text that is not a number is treated
  // as empty, so the run never works from a target it could not read.
  std::optional<double> value = ReadNumber(window.TargetText());
  if (!value || *value < kLowestTarget) {
    window.WriteTargetText(kDefaultTarget);
    value = ReadNumber(window.TargetText());
  }
  if (value && *value > kHighestTarget) {
    window.WriteTargetText(kOversizedTarget);
    value = ReadNumber(window.TargetText());
  }
  target = value.value_or(kDefaultTargetPoints);
}

void GenerationRun::StartAttempt() {
  ClearLastAttempt();
  state.Total = 0;
  random.Reseed();
  army = selected_;
  state.Army = selected_number_;
  state.Drawn = army;
  rows = army->rows;
  end_row = army->end_row;
  state.MagicUsed = army->barred_items;

  const int32_t whole_target = RoundHalfEven(target);
  use_max = window.UseMax();
  if (use_max) max_factor = MaxFactor(whole_target, window.MaxNormal());
  use_min = window.UseMin();
  if (use_min) min_factor = MinFactor(whole_target, window.MinNormal());

  for (PickedSlot& slot : state.Picked) slot.Count = 0;
  magic_pool =
      window.TryForOrb() ? cat::kMagicPoolWithOrb : cat::kMagicPoolNormal;
  magic = window.Magic();
  battle_honours = window.BattleHonours();

  state.Picked[0].Name = Entry(0).Name;
  state.Picked[0].Count = 1;
  state.Total = Entry(0).Points;
}

void GenerationRun::ClearLastAttempt() {
  // Every table starts empty and an attempt writes honour lines 1 to its
  // honour count and item picks below its item count, in rising order, and
  // nothing else: emptying those leaves every line and pick empty, as
  // emptying the whole tables would, at a fraction of the cost.
  for (int i = 0; i <= state.HonourCount; ++i) state.HonourLines[i] = {};
  state.HonourCount = 0;
  for (int i = 0; i < state.MagicCount; ++i) state.MagicPicks[i] = {};
  state.MagicCount = 0;
}

void GenerationRun::PlaceForcedRows() {
  for (uint32_t left = army->forced_rows; left != 0; left &= left - 1) {
    TakeRow(std::countr_zero(left));
  }
  if (army->bloodline_row >= 0) {
    state.BloodlineRow = army->Row(army->bloodline_row);
    state.BloodlineRow.Name = cat::kBloodlines[0].Name;
    state.BloodlineRow.Points = cat::kBloodlines[0].Points;
  }
}

void GenerationRun::TakeOne(int row) {
  const cat::UnitEntry& entry = Entry(row);
  state.Picked[row].Name = entry.Name;
  ++state.Picked[row].Count;
  state.Total += entry.Points;
}

void GenerationRun::Draw() {
  const int16_t roll = PercentileRoll(random.Fraction());
  state.Roll = roll;
  const cat::ArmyRows& table = *rows;
  int row = 1;
  while (table[row].Chance < roll) {
    ++row;
    if (row == end_row) return;  // past the last band: the roll is spent
  }
  CallRule(table[row].Rule, *this, row);
}

void GenerationRun::Trade() {
  // One of the replaced row too many (a "Carnosuar" more than the
  // characters can ride) is traded for one of the given row at each row's
  // own cost, so the total stays the listed points.
  const cat::Trade& trade = army->trade;
  int weighed = 0;
  for (uint32_t left = trade.weighed; left != 0; left &= left - 1) {
    weighed += Count(std::countr_zero(left));
  }
  if (Count(trade.replaced) <= weighed) return;
  // Kept rows stay, and a full given row takes no more.
  if (constraints &&
      (constraints->kept.Has(trade.replaced) || !HasRoom(trade.given))) {
    return;
  }
  --state.Picked[trade.replaced].Count;
  state.Total -= Entry(trade.replaced).Points;
  ++state.Picked[trade.given].Count;
  state.Total += Entry(trade.given).Points;
}

bool GenerationRun::MeetsMinimums() {
  bool ok = true;
  for (int row = 1; Entry(row).Kind != cat::kKindMagic; ++row) {
    const cat::UnitEntry& entry = Entry(row);
    if (entry.Kind != cat::kKindSpecial &&
        Count(row) < entry.MinCount * min_factor) {
      ok = false;
      if (bounded_) ++shortfalls_[row];
    }
  }
  return ok;
}

void GenerationRun::ListResult() {
  // Emptied only now, so that a press that lists nothing leaves the shown
  // list; nothing reads the columns while the attempts run.
  names.Clear();
  counts.Clear();
  points.Clear();
  const int end = army->end_row;
  for (int row = 0; row < end; ++row) {
    const cat::UnitEntry& entry = Entry(row);
    names.AddItem(entry.Name);
    counts.AddItem(NumberText(Count(row)).view());
    points.AddItem(NumberText(Count(row) * entry.Points).view());
  }
  for (int i = 0; i <= state.HonourCount; ++i) {
    names.AddItem(state.HonourLines[i].Text());
    points.AddItem(" ");
  }
  for (int i = 0; i <= state.MagicCount; ++i) {
    names.AddItem(state.MagicPicks[i]);
    points.AddItem(" ");
  }
  names.AddItem("");
  points.AddItem("");
  const NumberText total(state.Total);
  names.AddItem(kTotalLine);
  points.AddItem(total.view());
  window.SetTotalCaption(total.view());
}

}  // namespace hostmuster::generator
