/*
 * The checks shared by the readers of JSON content, each of which reports a problem as one line
 * with the file, the field's path and the reason. Reading goes on after an error, so a single pass
 * can gather many. A value's kind is tested first, through expect or need, because number, whole,
 * text and name take it for granted and go straight to the value. The ids seen so far are kept per
 * scope in `taken_`, which text fills and taken shows.
 */
#include "content/RecordReader.h"

#include <algorithm>
#include <sstream>

namespace pinrise::content {

using platform::JsonValue;

bool FieldsRead::has(std::string_view key) const { return std::find(read_.begin(), read_.end(), key) != read_.end(); }

// An empty list of keys counts as present.
bool FieldsRead::has(std::initializer_list<std::string_view> keys) const {
  return std::all_of(keys.begin(), keys.end(), [this](std::string_view k) { return has(k); });
}

void RecordReader::error(const std::string& at, const std::string& reason) {
  errors_.push_back(file_ + ": " + at + ": " + reason);
}

std::string RecordReader::field(const std::string& path, std::string_view key) {
  std::string at;
  setField(at, path, key);
  return at;
}

// Writes into the caller's string so its storage can be reused. Path "adQ1" and key "questType"
// give "adQ1.questType"; an empty path gives the key alone, with no leading dot.
void RecordReader::setField(std::string& at, const std::string& path, std::string_view key) {
  at.assign(path);
  if (!path.empty()) at += '.';
  at.append(key);
}

std::string RecordReader::index(const std::string& path, std::size_t i) {
  return path + "[" + std::to_string(i) + "]";
}

// The stream's default format keeps six significant digits: 100000 prints in full, 1000000 as
// 1e+06.
std::string RecordReader::text(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The upper bound is always included; `aboveLow` leaves out the lower one.
bool RecordReader::within(double v, const Bounds& b) {
  // NaN fails every comparison, so it never counts as within.
  return (b.aboveLow ? v > b.low : v >= b.low) && v <= b.high;
}

std::string RecordReader::boundsText(const Bounds& b) {
  return b.aboveLow ? "must be greater than " + text(b.low) + " and at most " + text(b.high)
                    : "must be " + text(b.low) + " to " + text(b.high);
}

bool RecordReader::expect(const JsonValue& v, const std::string& at, JsonValue::Kind kind) {
  if (v.kind() == kind) return true;
  error(at, std::string("expected ") + JsonValue::kindName(kind) + ", found " + JsonValue::kindName(v.kind()));
  return false;
}

// Null means there is nothing to read: the key is missing, which is an error only when required,
// or its value has the wrong kind, which is an error even for an optional key.
const JsonValue* RecordReader::need(const JsonValue& object, const std::string& path, std::string_view key,
                                    JsonValue::Kind kind, bool required) {
  const JsonValue* v = object.find(key);
  if (!v) {
    if (required) error(field(path, key), "missing");
    return nullptr;
  }
  return expect(*v, field(path, key), kind) ? v : nullptr;
}

void RecordReader::onlyKnown(const JsonValue& object, const std::string& path,
                             std::initializer_list<std::string_view> known) {
  reportUnknown(object, path,
                [&](std::string_view key) { return std::find(known.begin(), known.end(), key) != known.end(); },
                path.empty() ? "unknown element" : "unknown field");
}

const JsonValue* RecordReader::list(const JsonValue& object, const std::string& path, std::string_view key,
                                    std::size_t most, bool required) {
  const JsonValue* v = need(object, path, key, JsonValue::Kind::Array, required);
  // A list of exactly `most` items passes. A longer one is reported once and withheld, so the
  // caller gets no items to go through.
  if (v && v->items().size() > most) {
    error(field(path, key), "at most " + std::to_string(most) + ", has " + std::to_string(v->items().size()));
    return nullptr;
  }
  return v;
}

const std::set<std::string>& RecordReader::taken(std::string_view scope) const {
  // Static, because the function returns a reference, which must stay valid for a scope that has
  // no ids yet.
  static const std::set<std::string> none;
  const auto it = taken_.find(scope);
  return it == taken_.end() ? none : it->second;
}

bool RecordReader::contains(std::span<const char* const> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Whole numbers share the kind of other numbers here; whole tells them apart later.
JsonValue::Kind RecordReader::kindOf(FieldType type) {
  switch (type) {
    case FieldType::Number:
    case FieldType::Whole: return JsonValue::Kind::Number;
    case FieldType::Text:
    case FieldType::Name: return JsonValue::Kind::String;
    case FieldType::Flag: return JsonValue::Kind::Bool;
    default: return JsonValue::Kind::Null;
  }
}

bool RecordReader::number(const JsonValue& v, const std::string& at, const Bounds& b) {
  if (within(v.asNumber(), b)) return true;
  error(at, boundsText(b) + ", is " + text(v.asNumber()));
  return false;
}

bool RecordReader::whole(const JsonValue& v, const std::string& at, const Bounds& b) {
  // With no upper bound the 32 bits are the limit, so the reason names them.
  if (!v.isInt()) {
    error(at, std::string(b.noHigh ? "expected a whole number that fits 32 bits" : "expected a whole number") +
                  ", found " + text(v.asNumber()));
    return false;
  }
  const int32_t n = static_cast<int32_t>(v.asNumber());
  // Without an upper bound the lower one is not consulted either: zero and up is accepted.
  if (b.noHigh ? n >= 0 : within(n, b)) return true;
  error(at, (b.noHigh ? std::string("must not be negative") : boundsText(b)) + ", is " + std::to_string(n));
  return false;
}

bool RecordReader::text(const JsonValue& v, const std::string& at, bool nonEmpty, std::string_view uniqueIn) {
  const std::string& s = v.asString();
  if (nonEmpty && s.empty()) {
    error(at, "must not be empty");
    return false;
  }
  if (!uniqueIn.empty()) {
    // A repeated id is still the record's own: the repeat is the one problem.
    if (!taken_[std::string(uniqueIn)].insert(s).second) error(at, "\"" + s + "\" is used twice");
  }
  return true;
}

std::optional<std::size_t> RecordReader::name(const JsonValue& v, const std::string& at,
                                              std::span<const char* const> names) {
  const std::string& s = v.asString();
  if (const auto it = std::find(names.begin(), names.end(), s); it != names.end())
    return static_cast<std::size_t>(it - names.begin());
  // Joins the choices as a sentence: three names read "a", "b" or "c". The test for the first
  // comes before the test for the last, so a single name gets no "or".
  std::string allowed;
  for (std::size_t i = 0; i < names.size(); ++i)
    allowed += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + ("\"" + std::string(names[i]) + "\"");
  error(at, "must be " + allowed + ", is \"" + s + "\"");
  return std::nullopt;
}

// Compares two values already read, with equal ones accepted. It just reports, so the caller goes
// on with the value as it is.
void RecordReader::notBelow(const std::string& at, std::string_view low, int32_t lowValue, int32_t value) {
  if (value < lowValue)
    error(at, "must not be below " + std::string(low) + " (" + std::to_string(lowValue) + "), is " +
                  std::to_string(value));
}

}  // namespace pinrise::content
