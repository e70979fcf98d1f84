// Text from outside (typed, read from a file) made safe to show on one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hostmuster::lists {

// How many characters of an outside text a message echoes: enough to know
// it again, never a screenful (a message is one line).
inline constexpr std::size_t kMostQuoted = 64;
// Every text: for a printer, which shows all it is given.
inline constexpr std::size_t kWholeText = std::string_view::npos;
// Where a message cut a text, the one mark every message uses.
inline constexpr std::string_view kEllipsis = "...";

// The text on one printable line: invalid UTF-8 as U+FFFD, the ASCII
// controls escaped as \n, \r, \t or \xNN, and the C1 controls (U+0080 to
// U+009F) and the bidirectional marks and controls (U+200E, U+200F, U+202A
// to U+202E, U+2066 to U+2069) as \uNNNN, so none acts on a terminal or
// reorders a line (a backslash stays as it is). A text of more than `most`
// characters is cut there, with kEllipsis after it. Every message and
// printer shows outside text through this or Quoted.
std::string Printable(std::string_view text, std::size_t most = kWholeText);

// Printable, but with every ASCII control as \xNN, a newline too: how the
// window program shows an argument it refuses.
std::string PrintableCodes(std::string_view text);

// Appends byte `c` as a message shows a byte it cannot print: \xNN, in
// lower case, the one spelling of such bytes in every message.
void AppendByteEscape(unsigned char c, std::string& out);

// Printable text in double quotes, with inner quotes and backslashes
// escaped: how messages echo what they were given. A text of more than
// `most` characters is cut there, with kEllipsis after the closing quote.
std::string Quoted(std::string_view text, std::size_t most = kWholeText);

}  // namespace hostmuster::lists
