// What every fuzz target checks: a broken promise stops the fuzzer at once,
// with the input that broke it.
#pragma once

#include <string>
#include <string_view>

namespace hostmuster::fuzz {

// Ends the run as a crash, which libFuzzer records with its input, when
// `ok` is false.
inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// A reader's refusal is one line that says something.
inline void CheckOneLine(std::string_view reason) {
  Check(!reason.empty());
  Check(reason.find('\n') == std::string_view::npos);
}

}  // namespace hostmuster::fuzz
