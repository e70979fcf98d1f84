#include "lists/printable.h"

#include <cstdint>

#include "lists/hex.h"
#include "lists/utf8.h"

namespace hostmuster::lists {

namespace {

// How an ASCII control is written: \n, \r and \t as C writes them, or
// every one as its code.
enum class Controls { kShorthands, kCodes };

// The C shorthand of a control, or nothing.
std::string_view Shorthand(char c) {
  switch (c) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      return {};
  }
}

void AppendEscaped(char c, Controls controls, std::string& out) {
  const std::string_view shorthand = Shorthand(c);
  if (controls == Controls::kShorthands && !shorthand.empty()) {
    out += shorthand;
    return;
  }
  AppendByteEscape(static_cast<unsigned char>(c), out);
}

bool IsControl(char c) {
  const auto byte = static_cast<uint8_t>(c);
  return byte < 0x20 || byte == 0x7F;
}

// Characters beyond ASCII that act on a terminal or a screen instead of
// showing: the C1 controls (U+009B alone starts a terminal escape) and the
// bidirectional embeddings, overrides and isolates, which reorder the rest
// of the line.
bool IsInvisibleControl(std::string_view sequence) {
  if (sequence.size() != 2 && sequence.size() != 3) return false;
  const char32_t c = CodePoint(sequence);
  return (c >= 0x80 && c <= 0x9F) || c == 0x200E || c == 0x200F ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void AppendCodePoint(char32_t c, std::string& out) {
  out += "\\u";
  AppendHex(c, 4, kLowerHexDigits, out);
}

// `text` made valid UTF-8, each of its first `most` characters passed to
// `each` as its bytes; false when some were left.
template <typename Each>
bool ForEachCharacter(std::string_view text, Each each,
                      std::size_t most = kWholeText) {
  const std::string valid = ValidUtf8(text);
  std::string_view rest = valid;
  for (std::size_t count = 0; !rest.empty(); ++count) {
    if (count == most) return false;
    const std::size_t length = Utf8Length(rest);
    each(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  return true;
}

// One character on one printable line: controls escaped, the rest as is.
void AppendPrintable(std::string_view character, std::string& out,
                     Controls controls = Controls::kShorthands) {
  if (character.size() == 1 && IsControl(character[0])) {
    AppendEscaped(character[0], controls, out);
  } else if (IsInvisibleControl(character)) {
    AppendCodePoint(CodePoint(character), out);
  } else {
    out += character;
  }
}

}  // namespace

void AppendByteEscape(unsigned char c, std::string& out) {
  out += "\\x";
  AppendHex(c, 2, kLowerHexDigits, out);
}

std::string Printable(std::string_view text, std::size_t most) {
  std::string out;
  const bool whole = ForEachCharacter(
      text,
      [&out](std::string_view character) { AppendPrintable(character, out); },
      most);
  if (!whole) out += kEllipsis;
  return out;
}

std::string PrintableCodes(std::string_view text) {
  std::string out;
  ForEachCharacter(text, [&out](std::string_view character) {
    AppendPrintable(character, out, Controls::kCodes);
  });
  return out;
}

std::string Quoted(std::string_view text, std::size_t most) {
  std::string out = "\"";
  const bool whole = ForEachCharacter(
      text,
      [&out](std::string_view character) {
        if (character == "\"" || character == "\\") out += '\\';
        AppendPrintable(character, out);
      },
      most);
  out += '"';
  if (!whole) out += kEllipsis;
  return out;
}

}  // namespace hostmuster::lists
