#include "lists/program_version.h"

// The build sets the version from the project's; a build outside it still
// says something a reader can tell apart from a release.
#ifndef HOSTMUSTER_VERSION
#define HOSTMUSTER_VERSION "0.0.0"
#endif

namespace hostmuster::lists {

std::string_view ProgramVersion() { return HOSTMUSTER_VERSION; }

}  // namespace hostmuster::lists
