#include "generator/generation_run.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>

#include "catalogue/armies.h"
#include "catalogue/magic_items.h"
#include "generator/draws.h"
#include "generator/numbers.h"
#include "generator/rules.h"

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

using ItemFlags = decltype(RunState::MagicUsed);

constexpr ItemFlags kNoItems{};

constexpr ItemFlags kWizardItems = [] {
  ItemFlags wizards{};
  for (std::size_t i = 1; i < cat::kMagicItems.size(); ++i) {
    wizards[i] = cat::kMagicItems[i].Kind == cat::kKindWizard;
  }
  return wizards;
}();

}  // namespace

GenerationRun::GenerationRun(RunState& run_state, RunWindow& run_window,
                             RandomSource& random_source)
    : state(run_state),
      window(run_window),
      random(random_source),
      names(run_window.NameColumn()),
      counts(run_window.CountColumn()),
      points(run_window.PointsColumn()) {}

void GenerationRun::Execute() {
  state.Attempts = 0;
  while (!MakeAttempt()) {
  }
  ListResult();
}

bool GenerationRun::MakeAttempt() {
  ++state.Attempts;
  CheckTarget();
  StartAttempt();
  PlaceForcedRows();
  while (state.Total <= target) Draw();
  if (army == cat::kLizardmenArmy) LizardmenAdjustment();
  return !use_min || MeetsMinimums();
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
  army = window.SelectedArmyIndex() + 1;
  if (army < 1 || army > cat::kArmyCount) army = 1;
  state.Army = army;
  rows = &cat::kCatalogue[army];
  end_row = cat::EndRow(army);
  // Dwarf armies start with the wizards' items barred.
  state.MagicUsed = army == cat::kDwarfArmy ? kWizardItems : kNoItems;

  const int32_t whole_target = RoundHalfEven(target);
  use_max = window.UseMax();
  if (use_max) {
    max_factor = whole_target / 1000;
    if (!window.MaxNormal()) max_factor *= 2;
    if (max_factor < 1) max_factor = 1;
  }
  use_min = window.UseMin();
  if (use_min) {
    const int32_t factor = whole_target / 1000;
    min_factor = window.MinNormal() ? factor : factor / 2.0;
  }

  for (PickedSlot& slot : state.Picked) slot.Count = 0;
  names.Clear();
  counts.Clear();
  points.Clear();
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
  switch (army) {
    case cat::kBrettonianArmy:
      TakeRow(cat::kBrettonianKnightsRow);
      break;
    case cat::kVampireArmy:
      state.BloodlineRow.Name = cat::kBloodlines[0].Name;
      state.BloodlineRow.Points = cat::kBloodlines[0].Points;
      break;
    case cat::kDaemonArmy:
      TakeRow(cat::kDaemonSorcererRow);
      TakeRow(cat::kLesserDaemonsRow);
      break;
    default:
      break;
  }
}

void GenerationRun::TakeRow(int row) {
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

void GenerationRun::LizardmenAdjustment() {
  // One "Carnosuar" too many for the characters to ride is traded for
  // "Skinks" at each row's own cost, so the total stays the listed points.
  const int riders = Count(1) + Count(2) + Count(3);
  if (Count(cat::kCarnosuarRow) <= riders) return;
  --state.Picked[cat::kCarnosuarRow].Count;
  state.Total -= Entry(cat::kCarnosuarRow).Points;
  ++state.Picked[cat::kSkinksRow].Count;
  state.Total += Entry(cat::kSkinksRow).Points;
}

bool GenerationRun::MeetsMinimums() const {
  bool ok = true;
  for (int row = 1; Entry(row).Kind != cat::kKindMagic; ++row) {
    const cat::UnitEntry& entry = Entry(row);
    if (entry.Kind != cat::kKindSpecial &&
        Count(row) < entry.MinCount * min_factor) {
      ok = false;
    }
  }
  return ok;
}

void GenerationRun::ListResult() {
  const int end = cat::EndRow(army);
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
