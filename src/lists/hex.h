// Bytes and code points written as hexadecimal digits, and read back: the
// one spelling of every escape and percent-encoding of the lists layer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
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

// 32 bytes (a digest or a secret) as 64 lowercase digits.
inline std::string Hex(const std::array<uint8_t, 32>& bytes) {
  std::string text;
  for (uint8_t byte : bytes) AppendHex(byte, 2, kLowerHexDigits, text);
  return text;
}

// Any bytes as lowercase digits, two a byte: how byte strings cross to the
// page's Web Crypto.
inline std::string HexOfBytes(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    AppendHex(static_cast<unsigned char>(c), 2, kLowerHexDigits, text);
  }
  return text;
}

// The 32 bytes that exactly 64 hexadecimal digits spell; none for any
// other text.
inline std::optional<std::array<uint8_t, 32>> ReadHex32(std::string_view text) {
  if (text.size() != 64) return std::nullopt;
  std::array<uint8_t, 32> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int high = HexValue(text[2 * i]);
    const int low = HexValue(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return bytes;
}

}  // namespace hostmuster::lists
