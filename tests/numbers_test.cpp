/*
 * Tests three readers: ReadNumber, which reads decimal text into a double; RoundHalfEven; and
 * ReadSeed. ReadNumber is checked against a table of accepted and refused texts, against digit
 * runs too long for any double, and, where std::from_chars exists, bit for bit against the
 * standard library on hard cases and on twenty thousand generated digit strings. RoundHalfEven is
 * checked at ties, at the int32 limits and on NaN. ReadSeed is checked for the exact error text it
 * gives for each kind of refused seed.
 */
#include "generator/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "generator/seed_text.h"

namespace hostmuster::generator {
namespace {

TEST(ReadNumber, AcceptsPlainDecimalOnly) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // A leading sign, blanks around the number and a point with digits on only one side are
  // accepted. Exponents, inf, nan, group separators, hex and a second point or sign are refused,
  // as is text with no digit at all. In the last rows, 9007199254740993 is 2^53+1, a tie between
  // two doubles that goes to the even 2^53. 18446744073709551617 is 2^64+1 and rounds to 2^64.
  const Case cases[] = {
      {"1000", 1000},
      {"1000.5", 1000.5},
      {"-3", -3},
      {"+12", 12},
      {" 42\t", 42},
      {"7.", 7},
      {".5", 0.5},
      {"0", 0},
      {"-0.25", -0.25},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1e3", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1,000", std::nullopt},
      {"1 000", std::nullopt},
      {"0x10", std::nullopt},
      {"1.2.3", std::nullopt},
      {"--1", std::nullopt},
      {"abc", std::nullopt},
      {"12a", std::nullopt},
      {"\xC2\xA0"
       "5",
       std::nullopt},
      // Either side of the length that whole numbers are summed exactly up to.
      {"999999999999999", 999999999999999.0},
      {"-000000000000012", -12},
      {"9007199254740993", 9007199254740992.0},
      {"18446744073709551617", 0x1p64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Comparing optionals checks both parts: a refused text must give nullopt, not a zero.
    EXPECT_EQ(ReadNumber(c.text), c.value);
  }
}

TEST(ReadNumber, EndlessDigitsReadAsInfinityOrZero) {
  EXPECT_EQ(ReadNumber(std::string(400, '9')),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadNumber("-" + std::string(400, '9')),
            -std::numeric_limits<double>::infinity());
  // Four hundred nines overflow to an infinity with the sign kept. A 1 after four hundred zeros
  // lies below the smallest subnormal and reads as zero, not as a refusal.
  EXPECT_EQ(ReadNumber("0." + std::string(400, '0') + "1"), 0.0);
}

// The reader is written by hand so that every platform reads alike; where
// the standard library can read doubles, the two must agree to the bit.
#if defined(__cpp_lib_to_chars)
double StandardRead(const std::string& body) {
  double value = 0.0;
  const auto result = std::from_chars(body.data(), body.data() + body.size(),
                                      value, std::chars_format::fixed);
  // from_chars reports out of range both for overflow and for underflow. The bodies given here
  // never carry a sign, so any real reading is at least zero and -1.0 cannot be mistaken for one.
  if (result.ec == std::errc::result_out_of_range) return -1.0;
  return value;
}

void ExpectSameAsStandard(const std::string& body) {
  const double expected = StandardRead(body);
  // The library does not report out-of-range values the way ReadNumber reads them, so there is
  // nothing to compare.
  if (expected < 0.0) return;  // beyond the range the library reports
  const std::optional<double> read = ReadNumber(body);
  // ASSERT here ends only this helper, so a failure for one body still lets the loop go on to the
  // next.
  ASSERT_TRUE(read.has_value()) << body;
  EXPECT_EQ(*read, expected) << body;
}

TEST(ReadNumber, AgreesWithTheStandardLibraryToTheBit) {
  const std::string zeros300(300, '0');
  const std::string hard[] = {
      // Halfway between two doubles, and just either side of it.
      "9007199254740993",
      "9007199254740993.0000000000000000001",
      "9007199254740992.9999999999999999999",
      "9007199254740995",
      "0.1",
      "0.3",
      "2.2250738585072011",
      "2.2250738585072014",
      "0." + zeros300 + "4940656458412465441765687928682213723651",
      "0." + zeros300 + "0000000000000000000000247032822920623272088",
      "0." + zeros300 + "0000000000000000000000247032822920623272089",
      "179769313486231570814527423731704356798070567525844996598917476803"
      "157260780028538760589558632766878171540458953514382464234321326889"
      "464182768467546703537516986049910576551282076245490090389328944075"
      "868508455133942304583236903222948165808559332123348274797826204144"
      "723168738177180919299881250404026184124858368",
      "1000.5",
      "123456789012345678901234567890.123456789",
      std::string(799, '1') + "5" + std::string(200, '0') + "1",
  };
  // These include ties and near-ties at 2^53, values at the edge of the normal range, subnormals
  // at half the smallest step, the largest finite double, and a body over a thousand digits long
  // whose tie is broken only by its final 1.
  for (const std::string& body : hard) ExpectSameAsStandard(body);

  // Digits and points from a fixed stream: long, short, tiny and huge.
  uint64_t state = 0x2545F4914F6CDD1D;
  // A xorshift generator from a fixed start, so every run draws the same twenty thousand bodies.
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 20000; ++i) {
    // One body in ten is 1 to 400 digits long, and the rest 1 to 25, so most bodies are short
    // while some reach the tiny and huge ends.
    const std::size_t length = 1 + next() % (i % 10 == 0 ? 400 : 25);
    std::string body;
    for (std::size_t k = 0; k < length; ++k) {
      // Some digits are drawn from 0 and 1 only, which gives long runs of zeros and ones that sit
      // near ties.
      body += static_cast<char>('0' + next() % (next() % 4 == 0 ? 2 : 10));
    }
    // The point may land before the first digit or after the last, giving forms like ".5" and
    // "7.". Each body still keeps at least one digit.
    if (next() % 2 == 0) body.insert(next() % (length + 1), 1, '.');
    ExpectSameAsStandard(body);
  }
}
#endif

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  // Ties go to the even neighbour in both signs. Values beyond int32 clamp to its limits, and so
  // does infinity. NaN gives 0.
  const std::pair<double, int32_t> cases[] = {
      {2.5, 2},
      {3.5, 4},
      {0.5, 0},
      {1.5, 2},
      {-2.5, -2},
      {-1.5, -2},
      {2.49, 2},
      {2.51, 3},
      {1000.5, 1000},
      {999.9, 1000},
      {1e12, std::numeric_limits<int32_t>::max()},
      {-1e12, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<double>::infinity(),
       std::numeric_limits<int32_t>::max()},
      {std::nan(""), 0},
  };
  for (const auto& [value, rounded] : cases)
    EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

TEST(ReadSeed, NamesTheRealFault) {
  // Each refusal must name its own fault: empty, not a whole number, or out of range.
  constexpr std::string_view kNotWhole = "is not a whole number";
  constexpr std::string_view kOutside = "is outside 0 to 18446744073709551615";
  // Blanks around the text are trimmed, but a trailing newline is not, so "1\n" counts as not
  // whole. "-0" and "+5" are not whole, while "-5" is a whole number that is out of range.
  // 18446744073709551616 is one past UINT64_MAX.
  const std::pair<std::string_view, std::string_view> refused[] = {
      {"", "is empty"},
      {" \t", "is empty"},
      {"1e3", kNotWhole},
      {"5.0", kNotWhole},
      {"-0", kNotWhole},
      {"+5", kNotWhole},
      {"0x10", kNotWhole},
      {"12 3", kNotWhole},
      {"seven", kNotWhole},
      {"1\n", kNotWhole},
      {"-5", kOutside},
      {"18446744073709551616", kOutside},
      {"99999999999999999999999", kOutside},
  };
  for (const auto& [text, error] : refused) {
    const SeedText read = ReadSeed(text);
    EXPECT_FALSE(read.seed) << text;
    EXPECT_EQ(read.error, error) << text;
  }
  // Leading zeros are accepted, and UINT64_MAX itself is read, unlike the value one above it.
  const std::pair<std::string_view, uint64_t> read[] = {
      {"0", 0},
      {"007", 7},
      {" 42\t", 42},
      {"18446744073709551615", UINT64_MAX},
  };
  for (const auto& [text, seed] : read) {
    EXPECT_EQ(ReadSeed(text).seed, seed) << text;
    // A seed that is read carries no error text.
    EXPECT_TRUE(ReadSeed(text).error.empty()) << text;
  }
}

}  // namespace
}  // namespace hostmuster::generator
