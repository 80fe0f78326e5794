#include "platform/Json.h"

#include <cmath>
#include <limits>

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

JsonValue fromLibrary(const ordered& j) {
  switch (j.type()) {
    case ordered::value_t::boolean: return JsonValue::boolean(j.get<bool>());
    case ordered::value_t::number_integer:
    case ordered::value_t::number_unsigned:
    case ordered::value_t::number_float: return JsonValue::number(j.get<double>());
    case ordered::value_t::string: return JsonValue::string(j.get<std::string>());
    case ordered::value_t::array: {
      JsonValue v = JsonValue::array();
      for (const auto& item : j) v.push(fromLibrary(item));
      return v;
    }
    case ordered::value_t::object: {
      JsonValue v = JsonValue::object();
      for (auto it = j.begin(); it != j.end(); ++it) v.set(it.key(), fromLibrary(it.value()));
      return v;
    }
    default: return {};
  }
}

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

JsonValue parseJson(std::string_view text, std::string& error) {
  try {
    return fromLibrary(ordered::parse(text.begin(), text.end()));
  } catch (const ordered::parse_error& e) {
    std::string what = e.what();
    // The library's text starts with its own error id; keep the readable part.
    if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    if (auto tail = what.find("; last read"); tail != std::string::npos) what = what.substr(0, tail);
    error = placeOf(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + what;
    return {};
  }
}

std::string writeJson(const JsonValue& value, int indent) { return toLibrary(value).dump(indent); }

}  // namespace platform
