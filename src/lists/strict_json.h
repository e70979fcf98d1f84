// JSON from outside read strictly: the one value and whitespace around it,
// no key twice in one object, every number within a double's range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace hostmuster::lists {

struct StrictJson {
  nlohmann::json value;  // null when `error` is set
  // Why the bytes are not one JSON value, as one line: "truncated (the
  // JSON ends early)", "field \"total\" appears twice", ...
  std::string error;
  // The text of each floating number no deeper than kTextDepth, by its
  // path ("seed", "units[3].count"): the library keeps only the double, and
  // "5.0", "1e3" and "18446744073709551616" are different faults.
  std::map<std::string, std::string, std::less<>> number_text;
};

// The deepest level whose floating numbers keep their text: a list file's
// fields lie at most four levels down (inputs, own, an entry, its count).
inline constexpr std::size_t kTextDepth = 4;

// Reads all of `bytes`: a NUL byte ends nothing, and anything but
// whitespace after the value makes the whole unreadable. Never throws.
StrictJson ReadStrictJson(std::string_view bytes);

// What a value is, as a message names it: "a whole number", "a number
// with a fraction", "true or false", "an array", "a string"...
std::string JsonTypeName(const nlohmann::json& value);

// Whether `value` was written "-0": the library reads digits alone as
// unsigned and keeps a signed number only for a minus sign, so a signed
// zero is the one whole number with two spellings.
inline bool WrittenAsMinusZero(const nlohmann::json& value) {
  return value.is_number_integer() && !value.is_number_unsigned() &&
         value.get<int64_t>() == 0;
}

// "units" and 3 as "units[3]"; "" and "seed" as "seed".
std::string JsonItem(const std::string& path, std::size_t index);
std::string JsonField(const std::string& path, std::string_view key);

}  // namespace hostmuster::lists
