/*
 * Typed readers for nlohmann JSON values that throw a Refusal naming the field's path instead of
 * the library's own exceptions, so one catch in a caller turns any bad field into one line. Field
 * finds a key, while Array, Object and String check a value's type. Whole checks a whole number
 * against a range. When the strict reader kept a number's text under its path, refusals echo that
 * number as the file wrote it.
 */
#include "lists/json_fields.h"

#include <cstdint>

#include "lists/printable.h"

namespace hostmuster::lists {

namespace {

using Json = nlohmann::json;

// The number as the file writes it, where the strict reader kept its text.
std::string Written(const Json& value, const std::string& path,
                    const StrictJson& parsed) {
  const auto found = parsed.number_text.find(path);
  // Without kept text the number is printed by dump, which may spell it differently from the file.
  return found != parsed.number_text.end() ? found->second : value.dump();
}

}  // namespace

// Always throws, so callers can go on as if the type were right.
void WrongType(const std::string& path, const char* wanted, const Json& value) {
  throw Refusal{"field " + Quoted(path) + " must be " + wanted + ", not " +
                JsonTypeName(value)};
}

const Json& Field(const Json& object, const std::string& path,
                  std::string_view key) {
  const auto found = object.find(key);
  if (found == object.end()) {
    throw Refusal{"missing field " + Quoted(JsonField(path, key))};
  }
  return *found;
}

const Json& Array(const Json& value, const std::string& path) {
  if (!value.is_array()) WrongType(path, "an array", value);
  return value;
}

const Json& Object(const Json& value, const std::string& path) {
  if (!value.is_object()) WrongType(path, "an object", value);
  return value;
}

const std::string& String(const Json& value, const std::string& path) {
  if (!value.is_string()) WrongType(path, "a string", value);
  // Reached only after the type check, so get_ref does not throw here.
  return value.get_ref<const std::string&>();
}

bool AllDigits(std::string_view text) {
  // Empty text, a sign or any other character fails, so "", "-1" and "+1" are never taken as all
  // digits.
  return !text.empty() &&
         text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string Echoed(std::string_view key) { return Quoted(key, kMostQuoted); }

int Whole(const Json& value, const std::string& path, int low, int high,
          const StrictJson& parsed) {
  const std::string range =
      ", outside " + std::to_string(low) + " to " + std::to_string(high);
  // Example: 3.5 is refused as "must be a whole number, not 3.5". A digit string too long for 64
  // bits also arrives as a double, but its text is all digits, so it is refused as out of range
  // and shown with its own digits.
  if (value.is_number_float()) {
    // Digits alone beyond 64 bits arrive as a double too.
    const std::string text = Written(value, path, parsed);
    const std::string_view digits =
        std::string_view(text).substr(text.front() == '-' ? 1 : 0);
    if (AllDigits(digits)) {
      throw Refusal{"field " + Quoted(path) + " is " + text + range};
    }
    throw Refusal{"field " + Quoted(path) + " must be a whole number, not " +
                  text};
  }
  if (!value.is_number_integer()) WrongType(path, "a whole number", value);
  // -0 is read as the integer 0 and would otherwise pass a range that starts at 0.
  if (WrittenAsMinusZero(value)) {
    throw Refusal{"field " + Quoted(path) + " must be a whole number, not -0"};
  }
  // The library reads digits alone as unsigned, which int64_t may not hold.
  const bool in_range =
      value.is_number_unsigned()
          ? value.get<uint64_t>() <= uint64_t(high) &&
                value.get<int64_t>() >= low
          : value.get<int64_t>() >= low && value.get<int64_t>() <= high;
  // For unsigned values, high is compared as uint64_t first. For example, 18446744073709551615
  // against 0 to 999 fails that first test, before any signed read.
  if (!in_range) {
    throw Refusal{"field " + Quoted(path) + " is " + value.dump() + range};
  }
  // The range check has passed, so the value fits in an int.
  return static_cast<int>(value.get<int64_t>());
}

}  // namespace hostmuster::lists
