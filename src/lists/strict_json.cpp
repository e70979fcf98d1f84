#include "lists/strict_json.h"

#include <optional>
#include <utility>
#include <vector>

#include "lists/printable.h"

namespace hostmuster::lists {

namespace {

using Json = nlohmann::json;

// Builds the value from the parser's events, refusing a repeated key where
// the library's own builder would let the last one win.
class Builder : public nlohmann::json_sax<Json> {
 public:
  explicit Builder(StrictJson& out) : out_(out) {}

  // Set when an event refused the input; the parse then stops.
  const std::optional<std::string>& refusal() const { return refusal_; }
  // Where the parser stopped, counted from 1, and whether it was a number
  // out of a double's range.
  std::size_t position() const { return position_; }
  bool overflow() const { return overflow_; }

  bool null() override { return Add(Json(nullptr)); }
  bool boolean(bool value) override { return Add(Json(value)); }
  bool number_integer(number_integer_t value) override {
    return Add(Json(value));
  }
  bool number_unsigned(number_unsigned_t value) override {
    return Add(Json(value));
  }
  bool number_float(number_float_t value, const string_t& text) override {
    // Only a field's text, and only near the top: a path costs its length.
    if (!open_.empty() && open_.size() <= kTextDepth &&
        open_.back().value->is_object()) {
      if (auto path = PathOfNext()) out_.number_text[*path] = text;
    }
    return Add(Json(value));
  }
  bool string(string_t& value) override { return Add(Json(std::move(value))); }
  bool binary(binary_t& value) override {
    return Add(Json::binary(std::move(value)));
  }
  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool key(string_t& key) override {
    Level& top = open_.back();
    top.key = std::move(key);
    if (top.value->contains(top.key)) {
      const std::optional<std::string> path = PathOfNext();
      refusal_ = path ? "field " + Quoted(*path) + " appears twice"
                      : "a key appears twice in one object";
      return false;
    }
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&,
                   const Json::exception& error) override {
    position_ = position;
    overflow_ = dynamic_cast<const Json::out_of_range*>(&error) != nullptr;
    return false;
  }

 private:
  struct Level {
    Json* value;
    std::string key;  // the key whose value comes next, in an object
  };

  // Paths are built only when asked for, and only when short: each level's
  // own path kept, or built for every value, would cost the square of a
  // deep or long-keyed file's size.
  static constexpr std::size_t kMaxPathBytes = 200;

  // The path of the value that comes next, or nothing when it is longer
  // than kMaxPathBytes.
  std::optional<std::string> PathOfNext() const {
    std::string path;
    for (std::size_t i = 0; i < open_.size(); ++i) {
      const Level& level = open_[i];
      if (level.value->is_array()) {
        // An open level below this one is the array's last item.
        const std::size_t open_below = i + 1 < open_.size() ? 1 : 0;
        path = JsonItem(path, level.value->size() - open_below);
      } else {
        if (level.key.size() > kMaxPathBytes) return std::nullopt;
        path = JsonField(path, level.key);
      }
      if (path.size() > kMaxPathBytes) return std::nullopt;
    }
    return path;
  }

  // Places `value` where the parser is, returning where it went.
  Json* Place(Json value) {
    if (open_.empty()) {
      out_.value = std::move(value);
      return &out_.value;
    }
    Level& top = open_.back();
    if (top.value->is_array()) {
      top.value->push_back(std::move(value));
      return &top.value->back();
    }
    return &((*top.value)[top.key] = std::move(value));
  }

  bool Add(Json value) {
    Place(std::move(value));
    return true;
  }

  bool Open(Json empty) {
    open_.push_back({Place(std::move(empty)), {}});
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  StrictJson& out_;
  std::vector<Level> open_;
  std::optional<std::string> refusal_;
  std::size_t position_ = 0;
  bool overflow_ = false;
};

// Why the parse stopped at byte `position` (counted from 1).
std::string SyntaxError(std::string_view bytes, std::size_t position) {
  if (position > bytes.size()) return "truncated (the JSON ends early)";
  if (position > 1 && Json::accept(bytes.substr(0, position - 1))) {
    return "not one list: more follows the JSON object at byte " +
           std::to_string(position);
  }
  return "not JSON (syntax error at byte " + std::to_string(position) + ")";
}

}  // namespace

std::string JsonItem(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

std::string JsonField(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

StrictJson ReadStrictJson(std::string_view bytes) {
  StrictJson read;
  // The library's reader takes a NUL byte for the end of the input, which
  // would hide whatever follows it; JSON has no place for one.
  const std::size_t nul = bytes.find('\0');
  if (nul != std::string_view::npos) {
    read.error = SyntaxError(bytes, nul + 1);
    return read;
  }
  Builder builder(read);
  bool parsed = false;
  try {
    parsed = Json::sax_parse(bytes, &builder);
  } catch (const Json::exception&) {
    // Every fault reaches parse_error instead; this guards the promise.
    read.value = nullptr;
    read.error = "not JSON";
    return read;
  }
  if (parsed) return read;
  read.value = nullptr;
  if (builder.refusal()) {
    read.error = *builder.refusal();
  } else if (builder.overflow()) {
    read.error = "not readable (a number too large to read, ending at byte " +
                 std::to_string(builder.position()) + ")";
  } else {
    read.error = SyntaxError(bytes, builder.position());
  }
  read.number_text.clear();
  return read;
}

std::string JsonTypeName(const nlohmann::json& value) {
  if (value.is_number_integer()) return "a whole number";
  if (value.is_number()) return "a number with a fraction";
  if (value.is_boolean()) return "true or false";
  const bool vowel = value.is_array() || value.is_object();
  return std::string(vowel ? "an " : "a ") + value.type_name();
}

}  // namespace hostmuster::lists
