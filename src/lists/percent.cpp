/*
 * Percent-encodes and decodes the texts a link carries, checks that a text is well-formed UTF-8
 * with no forbidden control, and echoes a value in an error line. Percent and PercentDecode work
 * byte by byte.
 */
#include "lists/percent.h"

#include "generator/name_characters.h"
#include "lists/hex.h"
#include "lists/printable.h"
#include "lists/utf8.h"

namespace hostmuster::lists {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsUnreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) ||
         c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // A '%' needs two more bytes. For "a%4", of size 3 with i = 1, i + 2 is 3, so the text is
    // refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // The two digits form one byte, the first as the high half. The loop skips past them, so a
    // decoded '%' is never read again as an escape.
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

bool IsPlainText(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = Utf8Length(text);
    // The whole text is refused as soon as no character can be read at its front.
    if (length == 0) return false;
    const char32_t c = CodePoint(text.substr(0, length));
    // Tab is the one name control that passes.
    if (c != '\t' && generator::IsNameControl(c)) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::string Shown(std::string_view value) {
  std::string shown = "\"";
  // The cut counts bytes, not characters. Every byte from 0x7F up is escaped, so a character split
  // at the cut still shows as escapes.
  for (std::size_t i = 0; i < value.size() && i < 24; ++i) {
    const auto c = static_cast<unsigned char>(value[i]);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      AppendByteEscape(c, shown);
    }
  }
  shown += '"';
  // The mark comes after the closing quote, and only when bytes were dropped.
  if (value.size() > 24) shown += kEllipsis;
  return shown;
}

std::string Percent(std::string_view text) {
  std::string encoded;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Any other byte, a space included, becomes '%' and two capital hex digits, so each text has
    // one spelling.
    if (IsUnreserved(byte)) {
      encoded += c;
    } else {
      encoded += '%';
      AppendHex(byte, 2, kUpperHexDigits, encoded);
    }
  }
  return encoded;
}

}  // namespace hostmuster::lists
