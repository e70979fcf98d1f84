// The honours row and the Vampire bloodline row.
#include "catalogue/armies.h"
#include "catalogue/magic_items.h"
#include "generator/draws.h"
#include "generator/generation_run.h"
#include "generator/rules.h"

namespace hostmuster::generator {

namespace cat = catalogue;

namespace {

// Only these exact kinds earn and receive honours: "inf" and "Infantry"
// rows do not.
bool IsTroop(const cat::UnitEntry& entry) {
  return entry.Kind == cat::kKindInfantry || entry.Kind == cat::kKindCavalry;
}

int TroopCount(const GenerationRun& run, int honours_row) {
  int troops = 0;
  for (int row = 1; row < honours_row; ++row) {
    if (IsTroop(run.Entry(row))) troops += run.Count(row);
  }
  return troops;
}

}  // namespace

bool CouldTakeHonours(const GenerationRun& run, int row) {
  return run.battle_honours && TroopCount(run, row) > 1 &&
         run.Count(row) < kLastHonourLine && run.HasRoom(row);
}

bool CouldTakeBloodline(const GenerationRun& run, int row) {
  return run.Count(row) < 1;
}

void RuleHonours(GenerationRun& run, int row) {
  if (!run.battle_honours) return;
  const int troops = TroopCount(run, row);
  if (troops <= 1) return;
  // The table holds kLastHonourLine honours; a further one is refused, so
  // that the row's count matches the lines listed.
  if (run.Count(row) >= kLastHonourLine) return;

  RunState& state = run.state;
  run.TakeRow(row);
  const int entry = run.Count(row);
  run.random.Reseed();

  state.HonourPick = PickFromOne(troops, run.random.Fraction());
  state.HonourTitle = TitleIndex(run.random.Fraction());

  int sum = 0;
  for (int unit = 1; unit < row; ++unit) {
    if (!IsTroop(run.Entry(unit))) continue;
    sum += run.Count(unit);
    if (sum >= state.HonourPick) {
      state.HonourLines[entry] = {state.Picked[unit].Name,
                                  cat::kHonourTitles[state.HonourTitle]};
      state.HonourCount = static_cast<int16_t>(entry);
      return;
    }
  }
}

void RuleBloodline(GenerationRun& run, int row) {
  if (run.Count(row) >= 1) return;
  RunState& state = run.state;
  ++state.Picked[row].Count;
  run.random.Reseed();
  state.Bloodline = BloodlineIndex(run.random.Fraction());
  const cat::BloodlineEntry& bloodline = cat::kBloodlines[state.Bloodline];
  state.BloodlineRow.Name = bloodline.Name;
  state.BloodlineRow.Points = bloodline.Points;
  state.Total += bloodline.Points;
}

}  // namespace hostmuster::generator
