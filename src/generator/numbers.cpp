#include "generator/numbers.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <limits>

namespace hostmuster::generator {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int digits = 0;
  int points = 0;
  for (char c : text) {
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;
  // A target is read at every attempt and is nearly always a few plain
  // digits, which add up exactly in a double (up to 15 of them); the
  // general reader below is many times dearer.
  constexpr int kExactDigits = 15;
  if (points == 0 && digits <= kExactDigits) {
    double whole = 0.0;
    for (char c : text) whole = whole * 10.0 + (c - '0');
    return negative ? -whole : whole;
  }

  // Not std::from_chars: some standard libraries (emscripten's among them)
  // still lack it for doubles. fast_float rounds exactly, ignores the
  // locale, and gives an infinity for digits beyond a double's range, so
  // every platform reads the same value. The grammar above has already
  // refused all that plain decimal text does not allow.
  double value = 0.0;
  fast_float::from_chars(text.data(), text.data() + text.size(), value);
  return negative ? -value : value;
}

int32_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  if (value <= kLow) return std::numeric_limits<int32_t>::min();
  if (value >= kHigh) return std::numeric_limits<int32_t>::max();
  double whole = std::floor(value);
  const double fraction = value - whole;  // exact for |value| < 2^52
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
    whole += 1.0;
  }
  return static_cast<int32_t>(whole);
}

}  // namespace hostmuster::generator
