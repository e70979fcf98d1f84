#include "generator/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace hostmuster::generator {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// An unsigned integer of any size in 32-bit limbs, lowest first: just what
// an exact decimal-to-binary conversion needs.
class BigUint {
 public:
  // Multiplies by `factor` and adds `addend`.
  void MulAdd(uint32_t factor, uint32_t addend) {
    uint64_t carry = addend;
    for (uint32_t& limb : limbs_) {
      const uint64_t product = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
  }
  void MulPow10(long long exponent) {
    for (; exponent >= 9; exponent -= 9) MulAdd(1000000000, 0);
    for (; exponent > 0; --exponent) MulAdd(10, 0);
  }
  void ShiftLeft(long long bits) {
    if (limbs_.empty()) return;
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0u);
    const int rest = static_cast<int>(bits % 32);
    if (rest == 0) return;
    uint32_t carry = 0;
    for (uint32_t& limb : limbs_) {
      const uint32_t next = limb >> (32 - rest);
      limb = (limb << rest) | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  long long BitLength() const {
    if (limbs_.empty()) return 0;
    long long bits = 32 * static_cast<long long>(limbs_.size() - 1);
    for (uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
    return bits;
  }
  bool IsZero() const { return limbs_.empty(); }
  bool AtLeast(const BigUint& other) const {
    if (limbs_.size() != other.limbs_.size()) {
      return limbs_.size() > other.limbs_.size();
    }
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      if (limbs_[i] != other.limbs_[i]) return limbs_[i] > other.limbs_[i];
    }
    return true;
  }
  // `other` must not exceed this number.
  void Subtract(const BigUint& other) {
    int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      int64_t difference = int64_t{limbs_[i]} - borrow;
      if (i < other.limbs_.size()) difference -= other.limbs_[i];
      borrow = difference < 0 ? 1 : 0;
      limbs_[i] = static_cast<uint32_t>(difference + (borrow << 32));
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

 private:
  std::vector<uint32_t> limbs_;
};

// Significant digits (no leading or trailing zeros) times 10^exponent.
struct Decimal {
  std::string digits;
  long long exponent = 0;
};

// A double keeps fewer than 800 significant decimal digits that can matter
// to its rounding; the ones beyond only say "a little more", which one
// nonzero digit in their place says as well.
constexpr std::size_t kMaxDigits = 800;

Decimal ToDecimal(std::string_view body) {
  Decimal decimal;
  bool after_point = false;
  for (char c : body) {
    if (c == '.') {
      after_point = true;
      continue;
    }
    if (after_point) --decimal.exponent;
    if (decimal.digits.empty() && c == '0') continue;
    decimal.digits += c;
  }
  while (!decimal.digits.empty() && decimal.digits.back() == '0') {
    decimal.digits.pop_back();
    ++decimal.exponent;
  }
  if (decimal.digits.size() > kMaxDigits) {
    decimal.exponent += static_cast<long long>(decimal.digits.size()) -
                        static_cast<long long>(kMaxDigits) - 1;
    decimal.digits.resize(kMaxDigits);
    decimal.digits += '1';
  }
  return decimal;
}

// Rounds `quotient` * 2^-shift, with `sticky` set when the exact value is a
// little more, to the nearest double, halves to even, subnormals included.
double RoundToDouble(uint64_t quotient, bool sticky, long long shift) {
  long long top = -1;
  for (uint64_t q = quotient; q != 0; q >>= 1) ++top;
  const long long lowest_kept = std::max(top - shift - 52, -1074LL);
  const long long dropped = lowest_kept + shift;  // at least 10
  if (dropped > 64) return 0.0;
  uint64_t mantissa = dropped == 64 ? 0 : quotient >> dropped;
  const uint64_t rest =
      dropped == 64 ? quotient : quotient & ((uint64_t{1} << dropped) - 1);
  const uint64_t half = uint64_t{1} << (dropped - 1);
  if (rest > half || (rest == half && (sticky || (mantissa & 1) != 0))) {
    ++mantissa;
  }
  return std::ldexp(static_cast<double>(mantissa),
                    static_cast<int>(lowest_kept));
}

// The double nearest to the decimal, exactly as a correctly rounding
// library gives it, computed the same way on every platform.
double NearestDouble(const Decimal& decimal) {
  if (decimal.digits.empty()) return 0.0;
  const long long size = static_cast<long long>(decimal.digits.size());
  const long long magnitude = size + decimal.exponent;  // 10^(m-1) <= v < 10^m
  if (magnitude > std::numeric_limits<double>::max_exponent10 + 1) {
    return std::numeric_limits<double>::infinity();
  }
  if (magnitude < -324) return 0.0;  // below half the smallest subnormal

  // Up to 15 digits and a power of ten up to 10^22 are exact doubles, so
  // one correctly rounded operation gives the answer.
  if (size <= 15 && decimal.exponent >= -22 && decimal.exponent <= 22) {
    double value = 0.0;
    for (char c : decimal.digits) value = value * 10.0 + (c - '0');
    double power = 1.0;
    for (long long i = 0; i < std::abs(decimal.exponent); ++i) power *= 10.0;
    return decimal.exponent < 0 ? value / power : value * power;
  }

  BigUint numerator;
  for (char c : decimal.digits) {
    numerator.MulAdd(10, static_cast<uint32_t>(c - '0'));
  }
  BigUint denominator;
  denominator.MulAdd(1, 1);
  if (decimal.exponent >= 0) {
    numerator.MulPow10(decimal.exponent);
  } else {
    denominator.MulPow10(-decimal.exponent);
  }
  // Scale so that numerator / denominator lies in [2^62, 2^64).
  const long long shift =
      63 - (numerator.BitLength() - denominator.BitLength());
  if (shift >= 0) {
    numerator.ShiftLeft(shift);
  } else {
    denominator.ShiftLeft(-shift);
  }
  uint64_t quotient = 0;
  for (int bit = 63; bit >= 0; --bit) {
    BigUint step = denominator;
    step.ShiftLeft(bit);
    if (numerator.AtLeast(step)) {
      numerator.Subtract(step);
      quotient |= uint64_t{1} << bit;
    }
  }
  return RoundToDouble(quotient, !numerator.IsZero(), shift);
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

  // Not std::from_chars: some standard libraries still lack it for
  // doubles, and every platform must read the same value.
  const double value = NearestDouble(ToDecimal(text));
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
