// What the command line asks for, and how it is set on the window.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace hostmuster::window {
class Selection;
}

namespace hostmuster::cli {

enum class Format { kText, kJson, kMarkdown, kHtml };

struct Options {
  int army_index = 0;  // selected index of the army selector
  std::optional<std::string> points;
  bool no_magic = false;
  bool orb = false;
  bool honours = false;
  std::optional<std::string> max;  // "normal" or "double"
  std::optional<std::string> min;  // "normal" or "half"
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

// Works the window's controls as a user would: selects the army, types the
// target, clicks the check boxes and factor options. Throws UsageError when
// a control the options need is not offered.
void ApplyToWindow(const Options& options, window::Selection& window);

// The army's selector index for its name (any case) or number 1 to 13.
std::optional<int> FindArmy(const std::string& text);

}  // namespace hostmuster::cli
