// What every result of Generate must satisfy, checked from what the window
// shows and the options it was run with.
#pragma once

#include <string>
#include <vector>

namespace hostmuster::window {
class Selection;
}

namespace hostmuster::test_support {

// Returns one line per broken rule; empty when the result is sound.
std::vector<std::string> ResultProblems(const window::Selection& window);

// The window's option invariants, which hold after every user action.
std::vector<std::string> OptionProblems(const window::Selection& window);

}  // namespace hostmuster::test_support
