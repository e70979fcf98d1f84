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

using RuleFunction = void (*)(GenerationRun& run, int row);

// Each rule code of the catalogue and the rule it names: the one list of
// codes that the build checks the armies against and that draws dispatch
// through.
struct RuleEntry {
  int16_t code;
  RuleFunction apply;
};
// clang-format off
inline constexpr RuleEntry kRules[] = {
    {catalogue::kRuleStandard,        RuleStandard},
    {catalogue::kRuleSingle,          RuleSingle},
    {catalogue::kRuleMagic,           RuleMagic},
    {catalogue::kRuleHonours,         RuleHonours},
    {catalogue::kRuleInert,           RuleInert},
    {catalogue::kRuleBloodline,       RuleBloodline},
    {catalogue::kRuleSingleAlt,       RuleSingleAlt},
    {catalogue::kRuleAfterPrevious,   RuleAfterPrevious},
    {catalogue::kRuleNotWithNext,     RuleNotWithNext},
    {catalogue::kRuleNotWithPrevious, RuleNotWithPrevious},
    {catalogue::kRuleSupported,       RuleSupported},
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

}  // namespace hostmuster::generator
