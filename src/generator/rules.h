// The selection rules a draw calls on the row its roll lands on. Each
// takes rows only through TakeRow (magic and bloodline keep tallies of
// their own) and ends the draw, whatever it did.
#pragma once

#include <cstdint>

#include "catalogue/records.h"

namespace hostmuster::generator {

class GenerationRun;

void RuleStandard(GenerationRun& run, int row);
void RuleSingle(GenerationRun& run, int row);
void RuleMagic(GenerationRun& run, int row);
void RuleHonours(GenerationRun& run, int row);
void RuleInert(GenerationRun& run, int row);
void RuleBloodline(GenerationRun& run, int row);
void RuleSingleAlt(GenerationRun& run, int row);
void RuleAfterPrevious(GenerationRun& run, int row);
void RuleNotWithNext(GenerationRun& run, int row);
void RuleNotWithPrevious(GenerationRun& run, int row);
void RuleSupported(GenerationRun& run, int row);

// Whether a roll on the row would take anything now, given the counts,
// the options and what the player owns and keeps: true exactly when the
// rule of the same name would change the attempt. Reads only.
bool CouldTakeStandard(const GenerationRun& run, int row);
bool CouldTakeSingle(const GenerationRun& run, int row);
bool CouldTakeMagic(const GenerationRun& run, int row);
bool CouldTakeHonours(const GenerationRun& run, int row);
bool CouldTakeNothing(const GenerationRun& run, int row);
bool CouldTakeBloodline(const GenerationRun& run, int row);
bool CouldTakeAfterPrevious(const GenerationRun& run, int row);
bool CouldTakeNotWithNext(const GenerationRun& run, int row);
bool CouldTakeNotWithPrevious(const GenerationRun& run, int row);
bool CouldTakeSupported(const GenerationRun& run, int row);

using RuleFunction = void (*)(GenerationRun& run, int row);
using RuleTest = bool (*)(const GenerationRun& run, int row);

// Each rule code of the catalogue, the rule it names and the test of
// whether that rule would take anything: the one list of codes that the
// build checks the armies against and that draws dispatch through.
struct RuleEntry {
  int16_t code;
  RuleFunction apply;
  RuleTest could_take;
};
// clang-format off
inline constexpr RuleEntry kRules[] = {
    {catalogue::kRuleStandard,        RuleStandard,        CouldTakeStandard},
    {catalogue::kRuleSingle,          RuleSingle,          CouldTakeSingle},
    {catalogue::kRuleMagic,           RuleMagic,           CouldTakeMagic},
    {catalogue::kRuleHonours,         RuleHonours,         CouldTakeHonours},
    {catalogue::kRuleInert,           RuleInert,           CouldTakeNothing},
    {catalogue::kRuleBloodline,       RuleBloodline,       CouldTakeBloodline},
    {catalogue::kRuleSingleAlt,       RuleSingleAlt,       CouldTakeSingle},
    {catalogue::kRuleAfterPrevious,   RuleAfterPrevious,   CouldTakeAfterPrevious},
    {catalogue::kRuleNotWithNext,     RuleNotWithNext,     CouldTakeNotWithNext},
    {catalogue::kRuleNotWithPrevious, RuleNotWithPrevious, CouldTakeNotWithPrevious},
    {catalogue::kRuleSupported,       RuleSupported,       CouldTakeSupported},
};
// clang-format on

// Whether kRules has a rule for `code`.
constexpr bool IsKnownRule(int16_t code) {
  for (const RuleEntry& rule : kRules) {
    if (rule.code == code) return true;
  }
  return false;
}

// Calls the rule named by `code`. An unknown code takes nothing.
void CallRule(int16_t code, GenerationRun& run, int row);

// Whether the rule named by `code` would take anything on `row` now. An
// unknown code never does.
bool CouldTake(int16_t code, const GenerationRun& run, int row);

}  // namespace hostmuster::generator
