// hostmuster-cli: the window's Generate from a terminal.
#pragma once

#include <iosfwd>

namespace hostmuster::cli {

// Runs the command line as the program would and returns its exit status:
// 0 on success, 2 for bad arguments (one line on `err`).
int Run(int argc, const char* const* argv, std::ostream& out,
        std::ostream& err);

}  // namespace hostmuster::cli
