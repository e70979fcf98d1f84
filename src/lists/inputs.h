// What a press of Generate reads from the window: the army, the target text
// as typed and the options. A list is a function of these and its seed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hostmuster::window {
class Selection;
}

namespace hostmuster::lists {

enum class MaxFactor { kOff, kNormal, kDouble };
enum class MinFactor { kOff, kNormal, kHalf };

struct Inputs {
  int army = 1;                 // 1 to 13, in selector order
  std::string points = "1000";  // the target text as typed, before the run
  bool magic = true;
  bool orb = false;  // "Try for Orb", which may stay checked while greyed
  bool honours = false;
  MaxFactor max = MaxFactor::kOff;
  MinFactor min = MinFactor::kOff;

  bool operator==(const Inputs&) const = default;
};

// "off", "normal", "double" / "off", "normal", "half": the words used in
// list files, links and on the command line.
std::string_view Word(MaxFactor factor);
std::string_view Word(MinFactor factor);
std::optional<MaxFactor> ParseMaxFactor(std::string_view word);
std::optional<MinFactor> ParseMinFactor(std::string_view word);

// The inputs of the window's last press: its controls now (no control
// changes during a run) and the target text as it was typed before the run
// rewrote it. Before any press, the target text as it stands.
Inputs InputsOf(const window::Selection& window);

// Works the controls as a user would, from whatever state they are in:
// selects the army, types the target, clicks each option that differs, so
// the window's own handlers settle every dependency. Returns one line for
// each input the window did not take (Use Min below 1000 points).
std::vector<std::string> ApplyInputs(const Inputs& inputs,
                                     window::Selection& window);

}  // namespace hostmuster::lists
