// Bytes and code points written as hexadecimal digits, and read back: the
// one spelling of every escape and percent-encoding of the lists layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hostmuster::lists {

inline constexpr std::string_view kLowerHexDigits = "0123456789abcdef";
inline constexpr std::string_view kUpperHexDigits = "0123456789ABCDEF";

// Appends the `count` lowest hexadecimal digits of `value`, most
// significant first, spelled from `digits` (one of the two above).
inline void AppendHex(uint32_t value, int count, std::string_view digits,
                      std::string& out) {
  for (int shift = 4 * (count - 1); shift >= 0; shift -= 4) {
    out += digits[(value >> shift) & 0xF];
  }
}

// The value of one hexadecimal digit of either case, or -1.
inline int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace hostmuster::lists
