// What every fuzz target checks with: a failed check stops the run where
// the fuzzer sees it, and a refused input has a reason on one line.
#pragma once

#include <string>

namespace hostmuster::fuzz {

// Stops the run when `ok` is false.
inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// A refused input has a reason, on one line.
inline void CheckRefusal(const std::string& error) {
  Check(!error.empty());
  Check(error.find('\n') == std::string::npos);
}

}  // namespace hostmuster::fuzz
