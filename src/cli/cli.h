// hostmuster-cli: the window's Generate from a terminal.
#pragma once

#include <iosfwd>

namespace hostmuster::cli {

// Runs the command line as the program would and returns its exit status:
// 0 on success (with a note on `err` for each list the collection or the
// kept rows stopped below its target), 1 when the output cannot be
// written or a press gives up, 2 for bad arguments or a request that can
// never pass (one line on `err`).
int Run(int argc, const char* const* argv, std::ostream& out,
        std::ostream& err);

}  // namespace hostmuster::cli
