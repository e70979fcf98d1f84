// The rules for rows that are taken whole: standard, single, paired,
// exclusive and supported rows.
#include "generator/rules.h"

#include "catalogue/records.h"
#include "generator/generation_run.h"

namespace hostmuster::generator {

namespace {

bool BelowMaximum(const GenerationRun& run, int row) {
  return run.Count(row) < run.Entry(row).MaxCount * run.max_factor;
}

}  // namespace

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
  if (!(run.target > 1999)) return;
  if (run.use_max && !BelowMaximum(run, row)) return;
  if (run.Count(row) + 1 <= run.Count(support) / 2.0) {
    run.TakeRow(row);
    return;
  }
  if (run.use_max && !BelowMaximum(run, support)) return;
  run.TakeRow(support);
}

void CallRule(int16_t code, GenerationRun& run, int row) {
  using namespace catalogue;
  switch (code) {
    case kRuleStandard:
      return RuleStandard(run, row);
    case kRuleSingle:
      return RuleSingle(run, row);
    case kRuleMagic:
      return RuleMagic(run, row);
    case kRuleHonours:
      return RuleHonours(run, row);
    case kRuleInert:
      return RuleInert(run, row);
    case kRuleBloodline:
      return RuleBloodline(run, row);
    case kRuleSingleAlt:
      return RuleSingleAlt(run, row);
    case kRuleAfterPrevious:
      return RuleAfterPrevious(run, row);
    case kRuleNotWithNext:
      return RuleNotWithNext(run, row);
    case kRuleNotWithPrevious:
      return RuleNotWithPrevious(run, row);
    case kRuleSupported:
      return RuleSupported(run, row);
    default:
      return;  // the build refuses unknown codes in the lists
  }
}

}  // namespace hostmuster::generator
