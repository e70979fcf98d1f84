// The selection rules a draw calls on the row its roll lands on. Each
// takes rows only through TakeRow (magic and bloodline keep tallies of
// their own) and ends the draw, whatever it did.
#pragma once

#include <cstdint>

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

// Calls the rule named by `code`. An unknown code takes nothing.
void CallRule(int16_t code, GenerationRun& run, int row);

}  // namespace hostmuster::generator
