// The selection rules a draw calls on the row its roll lands on. Each
// takes rows only through TakeRow (magic and bloodline keep tallies of
// their own) and ends the draw, whatever it did.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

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

// A supported row comes only in lists whose target is above this.
inline constexpr double kSupportedRowsAbove = 1999;

// How a rule ties its row to the neighbour it reads.
enum class Tie : uint8_t {
  kNone,
  kComesAfter,  // only once the neighbour is in the list
  kNeverWith,   // never in one list with the neighbour
  kTwoEach,     // one for every two of the neighbour
};

// The most of a row a rule lets a list hold whatever the options, for
// rules that set no such bound: more than any count a row is given.
inline constexpr int16_t kNoCeiling = INT16_MAX;

// What the checks made before any draw know of a rule.
struct RuleFacts {
  // The most of a row a list holds: 0 for a row that never comes, 1 for
  // one that comes at most once, or kNoCeiling.
  int16_t ceiling;
  // Whether Use Max stops the row at its maximum count for the target.
  bool use_max_limits;
  // The row the rule reads beside its own (-1 the row above, +1 the row
  // below, 0 none), and how.
  int8_t neighbour;
  Tie tie;
};

// Each rule code of the catalogue, the name army files give it, the rule
// it names, the test of whether that rule would take anything, and its
// facts: the one list of codes that the build checks the armies against,
// that army files are read by and that draws dispatch through. The magic
// and honours rules belong to their own rows and have no name a unit row
// may give; the two single rules do the same and share one name.
struct RuleEntry {
  int16_t code;
  std::string_view name;
  RuleFunction apply;
  RuleTest could_take;
  RuleFacts facts;
};
// clang-format off
inline constexpr RuleEntry kRules[] = {
    {catalogue::kRuleStandard,        "standard",          RuleStandard,        CouldTakeStandard,        {kNoCeiling, true,   0, Tie::kNone}},
    {catalogue::kRuleSingle,          "single",            RuleSingle,          CouldTakeSingle,          {1,          false,  0, Tie::kNone}},
    {catalogue::kRuleMagic,           "",                  RuleMagic,           CouldTakeMagic,           {kNoCeiling, false,  0, Tie::kNone}},
    {catalogue::kRuleHonours,         "",                  RuleHonours,         CouldTakeHonours,         {kNoCeiling, false,  0, Tie::kNone}},
    {catalogue::kRuleInert,           "never",             RuleInert,           CouldTakeNothing,         {0,          false,  0, Tie::kNone}},
    {catalogue::kRuleBloodline,       "bloodline",         RuleBloodline,       CouldTakeBloodline,       {kNoCeiling, false,  0, Tie::kNone}},
    {catalogue::kRuleSingleAlt,       "single",            RuleSingleAlt,       CouldTakeSingle,          {1,          false,  0, Tie::kNone}},
    {catalogue::kRuleAfterPrevious,   "after-above",       RuleAfterPrevious,   CouldTakeAfterPrevious,   {1,          false, -1, Tie::kComesAfter}},
    {catalogue::kRuleNotWithNext,     "not-with-below",    RuleNotWithNext,     CouldTakeNotWithNext,     {1,          false, +1, Tie::kNeverWith}},
    {catalogue::kRuleNotWithPrevious, "not-with-above",    RuleNotWithPrevious, CouldTakeNotWithPrevious, {1,          false, -1, Tie::kNeverWith}},
    {catalogue::kRuleSupported,       "one-per-two-above", RuleSupported,       CouldTakeSupported,       {kNoCeiling, true,  -1, Tie::kTwoEach}},
};
// clang-format on

// The code a unit row of an army file names by `name`; nothing for a name
// no such row may give.
constexpr std::optional<int16_t> RuleCodeNamed(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (const RuleEntry& rule : kRules) {
    if (rule.name == name) return rule.code;
  }
  return std::nullopt;
}

// The name army files give the rule of `code`: "" for the magic and
// honours rules and for a code without a rule.
constexpr std::string_view RuleName(int16_t code) {
  for (const RuleEntry& rule : kRules) {
    if (rule.code == code) return rule.name;
  }
  return {};
}

// Whether kRules has a rule for `code`.
constexpr bool IsKnownRule(int16_t code) {
  for (const RuleEntry& rule : kRules) {
    if (rule.code == code) return true;
  }
  return false;
}

// Codes run from 0 to the highest in kRules.
inline constexpr int kRuleCodeCount = catalogue::kRuleSupported + 1;

// One part of each kRules entry indexed by its code, so that a draw or a
// check finds it in one step; a code without a rule has the inert rule's,
// which takes nothing.
template <auto RuleEntry::*kPart>
constexpr auto RulesByCode() {
  using Part = std::remove_cvref_t<decltype(kRules[0].*kPart)>;
  std::array<Part, kRuleCodeCount> by_code{};
  for (const RuleEntry& rule : kRules) {
    if (rule.code == catalogue::kRuleInert) by_code.fill(rule.*kPart);
  }
  for (const RuleEntry& rule : kRules) by_code[rule.code] = rule.*kPart;
  return by_code;
}

inline constexpr auto kFactsByCode = RulesByCode<&RuleEntry::facts>();

// The facts of the rule named by `code`.
constexpr const RuleFacts& FactsOf(int16_t code) {
  return code >= 0 && code < kRuleCodeCount
             ? kFactsByCode[code]
             : kFactsByCode[catalogue::kRuleInert];
}

// Calls the rule named by `code`. An unknown code takes nothing.
void CallRule(int16_t code, GenerationRun& run, int row);

// Whether the rule named by `code` would take anything on `row` now. An
// unknown code never does.
bool CouldTake(int16_t code, const GenerationRun& run, int row);

}  // namespace hostmuster::generator
