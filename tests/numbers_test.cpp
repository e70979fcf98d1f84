#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "generator/numbers.h"

namespace hostmuster::generator {
namespace {

TEST(ReadNumber, AcceptsPlainDecimalOnly) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"1000", 1000},    {"1000.5", 1000.5}, {"-3", -3},        {"+12", 12},
      {" 42\t", 42},     {"7.", 7},          {".5", 0.5},       {"0", 0},
      {"-0.25", -0.25},  {"", std::nullopt}, {" ", std::nullopt}, {"-", std::nullopt},
      {".", std::nullopt}, {"1e3", std::nullopt}, {"inf", std::nullopt},
      {"nan", std::nullopt}, {"1,000", std::nullopt}, {"1 000", std::nullopt},
      {"0x10", std::nullopt}, {"1.2.3", std::nullopt}, {"--1", std::nullopt},
      {"abc", std::nullopt}, {"12a", std::nullopt}, {"\xC2\xA0" "5", std::nullopt},
      // Either side of the length that whole numbers are summed exactly up to.
      {"999999999999999", 999999999999999.0}, {"-000000000000012", -12},
      {"9007199254740993", 9007199254740992.0}, {"18446744073709551617", 0x1p64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadNumber(c.text), c.value);
  }
}

TEST(ReadNumber, EndlessDigitsReadAsInfinityOrZero) {
  EXPECT_EQ(ReadNumber(std::string(400, '9')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadNumber("-" + std::string(400, '9')), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadNumber("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const std::pair<double, int32_t> cases[] = {
      {2.5, 2},   {3.5, 4},   {0.5, 0},   {1.5, 2},        {-2.5, -2},
      {-1.5, -2}, {2.49, 2},  {2.51, 3},  {1000.5, 1000},  {999.9, 1000},
      {1e12, std::numeric_limits<int32_t>::max()},
      {-1e12, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
      {std::nan(""), 0},
  };
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

}  // namespace
}  // namespace hostmuster::generator
