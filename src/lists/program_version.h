// The one place the program's version is known: every program, list file
// and page says the same.
#pragma once

#include <string_view>

namespace hostmuster::lists {

// The version of the program that draws with this library, e.g. "1.1.0".
std::string_view ProgramVersion();

}  // namespace hostmuster::lists
