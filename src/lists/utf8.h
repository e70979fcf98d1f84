// Checking text from outside for well-formed UTF-8: one reading of the
// encoding for every reader and printer of the lists layer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hostmuster::lists {

// The length of the well-formed UTF-8 sequence at the start of `text`
// (1 to 4), or 0 when it starts with none: no overlong forms, no
// surrogates, nothing past U+10FFFF. 0 for empty text.
std::size_t Utf8Length(std::string_view text);

// The code point of a sequence that Utf8Length measured whole.
char32_t CodePoint(std::string_view sequence);

// Invalid UTF-8 bytes as U+FFFD; everything else unchanged.
std::string ValidUtf8(std::string_view text);

}  // namespace hostmuster::lists
