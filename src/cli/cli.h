// hostmuster-cli: the window's Generate from a terminal.
#pragma once

#include <iosfwd>
#include <optional>

#include "cli/progress_line.h"

namespace hostmuster::cli {

// Runs the command line as the program would and returns its exit status:
// 0 on success (with a note on `err` for each list the collection or the
// kept rows stopped below its target), 1 when the output cannot be
// written or a press gives up, 2 for bad arguments or a request that can
// never pass (one line on `err`). With `progress` (standard error is a
// terminal), --stats and --runs with --output show how far they have come
// on `err`, on a line erased before anything else is written there.
int Run(int argc, const char* const* argv, std::ostream& out,
        std::ostream& err,
        std::optional<ProgressTiming> progress = std::nullopt);

}  // namespace hostmuster::cli
