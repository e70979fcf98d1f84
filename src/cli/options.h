// What the command line asks for, once its words are checked.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "window/inputs.h"

namespace hostmuster::cli {

// The name the program gives itself in messages and in its list files.
inline constexpr const char* kProgram = "hostmuster-cli";

enum class Format { kText, kJson, kMarkdown, kHtml };

struct Options {
  window::Inputs inputs;  // the window's start state where not asked
  std::optional<uint64_t> seed;
  uint64_t runs = 1;
  Format format = Format::kText;
  bool stats = false;
  int jobs = 0;  // threads for --stats; 0: one per hardware thread
};

// A request the window refuses, such as Use Min below 1000 points.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace hostmuster::cli
