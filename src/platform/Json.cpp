#include "platform/Json.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace platform {

JsonValue JsonValue::boolean(bool b) {
  JsonValue v;
  v.kind_ = Kind::Bool;
  v.bool_ = b;
  return v;
}
JsonValue JsonValue::number(double n) {
  JsonValue v;
  v.kind_ = Kind::Number;
  v.number_ = n;
  return v;
}
JsonValue JsonValue::string(std::string s) {
  JsonValue v;
  v.kind_ = Kind::String;
  v.string_ = std::move(s);
  return v;
}
JsonValue JsonValue::array() {
  JsonValue v;
  v.kind_ = Kind::Array;
  return v;
}
JsonValue JsonValue::object() {
  JsonValue v;
  v.kind_ = Kind::Object;
  return v;
}

bool JsonValue::isInt() const {
  return kind_ == Kind::Number && std::floor(number_) == number_ &&
         number_ >= std::numeric_limits<int32_t>::min() && number_ <= std::numeric_limits<int32_t>::max();
}

const JsonValue* JsonValue::find(std::string_view key) const {
  for (const auto& [k, v] : members_)
    if (k == key) return &v;
  return nullptr;
}

void JsonValue::set(std::string key, JsonValue v) {
  for (auto& [k, old] : members_)
    if (k == key) {
      old = std::move(v);
      return;
    }
  members_.emplace_back(std::move(key), std::move(v));
}

const char* JsonValue::kindName(Kind k) {
  switch (k) {
    case Kind::Null: return "null";
    case Kind::Bool: return "boolean";
    case Kind::Number: return "number";
    case Kind::String: return "string";
    case Kind::Array: return "array";
    case Kind::Object: return "object";
  }
  return "?";
}

namespace {

using ordered = nlohmann::ordered_json;

ordered toLibrary(const JsonValue& v) {
  switch (v.kind()) {
    case JsonValue::Kind::Null: return nullptr;
    case JsonValue::Kind::Bool: return v.asBool();
    case JsonValue::Kind::Number:
      if (v.isInt()) return static_cast<int64_t>(v.asNumber());
      return v.asNumber();
    case JsonValue::Kind::String: return v.asString();
    case JsonValue::Kind::Array: {
      ordered a = ordered::array();
      for (const auto& item : v.items()) a.push_back(toLibrary(item));
      return a;
    }
    case JsonValue::Kind::Object: {
      ordered o = ordered::object();
      for (const auto& [k, m] : v.members()) o[k] = toLibrary(m);
      return o;
    }
  }
  return nullptr;
}

// "line L, column C" of a byte offset.
std::string placeOf(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

// Builds the document as the library reads it, without the library's own tree: the reading
// stays flat, whatever the nesting, and every failure arrives here with its place.
class JsonReader {
 public:
  using number_integer_t = ordered::number_integer_t;
  using number_unsigned_t = ordered::number_unsigned_t;
  using number_float_t = ordered::number_float_t;
  using string_t = ordered::string_t;
  using binary_t = ordered::binary_t;

  explicit JsonReader(std::string_view text) : text_(text) {}

  bool null() { return add(JsonValue{}); }
  bool boolean(bool b) { return add(JsonValue::boolean(b)); }
  bool number_integer(number_integer_t n) { return add(JsonValue::number(static_cast<double>(n))); }
  bool number_unsigned(number_unsigned_t n) { return add(JsonValue::number(static_cast<double>(n))); }
  bool number_float(number_float_t n, const string_t&) { return add(JsonValue::number(n)); }
  bool string(string_t& s) { return add(JsonValue::string(std::move(s))); }
  bool binary(binary_t&) { return false; }  // JSON text has none
  bool start_object(std::size_t) { return open(JsonValue::object()); }
  bool key(string_t& k) {
    keys_.back() = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(JsonValue::array()); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t position, const std::string&, const ordered::exception& e) {
    std::string what = e.what();
    // The library's text starts with its own error id; keep the readable part.
    if (what.rfind('[', 0) == 0)
      if (auto id = what.find("] "); id != std::string::npos) what = what.substr(id + 2);
    if (what.rfind("parse error", 0) == 0)
      if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    if (auto tail = what.find("; last read"); tail != std::string::npos) what = what.substr(0, tail);
    error = placeOf(text_, position > 0 ? position - 1 : 0) + ": " + what;
    return false;
  }

  JsonValue root;
  std::string error;

 private:
  bool add(JsonValue v) {
    if (open_.empty()) {
      root = std::move(v);
    } else if (open_.back().isArray()) {
      open_.back().push(std::move(v));
    } else {
      // A key given twice keeps its first place and its last value. Looked up by hash: a wide
      // object would otherwise cost the square of its size.
      auto& members = open_.back().members_;
      const auto [at, fresh] = seen_.back().try_emplace(keys_.back(), members.size());
      if (fresh)
        members.emplace_back(std::move(keys_.back()), std::move(v));
      else
        members[at->second].second = std::move(v);
    }
    return true;
  }
  bool open(JsonValue v) {
    open_.push_back(std::move(v));
    keys_.emplace_back();
    seen_.emplace_back();
    return true;
  }
  bool close() {
    JsonValue done = std::move(open_.back());
    open_.pop_back();
    keys_.pop_back();
    seen_.pop_back();
    return add(std::move(done));
  }

  std::string_view text_;
  std::vector<JsonValue> open_;
  std::vector<std::string> keys_;
  std::vector<std::unordered_map<std::string, std::size_t>> seen_;
};

namespace {

// Where the text opens its container number `kJsonMaxDepth` + 1, or npos. Counted on the bytes
// before any parsing, so a hostile file never gets to build its tower at all.
std::size_t tooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kJsonMaxDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace

JsonValue parseJson(std::string_view text, std::string& error) {
  error.clear();
  if (const std::size_t at = tooDeepAt(text); at != std::string_view::npos) {
    error = placeOf(text, at) + ": nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
    return {};
  }
  JsonReader builder(text);
  try {
    if (ordered::sax_parse(text.begin(), text.end(), &builder)) return std::move(builder.root);
    error = builder.error.empty() ? "cannot be read as JSON" : builder.error;
  } catch (const ordered::exception& e) {
    error = e.what();
  } catch (const std::exception& e) {
    // Running out of memory on a huge file is a refusal like any other.
    error = std::string("cannot be read: ") + e.what();
  }
  return {};
}

std::string writeJson(const JsonValue& value, int indent) {
  // A string that is not UTF-8 is written with stand-in characters rather than refused.
  return toLibrary(value).dump(indent, ' ', false, ordered::error_handler_t::replace);
}

}  // namespace platform
