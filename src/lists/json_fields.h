// Fields of the small JSON formats that players and other programs write
// (collections, armies), read strictly: every refusal is one line that
// names the field.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "lists/strict_json.h"

namespace hostmuster::lists {

// Why a file is unreadable: thrown by the readers below, caught once at
// the top of a file's reader.
struct Refusal {
  std::string reason;
};

[[noreturn]] void WrongType(const std::string& path, const char* wanted,
                            const nlohmann::json& value);

// The field `key` of `object` (found at `path`); refused when missing.
const nlohmann::json& Field(const nlohmann::json& object,
                            const std::string& path, std::string_view key);

// `value` when it is an object; refused otherwise.
const nlohmann::json& Object(const nlohmann::json& value,
                             const std::string& path);
// `value` when it is an array; refused otherwise.
const nlohmann::json& Array(const nlohmann::json& value,
                            const std::string& path);
// `value` when it is a string; refused otherwise.
const std::string& String(const nlohmann::json& value, const std::string& path);

// Whether `text` is one or more digits and nothing else.
bool AllDigits(std::string_view text);

// A key or a text that names nothing, as a refusal echoes it: a file may
// hold one of any length, and the refusal stays a line that a terminal
// shows whole.
std::string Echoed(std::string_view key);

// A whole number from `low` to `high`, in digits alone: "5.0", "1e2" and
// "-0" are refused however they round, as in list files.
int Whole(const nlohmann::json& value, const std::string& path, int low,
          int high, const StrictJson& parsed);

}  // namespace hostmuster::lists
