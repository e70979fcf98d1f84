// The magic row: one more magic item for the army, drawn from the pool.
#include "catalogue/magic_items.h"
#include "generator/draws.h"
#include "generator/generation_run.h"
#include "generator/rules.h"

namespace hostmuster::generator {

namespace cat = catalogue;

namespace {

bool IsGeneralsItem(int item) {
  return cat::kMagicItems[item].Kind == cat::kKindGeneral;
}

// General's items are never barred; any other item is takeable while
// unused.
bool MayTake(const GenerationRun& run, int item) {
  return IsGeneralsItem(item) || !run.state.MagicUsed[item];
}

bool AnyItemLeft(const GenerationRun& run) {
  for (int item = 1; item <= run.magic_pool; ++item) {
    if (MayTake(run, item)) return true;
  }
  return false;
}

int Candidate(GenerationRun& run) {
  return PickFromOne(run.magic_pool, run.random.Fraction());
}

}  // namespace

bool CouldTakeMagic(const GenerationRun& run, int /*row*/) {
  return run.magic && run.state.MagicCount < run.magic_pool && AnyItemLeft(run);
}

void RuleMagic(GenerationRun& run, int row) {
  RunState& state = run.state;
  if (!run.magic || state.MagicCount >= run.magic_pool) return;
  // A Dwarf attempt can use up every item it may take before the count
  // limit; a selection then changes nothing rather than search forever.
  if (!AnyItemLeft(run)) return;

  state.Picked[row].Name = run.Entry(row).Name;
  ++state.Picked[row].Count;
  run.random.Reseed();

  int item = Candidate(run);
  while (!MayTake(run, item)) item = Candidate(run);

  if (IsGeneralsItem(item)) run.magic_pool = cat::kMagicPoolAfterGeneralItem;
  state.MagicPicks[state.MagicCount] = cat::kMagicItems[item].Name;
  state.Total += cat::kMagicItems[item].Points;
  state.MagicUsed[item] = true;
  ++state.MagicCount;
}

}  // namespace hostmuster::generator
