// Printing one generated list as text or as a JSON line.
#pragma once

#include <iosfwd>
#include <string_view>

namespace hostmuster::window {
class Selection;
}

namespace hostmuster::cli {

// The three result columns side by side: counts, names, points paid.
void PrintColumns(const window::Selection& window, std::ostream& out);

// One JSON object on one line, describing the window's last run.
void PrintJsonLine(const window::Selection& window, std::ostream& out);

}  // namespace hostmuster::cli
