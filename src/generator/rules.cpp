// The rules for rows that are taken whole: standard, single, paired,
// exclusive and supported rows.
#include "generator/rules.h"

#include <array>

#include "catalogue/armies.h"
#include "catalogue/records.h"
#include "generator/generation_run.h"

namespace hostmuster::generator {

namespace {

bool BelowMaximum(const GenerationRun& run, int row) {
  return run.Count(row) < run.Entry(row).MaxCount * run.max_factor;
}

bool WithinMaximum(const GenerationRun& run, int row) {
  return !run.use_max || BelowMaximum(run, row);
}

// Rule 20 tests the owned and kept counts where it tests Use Max, so that
// a full row neither takes itself nor falls back on the row above.
bool SupportedMayTakeItself(const GenerationRun& run, int row) {
  return WithinMaximum(run, row) && run.HasRoom(row);
}
bool SupportedHasSupport(const GenerationRun& run, int row) {
  return run.Count(row) + 1 <= run.Count(row - 1) / 2.0;
}

}  // namespace

bool CouldTakeStandard(const GenerationRun& run, int row) {
  return WithinMaximum(run, row) && run.HasRoom(row);
}

bool CouldTakeSingle(const GenerationRun& run, int row) {
  return run.Count(row) < 1 && run.HasRoom(row);
}

bool CouldTakeNothing(const GenerationRun& /*run*/, int /*row*/) {
  return false;
}

bool CouldTakeAfterPrevious(const GenerationRun& run, int row) {
  return run.Count(row - 1) > 0 && CouldTakeSingle(run, row);
}

bool CouldTakeNotWithNext(const GenerationRun& run, int row) {
  return run.Count(row + 1) < 1 && CouldTakeSingle(run, row);
}

bool CouldTakeNotWithPrevious(const GenerationRun& run, int row) {
  return run.Count(row - 1) < 1 && CouldTakeSingle(run, row);
}

bool CouldTakeSupported(const GenerationRun& run, int row) {
  if (!(run.target > kSupportedRowsAbove) ||
      !SupportedMayTakeItself(run, row)) {
    return false;
  }
  return SupportedHasSupport(run, row) ||
         (WithinMaximum(run, row - 1) && run.HasRoom(row - 1));
}

void RuleStandard(GenerationRun& run, int row) {
  if (!run.use_max || BelowMaximum(run, row)) run.TakeRow(row);
}

void RuleSingle(GenerationRun& run, int row) {
  if (run.Count(row) < 1) run.TakeRow(row);
}

void RuleInert(GenerationRun& /*run*/, int /*row*/) {}

void RuleSingleAlt(GenerationRun& run, int row) { RuleSingle(run, row); }

void RuleAfterPrevious(GenerationRun& run, int row) {
  if (run.Count(row) < 1 && run.Count(row - 1) > 0) run.TakeRow(row);
}

void RuleNotWithNext(GenerationRun& run, int row) {
  if (run.Count(row) < 1 && run.Count(row + 1) < 1) run.TakeRow(row);
}

void RuleNotWithPrevious(GenerationRun& run, int row) {
  if (run.Count(row) < 1 && run.Count(row - 1) < 1) run.TakeRow(row);
}

// One of this row for every two of the row above; a roll here while the
// support is short adds to the row above instead.
void RuleSupported(GenerationRun& run, int row) {
  const int support = row - 1;
  if (!(run.target > kSupportedRowsAbove)) return;
  if (!SupportedMayTakeItself(run, row)) return;
  if (SupportedHasSupport(run, row)) {
    run.TakeRow(row);
    return;
  }
  if (run.use_max && !BelowMaximum(run, support)) return;
  run.TakeRow(support);
}

namespace {

constexpr auto kRuleByCode = RulesByCode<&RuleEntry::apply>();
constexpr auto kTestByCode = RulesByCode<&RuleEntry::could_take>();

}  // namespace

void CallRule(int16_t code, GenerationRun& run, int row) {
  // One unsigned comparison refuses negative codes too.
  if (static_cast<uint16_t>(code) < kRuleCodeCount) kRuleByCode[code](run, row);
}

bool CouldTake(int16_t code, const GenerationRun& run, int row) {
  return static_cast<uint16_t>(code) < kRuleCodeCount &&
         kTestByCode[code](run, row);
}

}  // namespace hostmuster::generator
