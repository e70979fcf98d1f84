// Reading a seed from text: the one grammar that typed seeds, command-line
// seeds and seeds carried in links share.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hostmuster::generator {

// Why a text is not a seed, for callers that word their own message.
enum class SeedFault { kNone, kEmpty, kNotWhole, kOutside };

// What ReadSeed found: the seed, or why the text is not one.
struct SeedText {
  std::optional<uint64_t> seed;
  SeedFault fault = SeedFault::kNone;
  // Empty when `seed` is set; otherwise a phrase for `fault` that completes
  // a sentence about the text: "is empty", "is not a whole number" or "is
  // outside 0 to 18446744073709551615".
  std::string_view error;
};

// Reads plain decimal digits with optional blanks (spaces, tabs) around
// them, as a paste brings. A sign, a decimal point or an exponent makes the
// text "not a whole number" even where its value is one ("-0", "5.0",
// "1e3"); a negative number or digits past 2^64 - 1 are "outside" the
// range.
SeedText ReadSeed(std::string_view text);

}  // namespace hostmuster::generator
