// ReadNumber on arbitrary bytes: it must accept exactly the plain decimal
// texts, and what it reads must agree with the C library and with rounding.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "generator/numbers.h"

namespace {

using hostmuster::fuzz::Check;
using hostmuster::generator::ReadNumber;
using hostmuster::generator::RoundHalfEven;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The grammar written out independently of the reader: blanks, a sign,
// digits with at most one point and at least one digit, blanks.
struct Parsed {
  bool negative = false;
  std::string body;             // digits and point, no sign or blanks
  int significant_integer = 0;  // integer digits after leading zeros
};

std::optional<Parsed> Parse(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  std::size_t end = text.size();
  while (end > i && IsBlank(text[end - 1])) --end;
  Parsed parsed;
  if (i < end && (text[i] == '+' || text[i] == '-')) {
    parsed.negative = text[i] == '-';
    ++i;
  }
  int digits = 0;
  int points = 0;
  bool leading = true;
  for (; i < end; ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      ++digits;
      if (points == 0) {
        if (c != '0') leading = false;
        if (!leading) ++parsed.significant_integer;
      }
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
    parsed.body += c;
  }
  if (digits == 0 || points > 1) return std::nullopt;
  return parsed;
}

void CheckRounding(double value) {
  if (!(value > INT32_MIN && value < INT32_MAX)) return;
  const int32_t whole = RoundHalfEven(value);
  const double distance = std::fabs(static_cast<double>(whole) - value);
  Check(distance <= 0.5);
  if (distance == 0.5) Check(whole % 2 == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<double> read = ReadNumber(text);
  const std::optional<Parsed> parsed = Parse(text);
  Check(read.has_value() == parsed.has_value());
  if (!read) return 0;

  const double value = *read;
  Check(!std::isnan(value));
  Check(std::signbit(value) == parsed->negative);
  // Only an integer part past the double range reads as an infinity.
  if (parsed->significant_integer <= DBL_MAX_10_EXP)
    Check(std::isfinite(value));
  if (std::isinf(value)) Check(parsed->significant_integer > DBL_MAX_10_EXP);

  // Both are correctly rounded, so wherever the C library gives a normal
  // double the two must agree to the bit.
  const double expected = std::strtod(parsed->body.c_str(), nullptr);
  if (std::isnormal(expected)) {
    Check(std::fabs(value) == expected);
  }

  CheckRounding(value);
  return 0;
}
