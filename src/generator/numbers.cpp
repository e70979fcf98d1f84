#include "generator/numbers.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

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

std::optional<uint64_t> ReadDigits(std::string_view text, uint64_t limit) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (limit - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<uint64_t> ReadCanonicalDigits(std::string_view text,
                                            uint64_t limit) {
  if (text.size() > 1 && text.front() == '0') return std::nullopt;
  return ReadDigits(text, limit);
}

namespace {

// The digits of a whole number and of a fraction, rounded half up to
// `decimals` places: "1000" and "25" to 1 place give "1000.3".
std::string Rounded(uint64_t whole, const std::string& fraction,
                    std::size_t decimals) {
  std::string digits = std::to_string(whole) + fraction.substr(0, decimals);
  digits.append(decimals - std::min(decimals, fraction.size()), '0');
  if (decimals < fraction.size() && fraction[decimals] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(0, 1, '1');
    } else {
      ++digits[i - 1];
    }
  }
  if (decimals > 0) digits.insert(digits.size() - decimals, 1, '.');
  return digits;
}

}  // namespace

std::string PointsText(double points) {
  const double magnitude = std::fabs(points);
  int exponent = 0;
  const double mantissa = std::frexp(magnitude, &exponent);
  // magnitude = scaled / 2^shift exactly, with scaled below 2^53 and, for
  // what is written exactly, shift from 22 to 60.
  const int shift = 53 - exponent;
  constexpr double kWholeLimit = 2147483648.0;
  constexpr int kMostShift = 60;  // keeps ten times a fraction in 64 bits
  if (magnitude == 0) return "0";
  if (!(magnitude < kWholeLimit) || shift > kMostShift) {
    // No target comes near these: whole points are enough.
    return std::to_string(RoundHalfEven(points));
  }
  const std::string sign = points < 0 ? "-" : "";
  const uint64_t scaled = static_cast<uint64_t>(std::ldexp(mantissa, 53));
  const uint64_t mask = (uint64_t{1} << shift) - 1;
  // Every binary fraction ends in a finite decimal one: its exact digits.
  std::string fraction;
  for (uint64_t rest = scaled & mask; rest != 0; rest &= mask) {
    rest *= 10;
    fraction += static_cast<char>('0' + (rest >> shift));
  }
  // The fewest decimals that read back as the same value, so a typed
  // "1000.1" reads "1000.1" and not its binary neighbour's many digits.
  for (std::size_t decimals = 0;; ++decimals) {
    std::string text = Rounded(scaled >> shift, fraction, decimals);
    if (decimals >= fraction.size() || ReadNumber(text) == magnitude) {
      return sign + text;
    }
  }
}

}  // namespace hostmuster::generator
