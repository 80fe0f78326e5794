// The content reader on a record of its own: each check's reason, with the file and the field's
// whole path, required against optional fields, allowed names, and the list and named-record
// walks every content file uses.

#include "content/RecordReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Json.h"

namespace {

using pinrise::content::between;
using pinrise::content::Field;
using pinrise::content::FieldsRead;
using pinrise::content::greaterThan;
using pinrise::content::notNegative;
using pinrise::content::RecordReader;
using platform::JsonValue;

// Reads short JSON texts into a small record through one table of field rules, then compares the
// errors and the values written. Text goes through parse to a JsonValue, and the reader walks it
// as a single record, a list or a set of named records, adding each complaint to the error vector
// it was constructed with. The expected errors are compared whole and in order, so rewording a
// message or reordering the checks breaks these tests. The record's initial values matter too,
// because a refused or absent field must leave them alone.
struct Offer {
  std::string id, title, currency;
  int32_t price = 0, low = 0, high = 0;
  float share = 0.5f;
  bool once = false;
  // -1 is no index into sides, so an unwritten side can't be mistaken for "left", which is 0.
  int side = -1;
};

const char* const currencies[] = {"coins", "gems"};
// The order counts twice: it is the order the error message lists the names in, and the index
// handed to the setter, so "right" gives 2.
const char* const sides[] = {"left", "middle", "right"};

// Errors for missing fields follow this order, as the empty record shows: id, currency, price. The
// entries not marked optional must also appear in the good text below.
const Field<Offer> offerFields[] = {
    Field<Offer>::text("id", &Offer::id).unique("offers"),
    Field<Offer>::text("title", &Offer::title).notEmpty().optional(),
    Field<Offer>::name("currency", &Offer::currency, currencies),
    Field<Offer>::whole("price", &Offer::price, between(1, 100)),
    Field<Offer>::whole("low", &Offer::low, notNegative).optional(),
    Field<Offer>::whole("high", &Offer::high, notNegative).optional(),
    Field<Offer>::notBelow("high", "low"),
    Field<Offer>::number("share", &Offer::share, greaterThan(0, 1)).optional(),
    Field<Offer>::flag("once", &Offer::once).optional(),
    Field<Offer>::name("side", [](Offer& o, std::size_t i) { o.side = static_cast<int>(i); }, sides).optional(),
};

// EXPECT rather than ASSERT, because gtest's ASSERT macros can't be used in a function that
// returns a value.
JsonValue parse(const std::string& text) {
  std::string error;
  JsonValue v = platform::parseJson(text, error);
  EXPECT_EQ(error, "") << text;
  return v;
}

// The required fields without their braces, so a case can append more fields before the test wraps
// the whole in { }.
const std::string good = R"("id": "a", "currency": "gems", "price": 5)";

TEST(RecordReader, EachCheckNamesTheFileTheFieldAndTheReason) {
  // The large numbers probe conversion. 3000000000 is above the 32-bit limit of 2147483647 and
  // must be refused, not wrapped, with a different message for price than for low. 1e39 is beyond
  // what a float holds, yet the error must show 1e+39, so the range has to be checked before the
  // value is narrowed. "Price" beside "price" shows that field names are case-sensitive.
  const struct {
    std::string fields;
    std::vector<std::string> errors;
  } cases[] = {
      {good, {}},
      {R"("id": "a", "currency": "gems")", {"f.json: offer.price: missing"}},
      {good + R"(, "extra": 1, "Price": 2)",
       {"f.json: offer.extra: unknown field", "f.json: offer.Price: unknown field"}},
      {R"("id": 7, "currency": "gems", "price": "5")",
       {"f.json: offer.id: expected string, found number", "f.json: offer.price: expected number, found string"}},
      {R"("id": "a", "currency": "gems", "price": 0)", {"f.json: offer.price: must be 1 to 100, is 0"}},
      {R"("id": "a", "currency": "gems", "price": 1.5)", {"f.json: offer.price: expected a whole number, found 1.5"}},
      {R"("id": "a", "currency": "gems", "price": 3000000000)",
       {"f.json: offer.price: expected a whole number, found 3e+09"}},
      {good + R"(, "low": 3000000000)", {"f.json: offer.low: expected a whole number that fits 32 bits, found 3e+09"}},
      {good + R"(, "low": -3)", {"f.json: offer.low: must not be negative, is -3"}},
      {good + R"(, "low": 5, "high": 4)", {"f.json: offer.high: must not be below low (5), is 4"}},
      {good + R"(, "low": 0, "high": 0)", {}},  // zero is not negative, and equal is not below
      {good + R"(, "low": 5)", {}},             // the order is checked only with both read
      {good + R"(, "share": 0)", {"f.json: offer.share: must be greater than 0 and at most 1, is 0"}},
      {good + R"(, "share": 1e39)", {"f.json: offer.share: must be greater than 0 and at most 1, is 1e+39"}},
      {good + R"(, "once": 1)", {"f.json: offer.once: expected boolean, found number"}},
      {good + R"(, "title": "")", {"f.json: offer.title: must not be empty"}},
      {R"("id": "a", "currency": "gold", "price": 5)",
       {"f.json: offer.currency: must be \"coins\" or \"gems\", is \"gold\""}},
      {good + R"(, "side": "top")", {"f.json: offer.side: must be \"left\", \"middle\" or \"right\", is \"top\""}},
      {"", {"f.json: offer.id: missing", "f.json: offer.currency: missing", "f.json: offer.price: missing"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    std::vector<std::string> errors;
    // A fresh reader and error list for each case, so the id "a" can recur from case to case
    // without counting as used twice.
    RecordReader r("f.json", errors);
    Offer o;
    r.read(parse("{" + c.fields + "}"), "offer", offerFields, o);
    EXPECT_EQ(errors, c.errors);
  }
}

TEST(RecordReader, WritesWhatPassesAndLeavesAbsentOptionalFieldsAtTheRecordsDefaults) {
  std::vector<std::string> errors;
  RecordReader r("f.json", errors);
  Offer o;
  // The share of 1e39 is the one refused field. The result must list what was read and passed, so
  // share is left out just as the absent title is, and all() is false.
  FieldsRead got = r.read(parse("{" + good + R"(, "once": true, "side": "right", "share": 1e39})"), "offer",
                          offerFields, o);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(o.id, "a");
  EXPECT_EQ(o.currency, "gems");
  EXPECT_EQ(o.price, 5);
  EXPECT_TRUE(o.once);
  EXPECT_EQ(o.side, 2);
  EXPECT_EQ(o.share, 0.5f);  // refused, so still the default
  EXPECT_EQ(o.title, "");
  EXPECT_TRUE(got.has({"id", "currency", "price", "once", "side"}));
  EXPECT_FALSE(got.has("share"));
  EXPECT_FALSE(got.has("title"));
  EXPECT_FALSE(got.all());
}

TEST(RecordReader, ListsGiveEachItemItsPathAndIdsMustDifferAcrossThem) {
  // The last column is how many records are kept. A record with a bad price or a repeated id still
  // counts, an item that is no object doesn't, and a list over the limit is refused whole: three
  // empty records give one error, not a run of missing fields.
  const struct {
    std::string list;
    std::vector<std::string> errors;
    std::size_t read;
  } cases[] = {
      {R"([{"id": "a", "currency": "coins", "price": 1}, {"id": "b", "currency": "gems", "price": 101}])",
       {"f.json: offers[1].price: must be 1 to 100, is 101"}, 2},
      {R"([{"id": "a", "currency": "coins", "price": 1}, {"id": "a", "currency": "gems", "price": 2}])",
       {"f.json: offers[1].id: \"a\" is used twice"}, 2},
      {R"([7, {"id": "a", "currency": "coins", "price": 1}])", {"f.json: offers[0]: expected object, found number"}, 1},
      {"[{}, {}, {}]", {"f.json: offers: at most 2, has 3"}, 0},
      {"{}", {"f.json: offers: expected array, found object"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    std::vector<std::string> errors;
    RecordReader r("f.json", errors);
    std::vector<Offer> offers;
    r.readList(parse(R"({"offers": )" + c.list + "}"), "", "offers", 2, true, offerFields, offers);
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(offers.size(), c.read);
  }
  std::vector<std::string> errors;
  RecordReader r("f.json", errors);
  std::vector<Offer> offers;
  // The same absent list twice: with false it is optional and adds nothing, with true it is
  // required and gives the single error, its path prefixed with "shop".
  r.readList(parse("{}"), "", "offers", 2, false, offerFields, offers);
  r.readList(parse("{}"), "shop", "offers", 2, true, offerFields, offers);
  EXPECT_EQ(errors, std::vector<std::string>{"f.json: shop.offers: missing"});
}

TEST(RecordReader, NamedRecordsAreEachRequiredAndNoOtherNameIsAllowed) {
  const char* const grades[] = {"small", "large"};
  std::vector<std::string> errors;
  RecordReader r("f.json", errors);
  std::vector<std::string> seen;
  // The callback runs just for "large", the one allowed name present. "tiny" is reported as
  // unknown although its value isn't an object either, and the missing "small" is reported after
  // the unknown names. With an empty parent path, a record's path is its bare name.
  r.forEachNamed(parse(R"({"large": {}, "huge": {}, "tiny": 1})"), "", grades, "size",
                 [&](const JsonValue&, const std::string& at, const char* name) { seen.push_back(at + "=" + name); });
  EXPECT_EQ(errors, (std::vector<std::string>{"f.json: huge: unknown size", "f.json: tiny: unknown size",
                                              "f.json: small: missing"}));
  EXPECT_EQ(seen, std::vector<std::string>{"large=large"});
}

TEST(RecordReader, AtTheTopOfAFileMembersAreElements) {
  std::vector<std::string> errors;
  RecordReader r("f.json", errors);
  Offer o;
  // The empty path marks the top of the file: the message says element instead of field, and the
  // name has no leading dot.
  r.read(parse("{" + good + R"(, "offerz": []})"), "", offerFields, o);
  EXPECT_EQ(errors, std::vector<std::string>{"f.json: offerz: unknown element"});
}

}  // namespace
