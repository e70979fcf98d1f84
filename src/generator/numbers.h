// Reading number text and rounding real values to whole numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hostmuster::generator {

// Reads plain decimal text: optional blanks around an optional sign and
// digits with at most one decimal point ("12", "-3", "+0.5", "7.", ".5").
// Anything else is not a number: empty text, exponents, "inf", "nan",
// thousands separators, a lone sign or point. Digits beyond the range of a
// double read as an infinity of the text's sign.
std::optional<double> ReadNumber(std::string_view text);

// Nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5
// gives 4). Values beyond the 32-bit range saturate; NaN gives 0.
int32_t RoundHalfEven(double value);

// Plain decimal digits and nothing else, up to `limit`: the whole numbers
// of links and of what the program saves itself ("007" reads as 7).
std::optional<uint64_t> ReadDigits(std::string_view text, uint64_t limit);
// ReadDigits without a leading zero: one spelling for each number.
std::optional<uint64_t> ReadCanonicalDigits(std::string_view text,
                                            uint64_t limit);

// A target as the program writes numbers: plain decimal, no grouping, with
// the fewest decimals that read back as `points` ("1000.5", "2999.1").
// Values no target takes (2^31 and beyond, or below 1/256) are written whole.
std::string PointsText(double points);

}  // namespace hostmuster::generator
