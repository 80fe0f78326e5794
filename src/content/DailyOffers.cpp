/*
 * Reads the daily offers from JSON into records, with one field table checking each offer's fields
 * by themselves and a later step checking the amount against the type. The load function only adds
 * the reading of the file and passes the text on, so both ways in apply the same rules.
 */
#include "content/DailyOffers.h"

#include "content/JsonFile.h"
#include "content/RecordReader.h"
#include "platform/Json.h"

namespace pinrise::content {

using platform::JsonValue;

namespace {

const Field<DailyOfferRecord> offerFields[] = {
    Field<DailyOfferRecord>::name("offerType", &DailyOfferRecord::offerType, offerTypes),
    // A chest offer gives one chest whatever it says.
    Field<DailyOfferRecord>::whole("offerAmount", &DailyOfferRecord::offerAmount, notNegative).optional(),
    Field<DailyOfferRecord>::name("offerPriceType", &DailyOfferRecord::offerPriceType, offerPriceTypes),
    Field<DailyOfferRecord>::whole("offerPrice", &DailyOfferRecord::offerPrice, notNegative),
};

}  // namespace

std::optional<std::vector<DailyOfferRecord>> readDailyOffers(const std::filesystem::path& file, const std::string& text,
                                                             std::vector<std::string>& errors) {
  using Offers = std::vector<DailyOfferRecord>;
  return readContentObject<Offers>(file, text, errors, [&](const JsonValue& root, RecordReader& r) {
    Offers offers;
    r.forEachNamed(root, "", dailyOfferNames, "offer",
                   [&](const JsonValue& record, const std::string& at, const char* offer) {
      DailyOfferRecord o;
      o.offerName = offer;
      const FieldsRead got = r.read(record, at, offerFields, o);
      // The table lets an amount of 0 through, so this refuses it for types with no chest grade; a
      // chest offer with 0 still passes. A type that could not be read skips the test, which keeps
      // one bad field from causing a second, misleading error.
      if (got.has("offerType") && chestGradeOfOffer(o.offerType).empty() && o.offerAmount <= 0)
        r.error(RecordReader::field(at, "offerAmount"), "must be above 0 for an offer of " + o.offerType);
      offers.push_back(std::move(o));
    });
    return offers;
  });
}

std::optional<std::vector<DailyOfferRecord>> loadDailyOffers(const std::filesystem::path& file,
                                                             std::vector<std::string>& errors) {
  return readContentFileWith(file, errors, readDailyOffers);
}

}  // namespace pinrise::content
