#pragma once
// The one reader of content records. A record type lists its fields once, as a table of
// `Field`s, each writing into a member of the record; `RecordReader::read` checks an object
// against the table and appends every problem to the errors as "FILE: FIELD: REASON", with the
// field's whole path ("bronze.coinsMax", "bumpers[2].radius"). Whatever a table cannot say (a
// point on the table, a check across elements) is code on top, reporting through the same reader.
//
//   const Field<Offer> offerFields[] = {
//       Field<Offer>::text("id", &Offer::id).unique("offer"),
//       Field<Offer>::name("currency", &Offer::currency, currencyNames),
//       Field<Offer>::whole("price", &Offer::price, between(1, 100000)),
//       Field<Offer>::flag("once", &Offer::once).optional(),
//   };
//   reader.readList(root, "", "offers", 50, true, offerFields, offers);

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Json.h"

namespace pinrise::content {

// The numbers a field allows: `low` to `high`, both included unless `aboveLow`.
struct Bounds {
  double low = 0, high = 0;
  bool aboveLow = false;
  // A whole number of 0 or more whose only upper bound is the 32 bits it must fit.
  bool noHigh = false;
};
constexpr Bounds between(double low, double high) { return {low, high, false, false}; }
constexpr Bounds greaterThan(double low, double high) { return {low, high, true, false}; }
inline constexpr Bounds notNegative{0, 0, false, true};

class RecordReader;

enum class FieldType { Number, Whole, Text, Name, Flag, Custom, Apart, NotBelow };

// One entry of a record's field table. Optional fields that are absent keep the value the record
// was made with, so a default is written once, in the record type.
template <class R>
struct Field {
  // Reads a present value of any kind into the record; false when it was refused.
  using Custom = std::function<bool(RecordReader&, const platform::JsonValue&, const std::string& at, R&)>;
  // Takes a name's position in the allowed names.
  using NameSetter = void (*)(R&, std::size_t);
  using Type = FieldType;

  std::string_view key;
  Type type = Type::Apart;
  bool required = true;
  Bounds bounds{};
  bool nonEmpty = false;
  std::string_view uniqueIn;           // Text: ids that must differ within this scope of the file
  std::span<const char* const> names;  // Name: the allowed ones
  std::string_view lowKey;             // NotBelow: the field this one must not be below
  std::variant<std::monostate, float R::*, int32_t R::*, bool R::*, std::string R::*, NameSetter, Custom> target;

  static Field number(std::string_view key, float R::*m, Bounds b) {
    return {key, Type::Number, true, b, {}, {}, {}, {}, m};
  }
  static Field whole(std::string_view key, int32_t R::*m, Bounds b) {
    return {key, Type::Whole, true, b, {}, {}, {}, {}, m};
  }
  static Field text(std::string_view key, std::string R::*m) { return {key, Type::Text, true, {}, {}, {}, {}, {}, m}; }
  static Field name(std::string_view key, std::string R::*m, std::span<const char* const> allowed) {
    return {key, Type::Name, true, {}, {}, {}, allowed, {}, m};
  }
  static Field name(std::string_view key, NameSetter set, std::span<const char* const> allowed) {
    return {key, Type::Name, true, {}, {}, {}, allowed, {}, set};
  }
  static Field flag(std::string_view key, bool R::*m) { return {key, Type::Flag, true, {}, {}, {}, {}, {}, m}; }
  static Field custom(std::string_view key, Custom read) {
    return {key, Type::Custom, true, {}, {}, {}, {}, {}, std::move(read)};
  }
  // A member the caller reads itself; listed so that it counts as known.
  static Field apart(std::string_view key) { return {key, Type::Apart, false}; }
  // Not a member: checks that whole field `key` is not below whole field `low` once both are read.
  static Field notBelow(std::string_view key, std::string_view low) {
    return {key, Type::NotBelow, false, {}, {}, {}, {}, low, {}};
  }

  Field optional() const {
    Field f = *this;
    f.required = false;
    return f;
  }
  Field notEmpty() const {
    Field f = *this;
    f.nonEmpty = true;
    return f;
  }
  Field unique(std::string_view scope) const {
    Field f = *this;
    f.uniqueIn = scope;
    return f;
  }
};

// Which fields of one `read` were present and passed their checks.
class FieldsRead {
 public:
  bool has(std::string_view key) const;
  bool has(std::initializer_list<std::string_view> keys) const;
  // Every field of the table.
  bool all() const { return read_.size() == fields_; }

 private:
  friend class RecordReader;
  std::vector<std::string_view> read_;
  std::size_t fields_ = 0;
};

class RecordReader {
 public:
  RecordReader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

  void error(const std::string& at, const std::string& reason);
  std::size_t errorCount() const { return errors_.size(); }

  // Paths: "walls" + "points" is "walls.points", at the top just "points"; then "walls.points[3]".
  static std::string field(const std::string& path, std::string_view key);
  // The same into `at`, whose room is kept from one field to the next.
  static void setField(std::string& at, const std::string& path, std::string_view key);
  static std::string index(const std::string& path, std::size_t i);
  // A number as errors show it: 0.25, 1e+39.
  static std::string text(double v);
  static bool within(double v, const Bounds& b);
  static std::string boundsText(const Bounds& b);

  // Whether `v` is of `kind`; if not, says so at `at`.
  bool expect(const platform::JsonValue& v, const std::string& at, platform::JsonValue::Kind kind);
  // Member `key` of `object` when it is of `kind`; a missing one is a problem only when required.
  const platform::JsonValue* need(const platform::JsonValue& object, const std::string& path, std::string_view key,
                                  platform::JsonValue::Kind kind, bool required = true);
  // Reports members outside `known`: an unknown element at the top of a file, an unknown field inside.
  void onlyKnown(const platform::JsonValue& object, const std::string& path,
                 std::initializer_list<std::string_view> known);

  // The array member `key` when it holds at most `most` items; a longer one is refused whole, so
  // five thousand copies of one element cost one line, not five thousand elements built.
  const platform::JsonValue* list(const platform::JsonValue& object, const std::string& path, std::string_view key,
                                  std::size_t most, bool required);
  // Runs `each(item, at)` over the items of the array member `key`.
  template <class Each>
  void forEachItem(const platform::JsonValue& object, const std::string& path, std::string_view key,
                   std::size_t most, bool required, Each&& each) {
    const platform::JsonValue* items = list(object, path, key, most, required);
    if (!items) return;
    const std::string at = field(path, key);
    for (std::size_t i = 0; i < items->items().size(); ++i) each(items->items()[i], index(at, i));
  }
  // The same over the items that are objects; any other item is reported.
  template <class Each>
  void forEachObject(const platform::JsonValue& object, const std::string& path, std::string_view key,
                     std::size_t most, bool required, Each&& each) {
    forEachItem(object, path, key, most, required, [&](const platform::JsonValue& item, const std::string& at) {
      if (expect(item, at, platform::JsonValue::Kind::Object)) each(item, at);
    });
  }
  // Runs `each(record, at, name)` for each of `names` as a member of `object` holding an object;
  // a member by any other name is "unknown NOUN", an absent one "missing".
  template <class Each>
  void forEachNamed(const platform::JsonValue& object, const std::string& path, std::span<const char* const> names,
                    std::string_view noun, Each&& each) {
    reportUnknown(object, path, [&](std::string_view key) { return contains(names, key); },
                  "unknown " + std::string(noun));
    for (const char* name : names)
      if (const platform::JsonValue* record = need(object, path, name, platform::JsonValue::Kind::Object))
        each(*record, field(path, name), name);
  }

  // Checks `object` against `fields` and writes what passes into `out`.
  template <class R>
  FieldsRead read(const platform::JsonValue& object, const std::string& path,
                  std::type_identity_t<std::span<const Field<R>>> fields, R& out);
  // Each object of the array member `key`, read against `fields` and appended to `out`.
  template <class R>
  void readList(const platform::JsonValue& object, const std::string& path, std::string_view key, std::size_t most,
                bool required, std::type_identity_t<std::span<const Field<R>>> fields, std::vector<R>& out) {
    forEachObject(object, path, key, most, required, [&](const platform::JsonValue& item, const std::string& at) {
      R record;
      read(item, at, fields, record);
      out.push_back(std::move(record));
    });
  }

  // The ids read so far by fields `unique` in `scope`.
  const std::set<std::string>& taken(std::string_view scope) const;

 private:
  template <class Known>
  void reportUnknown(const platform::JsonValue& object, const std::string& path, Known&& known,
                     const std::string& reason) {
    for (const auto& [key, value] : object.members())
      if (!known(key)) error(field(path, key), reason);
  }
  static bool contains(std::span<const char* const> names, std::string_view name);

  // The checks of each type, on a value of the right kind; each reports its own problem.
  bool number(const platform::JsonValue& v, const std::string& at, const Bounds& b);
  bool whole(const platform::JsonValue& v, const std::string& at, const Bounds& b);
  bool text(const platform::JsonValue& v, const std::string& at, bool nonEmpty, std::string_view uniqueIn);
  // The name's position among `names`.
  std::optional<std::size_t> name(const platform::JsonValue& v, const std::string& at,
                                  std::span<const char* const> names);
  void notBelow(const std::string& at, std::string_view low, int32_t lowValue, int32_t value);
  static platform::JsonValue::Kind kindOf(FieldType type);

  template <class R>
  bool readValue(const platform::JsonValue& v, const std::string& at, const Field<R>& f, R& out);
  template <class R>
  static const Field<R>* find(std::span<const Field<R>> fields, std::string_view key);

  std::string file_;
  std::vector<std::string>& errors_;
  std::map<std::string, std::set<std::string>, std::less<>> taken_;
};

template <class R>
const Field<R>* RecordReader::find(std::span<const Field<R>> fields, std::string_view key) {
  for (const Field<R>& f : fields)
    if (f.key == key && f.type != Field<R>::Type::NotBelow) return &f;
  return nullptr;
}

template <class R>
bool RecordReader::readValue(const platform::JsonValue& v, const std::string& at, const Field<R>& f, R& out) {
  using Type = typename Field<R>::Type;
  if (f.type == Type::Custom) return std::get<typename Field<R>::Custom>(f.target)(*this, v, at, out);
  if (!expect(v, at, kindOf(f.type))) return false;
  switch (f.type) {
    case Type::Number:
      // Checked before it becomes a float, so 1e39 is refused here rather than turning into infinity.
      if (!number(v, at, f.bounds)) return false;
      out.*std::get<float R::*>(f.target) = static_cast<float>(v.asNumber());
      return true;
    case Type::Whole:
      if (!whole(v, at, f.bounds)) return false;
      out.*std::get<int32_t R::*>(f.target) = static_cast<int32_t>(v.asNumber());
      return true;
    case Type::Text:
      if (!text(v, at, f.nonEmpty, f.uniqueIn)) return false;
      out.*std::get<std::string R::*>(f.target) = v.asString();
      return true;
    case Type::Name: {
      const std::optional<std::size_t> i = name(v, at, f.names);
      if (!i) return false;
      if (const auto* member = std::get_if<std::string R::*>(&f.target))
        out.**member = v.asString();
      else
        std::get<typename Field<R>::NameSetter>(f.target)(out, *i);
      return true;
    }
    case Type::Flag:
      out.*std::get<bool R::*>(f.target) = v.asBool();
      return true;
    default:
      return false;
  }
}

template <class R>
FieldsRead RecordReader::read(const platform::JsonValue& object, const std::string& path,
                              std::type_identity_t<std::span<const Field<R>>> fields, R& out) {
  using Type = typename Field<R>::Type;
  reportUnknown(object, path, [&](std::string_view key) { return find(fields, key) != nullptr; },
                path.empty() ? "unknown element" : "unknown field");
  FieldsRead got;
  std::string at;
  for (const Field<R>& f : fields) {
    if (f.type == Type::Apart) continue;
    if (f.type == Type::NotBelow) {
      const Field<R>* low = find(fields, f.lowKey);
      const Field<R>* high = find(fields, f.key);
      if (got.has({f.key, f.lowKey}))
        notBelow(field(path, f.key), f.lowKey, out.*std::get<int32_t R::*>(low->target),
                 out.*std::get<int32_t R::*>(high->target));
      continue;
    }
    ++got.fields_;
    setField(at, path, f.key);
    const platform::JsonValue* v = object.find(f.key);
    if (!v) {
      if (f.required) error(at, "missing");
      continue;
    }
    if (readValue(*v, at, f, out)) got.read_.push_back(f.key);
  }
  return got;
}

}  // namespace pinrise::content
