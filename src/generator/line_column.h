// One column of result lines, as the listing fills it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hostmuster::generator {

// Lines added one at a time and cleared together. Clearing keeps the
// lines' buffers as spares, so that the lines of the next list reuse them
// instead of allocating again at every Generate. Not a virtual interface:
// the listing adds a few dozen lines per press, each a plain call.
class LineColumn {
 public:
  // Not to be called from two threads at once: it lets go of spare lines.
  const std::vector<std::string>& Lines() const {
    if (lines_.size() > shown_) lines_.resize(shown_);
    return lines_;
  }
  void AddItem(std::string_view line) {
    if (shown_ < lines_.size()) {
      lines_[shown_].assign(line);
    } else {
      lines_.emplace_back(line);
    }
    ++shown_;
    ++version_;
  }
  void Clear() {
    if (shown_ == 0) return;
    shown_ = 0;
    ++version_;
  }
  // Rises with every change of the lines, so a view redraws only when
  // needed.
  uint64_t Version() const { return version_; }

 private:
  // The lines past shown_ are spares that Clear kept.
  mutable std::vector<std::string> lines_;
  std::size_t shown_ = 0;
  uint64_t version_ = 0;
};

}  // namespace hostmuster::generator
