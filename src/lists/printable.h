// Text from outside (typed, read from a file) made safe to show on one line.
#pragma once

#include <string>
#include <string_view>

namespace hostmuster::lists {

// The text on one printable line: invalid UTF-8 as U+FFFD, the ASCII
// controls escaped as \n, \r, \t or \xNN, and the C1 controls (U+0080 to
// U+009F) and the bidirectional controls (U+202A to U+202E, U+2066 to
// U+2069) as \uNNNN, so none acts on a terminal or reorders a line (a
// backslash stays as it is). Every message and printer shows outside text
// through this or Quoted.
std::string Printable(std::string_view text);

// Printable, but with every ASCII control as \xNN, a newline too: how the
// window program shows an argument it refuses.
std::string PrintableCodes(std::string_view text);

// Appends byte `c` as a message shows a byte it cannot print: \xNN, in
// lower case, the one spelling of such bytes in every message.
void AppendByteEscape(unsigned char c, std::string& out);

// Printable text in double quotes, with inner quotes and backslashes
// escaped: how messages echo what they were given.
std::string Quoted(std::string_view text);

}  // namespace hostmuster::lists
