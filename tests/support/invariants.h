// What every result of Generate must satisfy, checked from what the window
// shows and the options it was run with.
#pragma once

#include <string>
#include <vector>

namespace hostmuster::window {
class Selection;
}

namespace hostmuster::test_support {

// Returns one line per broken rule; empty when the result is sound. For
// the list of a press that listed one (kListed or kRanOut), checked with
// the controls and the constraints of that press, including the owned and
// kept counts: a press that refused or gave up lists nothing to check.
std::vector<std::string> ResultProblems(const window::Selection& window);

// The three result columns and the total caption, to show that a press
// which listed nothing left them as they were.
struct ShownList {
  std::vector<std::string> names, counts, points;
  std::string total;
  bool operator==(const ShownList&) const = default;
};
ShownList ShownListOf(const window::Selection& window);

// After a press: ResultProblems for a press that listed, or for one that
// refused or gave up, whether it left `before` (the list shown before the
// press) as it was and said why in one line.
std::vector<std::string> PressProblems(const window::Selection& window,
                                       const ShownList& before);

// The window's option invariants, which hold after every user action.
std::vector<std::string> OptionProblems(const window::Selection& window);

}  // namespace hostmuster::test_support
