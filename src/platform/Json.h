#pragma once
// JSON documents as plain values: parsed whole, read by the game, written back. Members keep the
// order they were written in, so a document written back reads the same.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class JsonValue {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  JsonValue() = default;
  static JsonValue boolean(bool b);
  static JsonValue number(double n);
  static JsonValue string(std::string s);
  static JsonValue array();
  static JsonValue object();

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isBool() const { return kind_ == Kind::Bool; }
  bool isNumber() const { return kind_ == Kind::Number; }
  bool isString() const { return kind_ == Kind::String; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }
  // Whether the number has no fraction and fits a 32-bit int.
  bool isInt() const;

  bool asBool() const { return bool_; }
  double asNumber() const { return number_; }
  const std::string& asString() const { return string_; }
  const std::vector<JsonValue>& items() const { return items_; }
  const std::vector<std::pair<std::string, JsonValue>>& members() const { return members_; }

  // The member named `key`, or nullptr.
  const JsonValue* find(std::string_view key) const;
  void push(JsonValue v) { items_.push_back(std::move(v)); }
  void set(std::string key, JsonValue v);

  // "number", "string", ... for error messages.
  static const char* kindName(Kind k);

 private:
  friend class JsonReader;  // appends members without looking each one up
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  double number_ = 0;
  std::string string_;
  std::vector<JsonValue> items_;
  std::vector<std::pair<std::string, JsonValue>> members_;
};

// Content nests a handful of levels; a file that nests deeper than this is refused unread.
inline constexpr int kJsonMaxDepth = 64;

// Parses `text`; on failure gives null and a reason with its line and column in `error`. Never
// throws: every failure of the text, however hostile, ends up in `error`.
JsonValue parseJson(std::string_view text, std::string& error);
// Compact without an indent, else pretty with that many spaces.
std::string writeJson(const JsonValue& value, int indent = -1);

}  // namespace platform
