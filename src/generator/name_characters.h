// The characters a name may not hold: one definition for every reader of
// names (army files, army links, collection files, list files) and for the
// build's check of the built-in armies, so that a name one reader takes
// travels through every other.
#pragma once

#include <cstddef>
#include <string_view>

namespace hostmuster::generator {

// The C0 controls (the tab among them), DEL and the C1 controls (U+0080 to
// U+009F): a terminal acts on them, a list shows them as nothing, and a
// link cannot carry them.
constexpr bool IsNameControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Whether `name`, well-formed UTF-8, holds a character IsNameControl
// refuses. U+0080 to U+00BF are the byte 0xC2 and then the code point
// itself, and 0xC2 starts no other sequence, so no decoding is needed.
constexpr bool HoldsNameControl(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte < 0x80 && IsNameControl(byte)) return true;
    if (byte == 0xC2 && i + 1 < name.size() &&
        IsNameControl(static_cast<unsigned char>(name[i + 1]))) {
      return true;
    }
  }
  return false;
}

}  // namespace hostmuster::generator
