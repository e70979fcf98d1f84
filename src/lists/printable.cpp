#include "lists/printable.h"

#include <cstdint>

namespace hostmuster::lists {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) {
    return static_cast<uint8_t>(text[i]);
  };
  const uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

void AppendEscaped(char c, std::string& out) {
  switch (c) {
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  constexpr char kHex[] = "0123456789abcdef";
  const auto byte = static_cast<uint8_t>(c);
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

bool IsControl(char c) {
  const auto byte = static_cast<uint8_t>(c);
  return byte < 0x20 || byte == 0x7F;
}

// The code point of a well-formed sequence of two or three bytes.
char32_t CodePoint(std::string_view sequence) {
  const auto byte = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<uint8_t>(sequence[i]));
  };
  if (sequence.size() == 2) return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
  return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
}

// Characters beyond ASCII that act on a terminal or a screen instead of
// showing: the C1 controls (U+009B alone starts a terminal escape) and the
// bidirectional embeddings, overrides and isolates, which reorder the rest
// of the line.
bool IsInvisibleControl(std::string_view sequence) {
  if (sequence.size() != 2 && sequence.size() != 3) return false;
  const char32_t c = CodePoint(sequence);
  return (c >= 0x80 && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

void AppendCodePoint(char32_t c, std::string& out) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
}

// `text` made valid UTF-8, each character passed to `each` as its bytes.
template <typename Each>
void ForEachCharacter(std::string_view text, Each each) {
  const std::string valid = ValidUtf8(text);
  std::string_view rest = valid;
  while (!rest.empty()) {
    const std::size_t length = SequenceLength(rest);
    each(rest.substr(0, length));
    rest.remove_prefix(length);
  }
}

// One character on one printable line: controls escaped, the rest as is.
void AppendPrintable(std::string_view character, std::string& out) {
  if (character.size() == 1 && IsControl(character[0])) {
    AppendEscaped(character[0], out);
  } else if (IsInvisibleControl(character)) {
    AppendCodePoint(CodePoint(character), out);
  } else {
    out += character;
  }
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = SequenceLength(text);
    if (length == 0) {
      out += kReplacement;
      text.remove_prefix(1);
    } else {
      out += text.substr(0, length);
      text.remove_prefix(length);
    }
  }
  return out;
}

std::string Printable(std::string_view text) {
  std::string out;
  ForEachCharacter(text, [&out](std::string_view character) {
    AppendPrintable(character, out);
  });
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  ForEachCharacter(text, [&out](std::string_view character) {
    if (character == "\"" || character == "\\") out += '\\';
    AppendPrintable(character, out);
  });
  return out + "\"";
}

}  // namespace hostmuster::lists
