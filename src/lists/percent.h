// Percent-encoding of the texts a link carries, one spelling per text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hostmuster::lists {

// `text` with every byte but letters, digits and "-._~" written as %XX in
// capitals.
std::string Percent(std::string_view text);

// The bytes `text` spells; nothing for a '%' without two hex digits after
// it.
std::optional<std::string> PercentDecode(std::string_view text);

// Well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF) without a character a name may not hold
// (generator/name_characters.h), but for the tab, which a target may hold
// and the window reads as a blank; the army check refuses it in names.
bool IsPlainText(std::string_view text);

// Shows a value in an error line, quoted: at most 24 bytes, then
// kEllipsis after the quote as Quoted cuts, with anything but printable
// ASCII written as messages write a byte, so the line stays one short line.
std::string Shown(std::string_view value);

}  // namespace hostmuster::lists
