// The command line's steps of drawing together: offer, answer, reveal and
// accept, each reading the other player's text and the player's own
// secrets file, and printing the text to pass on (or, at the end, both
// lists).
#pragma once

#include <ostream>

#include "cli/destinations.h"
#include "cli/parse.h"

namespace hostmuster::cli {

// Runs the step `command` asks for. Returns the exit status: 0 when done,
// 2 when a text or the secrets refuse it (one line on `err`), 1 when the
// secrets cannot be kept or a list cannot be written. Throws WriteFailed
// and UsageError as the other commands do.
int RunTogether(const Command& command, Destination& out, std::ostream& err);

}  // namespace hostmuster::cli
