/*
 * Reads the skin catalogue from JSON and checks it as a whole. The field table covers each value
 * on its own, and readKind then applies the rules that span several fields or records, once for
 * the balls and once for the pins. Problems are collected rather than stopping at the first, so
 * one run reports as many as it can. skinPicture is the one place that turns a kind and a number
 * into a sprite path.
 */
#include "content/SkinRecords.h"

#include <algorithm>
#include <array>
#include <set>

#include "content/JsonFile.h"
#include "content/RecordReader.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "progression/SkinManager.h"
#include "shared/GameNames.h"

namespace pinrise::content {

using platform::JsonValue;

namespace {

constexpr const char* kOwnedFromStart = "BLUE";
// Skins are sold for gems or shards; coins buy upgrades and chests.
constexpr std::array<const char*, 5> kCurrencies = {names::gems, names::glassShards, names::pirateShards,
                                                    names::magmaShards, names::cyberShards};
// The names accepted as an unlock condition; any other text is an error of the field.
constexpr std::array<const char*, 3> kConditions = {"goldSpentTier", "scoreboardTopTier", "powerupsCollectedTier"};

// Ties a list's key in the file to the type its records get and the number of skins the manager
// expects.
struct Kind {
  const char* key;
  const char* type;
  int32_t count;
};
// readSkinCatalogue picks these by index, so balls must stay first and pins second.
constexpr Kind kKinds[] = {{"balls", "ball", SkinManager::ballCount}, {"pins", "pin", SkinManager::pinCount}};

// The optional fields may each be absent as far as this table goes; which combinations make sense
// is decided in readKind. The same holds for skinNumber, whose real upper limit is the count of
// its kind.
const Field<SkinRecord> skinFields[] = {
    Field<SkinRecord>::whole("skinNumber", &SkinRecord::skinNumber, between(1, 99)),
    Field<SkinRecord>::text("skinName", &SkinRecord::skinName).notEmpty(),
    Field<SkinRecord>::name("currencyType", &SkinRecord::currencyType, kCurrencies).optional(),
    Field<SkinRecord>::whole("skinPrice", &SkinRecord::skinPrice, between(1, 1000000)).optional(),
    Field<SkinRecord>::name("unlockCondition", &SkinRecord::unlockCondition, kConditions).optional(),
};

void readKind(const JsonValue& root, RecordReader& r, const Kind& kind, std::vector<SkinRecord>& out) {
  std::set<std::string> names;
  std::set<int32_t> numbers;
  r.forEachObject(root, "", kind.key, 64, true, [&](const JsonValue& item, const std::string& at) {
    SkinRecord s;
    s.skinType = kind.type;
    // Cleared so that a field absent from the file reads as empty, whatever value a new SkinRecord
    // starts with.
    s.currencyType.clear();
    s.unlockCondition.clear();
    const std::size_t before = r.errorCount();
    const FieldsRead got = r.read(item, at, std::span<const Field<SkinRecord>>(skinFields), s);
    // A record with a bad field is dropped before the rules below, which would otherwise judge
    // half-read values. Its number is then missing from the set too, so the check for a full run
    // reports that as well.
    if (r.errorCount() != before) return;
    const bool priced = got.has("currencyType") || got.has("skinPrice");
    const bool conditioned = got.has("unlockCondition");
    // One half of a price without the other: with "skinPrice": 60 and no currency, the error names
    // "currencyType", the field to add.
    if (priced && got.has("currencyType") != got.has("skinPrice"))
      r.error(RecordReader::field(at, got.has("skinPrice") ? "currencyType" : "skinPrice"),
              "missing: a price needs both a currency and an amount");
    if (priced && conditioned)
      r.error(RecordReader::field(at, "unlockCondition"), "a skin is either sold or unlocked, not both");
    if (!priced && !conditioned && s.skinName != kOwnedFromStart)
      r.error(RecordReader::field(at, "skinName"), "neither a price nor an unlock condition");
    // insert reports false in `second` when the name is already there, so the error falls on the
    // later of two equal records.
    if (!names.insert(s.skinName).second)
      r.error(RecordReader::field(at, "skinName"), "\"" + s.skinName + "\" is used twice in " + kind.key);
    if (!numbers.insert(s.skinNumber).second)
      r.error(RecordReader::field(at, "skinNumber"), std::to_string(s.skinNumber) + " is used twice in " + kind.key);
    out.push_back(std::move(s));
  });
  if (!names.count(kOwnedFromStart)) r.error(kind.key, "missing \"BLUE\", the skin every player owns");
  // Distinct numbers, as many as the count, with 1 the lowest and the count the highest, can only
  // be the full run. For 15 balls, 1 to 14 plus 16 has the right size but fails on the highest.
  // The size is compared first, so begin() is not read from an empty set.
  const bool contiguous = int32_t(numbers.size()) == kind.count && *numbers.begin() == 1 &&
                          *numbers.rbegin() == kind.count;
  if (!contiguous)
    r.error(kind.key, "must hold skins 1 to " + std::to_string(kind.count) + ", each once");
  // Puts the skins in number order, so the file may list them in any order.
  std::sort(out.begin(), out.end(), [](const SkinRecord& a, const SkinRecord& b) { return a.skinNumber < b.skinNumber; });
}

}  // namespace

std::optional<SkinCatalogue> readSkinCatalogue(const std::filesystem::path& file, const std::string& text,
                                               std::vector<std::string>& errors) {
  return readContentObject<SkinCatalogue>(file, text, errors, [&](const JsonValue& root, RecordReader& r) {
    r.onlyKnown(root, "", {"balls", "pins"});
    SkinCatalogue c;
    // Both lists are read even if the first has errors, so that problems in either show up
    // together.
    readKind(root, r, kKinds[0], c.balls);
    readKind(root, r, kKinds[1], c.pins);
    return c;
  });
}

std::optional<SkinCatalogue> loadSkinCatalogue(const std::filesystem::path& file, std::vector<std::string>& errors) {
  return readContentFileWith(file, errors, readSkinCatalogue);
}

std::string skinPicture(const std::string& kind, int number) {
  return "sprites/skins/" + kind + std::to_string(number) + ".svg";
}

void configureSkinPictures(SkinManager& skins) {
  platform::Assets& assets = skins.engine().assets();
  // Numbers start at 1 and slots at 0: skin 15 goes to slot 14.
  for (int n = 1; n <= SkinManager::ballCount; ++n) skins.ballPictures[std::size_t(n - 1)] = assets.sprite(skinPicture("ball", n));
  for (int n = 1; n <= SkinManager::pinCount; ++n) skins.pinPictures[std::size_t(n - 1)] = assets.sprite(skinPicture("pin", n));
}

}  // namespace pinrise::content
