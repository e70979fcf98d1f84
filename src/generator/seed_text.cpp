/*
 * Turns seed text into a 64-bit seed or a fault. Blanks are trimmed first. A minus sign before
 * nonzero digits is reported as out of range, and anything else that is not purely digits is
 * reported as not whole. The digits are then converted with std::from_chars, whose only failure on
 * digit-only text is overflow.
 */
#include "generator/seed_text.h"

#include <charconv>

namespace hostmuster::generator {

namespace {

constexpr std::string_view kBlanks = " \t";

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

SeedText Outside() {
  return {std::nullopt, SeedFault::kOutside,
          "is outside 0 to 18446744073709551615"};
}

}  // namespace

SeedText ReadSeed(std::string_view text) {
  const std::string_view digits = Trimmed(text);
  if (digits.empty()) return {std::nullopt, SeedFault::kEmpty, "is empty"};
  // "-0" has a whole value but is not written as a seed is.
  const bool negative =
      digits.front() == '-' && AllDigits(digits.substr(1)) &&
      digits.find_first_not_of('0', 1) != std::string_view::npos;
  if (negative) return Outside();
  if (!AllDigits(digits)) {
    return {std::nullopt, SeedFault::kNotWhole, "is not a whole number"};
  }
  uint64_t seed = 0;
  const auto result =
      std::from_chars(digits.data(), digits.data() + digits.size(), seed);
  // Example: "18446744073709551616" is all digits but overflows, so it is outside. Leading zeros
  // are accepted: "007" reads as 7.
  if (result.ec != std::errc()) return Outside();
  return {seed, SeedFault::kNone, {}};
}

}  // namespace hostmuster::generator
