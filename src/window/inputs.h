// What a press of Generate reads from the window: the army, the target text
// as typed and the options. A list is a function of these and its seed.
#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/army.h"
#include "catalogue/players_army.h"
#include "generator/constraints.h"

namespace hostmuster::window {

class Selection;

enum class MaxFactor { kOff, kNormal, kDouble };
enum class MinFactor { kOff, kNormal, kHalf };

struct Inputs {
  // A built-in army 1 to 13, in selector order, or 0 with a player's army.
  int army = 1;
  std::string points = "1000";  // the target text as typed, before the run
  bool magic = true;
  bool orb = false;  // "Try for Orb", which may stay checked while greyed
  bool honours = false;
  MaxFactor max = MaxFactor::kOff;
  MinFactor min = MinFactor::kOff;
  // The collection of `army` and its kept rows; empty limits nothing.
  generator::Constraints constraints = {};
  // The player's army drawn from, itself; empty for a built-in army.
  catalogue::PlayersArmyRef players_army = {};

  bool operator==(const Inputs&) const = default;
};

// The army that `inputs` draw from: the player's army, else built-in army
// `inputs.army`, or the first for a number out of range.
const catalogue::Army& ArmyOf(const Inputs& inputs);

// A factor's setting and the word that names it in list files, links and
// on the command line.
template <typename Factor>
struct FactorWord {
  Factor factor;
  std::string_view word;
};

// Each factor's one table of words, "off" first: every reader and writer
// of the words goes through these.
inline constexpr FactorWord<MaxFactor> kMaxWords[] = {
    {MaxFactor::kOff, "off"},
    {MaxFactor::kNormal, "normal"},
    {MaxFactor::kDouble, "double"},
};
inline constexpr FactorWord<MinFactor> kMinWords[] = {
    {MinFactor::kOff, "off"},
    {MinFactor::kNormal, "normal"},
    {MinFactor::kHalf, "half"},
};

// The words of `words` as a message lists what is allowed: "off, normal or
// double", each word in double quotes when `quoted`.
// `words` is a table above or a part of one.
template <typename Words>
std::string Choices(const Words& words, bool quoted) {
  const std::size_t count = std::size(words);
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += i + 1 == count ? " or " : ", ";
    if (quoted) text += '"';
    text += words[i].word;
    if (quoted) text += '"';
  }
  return text;
}

// The setting that `word` names in `words`, one of the tables above.
template <typename Factor, std::size_t N>
std::optional<Factor> FactorOf(const FactorWord<Factor> (&words)[N],
                               std::string_view word) {
  for (const FactorWord<Factor>& entry : words) {
    if (entry.word == word) return entry.factor;
  }
  return std::nullopt;
}

std::string_view Word(MaxFactor factor);
std::string_view Word(MinFactor factor);
std::optional<MaxFactor> ParseMaxFactor(std::string_view word);
std::optional<MinFactor> ParseMinFactor(std::string_view word);

// The inputs of the list on show: the controls now (no control changes
// during a run), the target text as it was typed before the run rewrote
// it, and the collection and kept rows the list was drawn with. Before any
// list is shown, or with another army selected since, the target text as
// it stands and what the next press reads.
Inputs ShownInputs(const window::Selection& window);

// What the next press of Generate reads: the controls and the target text
// as they stand, and Selection::NextPressConstraints.
Inputs NextPressInputs(const window::Selection& window);

// Works the controls as a user would, from whatever state they are in:
// selects the army, types the target, clicks each option that differs, so
// the window's own handlers settle every dependency. Returns one line for
// each input the window did not take (Use Min below 1000 points). The
// constraints are left to the caller.
std::vector<std::string> ApplyControls(const Inputs& inputs,
                                       window::Selection& window);

// ApplyControls, and the inputs' constraints made the window's holdings:
// for a window of its own (a series', a check's, the command line's),
// whose every press then draws with them. A player's window takes a
// file's or a link's constraints for one press instead
// (Selection::SetNextPressConstraints).
std::vector<std::string> ApplyInputs(const Inputs& inputs,
                                     window::Selection& window);

}  // namespace hostmuster::window
