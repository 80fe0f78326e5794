/*
 * Turns the text of the upgrades file into one UpgradeLevels per known upgrade, collecting
 * problems as messages instead of stopping at the first. Both entry points share one parser:
 * loadUpgradeLevels hands readUpgradeLevels to the file reader, and the parser walks the named
 * records. Field limits are applied while the list is read; the rules that compare levels with
 * each other run afterwards, and only on a list that read without errors and has the right length.
 */
#include "content/UpgradeLevels.h"

#include <array>

#include "content/JsonFile.h"
#include "content/RecordReader.h"
#include "platform/Json.h"
#include "profile/ProfileRanges.h"

namespace pinrise::content {

using platform::JsonValue;

namespace {

// Each name must be one that upgradeKind knows, because the reader dereferences that lookup
// without a check.
constexpr std::array<const char*, upgradeKinds.size()> upgradeNames = {
    "DoubleCoinsUpgrade", "TripleScoreUpgrade", "CoinsMultiplierUpgrade", "ScoreMultiplierUpgrade", "LivesUpgrade"};

// The numbers the match accepts for each upgrade, in the order of `upgradeKinds`.
constexpr std::array<profile::RangedFloatPref, upgradeKinds.size()> valueRanges = {
    profile::ranged::doubleCoinsValue, profile::ranged::tripleScoreValue, profile::ranged::coinsMultiplierValue,
    profile::ranged::scoreMultiplierValue, profile::ranged::livesValue};

// The lives the HUD has frames for, from level 0.
constexpr float kFirstLives = 3;

std::string number(float v) { return RecordReader::text(v); }

}  // namespace

std::optional<std::vector<UpgradeLevels>> readUpgradeLevels(const std::filesystem::path& file, const std::string& text,
                                                            std::vector<std::string>& errors) {
  return readContentObject<std::vector<UpgradeLevels>>(file, text, errors, [&](const JsonValue& root, RecordReader& r) {
    std::vector<UpgradeLevels> out;
    r.forEachNamed(root, "", upgradeNames, "upgrade", [&](const JsonValue& record, const std::string& at,
                                                            const char* upgrade) {
      // The lookup must return a pointer into upgradeKinds itself, not to a copy: its distance
      // from the start of that array is the index into valueRanges.
      const UpgradeKind& kind = *upgradeKind(upgrade);
      const profile::RangedFloatPref& range = valueRanges[std::size_t(&kind - upgradeKinds.data())];
      // Lives take their limits from the level count instead of the table: a highest level of 2
      // gives 3 to 5.
      const Bounds values = kind.name == "LivesUpgrade" ? between(kFirstLives, kFirstLives + kind.highestLevel)
                                                        : between(range.lo, range.hi);
      const Field<UpgradeLevelRecord> fields[] = {
          Field<UpgradeLevelRecord>::whole("upgradeCost", &UpgradeLevelRecord::upgradeCost, notNegative),
          Field<UpgradeLevelRecord>::number("newValue", &UpgradeLevelRecord::newValue, values),
      };
      r.onlyKnown(record, at, {"levels"});
      UpgradeLevels u{&kind, {}};
      // Remembering the count separates errors in this list from those of earlier upgrades, so one
      // bad upgrade does not switch off the checks below for the next.
      const std::size_t errorsBefore = r.errorCount();
      r.readList(record, at, "levels", 16, true, std::span<const Field<UpgradeLevelRecord>>(fields), u.levels);
      const std::string levelsAt = RecordReader::field(at, "levels");
      // Level 0 has a record too, so a highest level of 2 needs 3 records.
      const std::size_t wanted = std::size_t(kind.highestLevel) + 1;
      if (r.errorCount() == errorsBefore) {
        if (u.levels.size() != wanted) {
          r.error(levelsAt,
                  "must hold " + std::to_string(wanted) + " levels, 0 to " + std::to_string(kind.highestLevel));
        } else {
          const float noKey = kind.value.defaultValue;
          // This is an exact float comparison, so the file has to hold the default itself, not a
          // rounded form of it.
          if (u.levels[0].newValue != noKey)
            r.error(RecordReader::field(RecordReader::index(levelsAt, 0), "newValue"),
                    "must be " + number(noKey) + ", what a match uses before any purchase");
          // Equal neighbours pass: 1, 2, 2 is accepted, while 1, 3, 2 reports index 2.
          for (std::size_t i = 1; i < u.levels.size(); ++i)
            if (u.levels[i].newValue < u.levels[i - 1].newValue)
              r.error(RecordReader::field(RecordReader::index(levelsAt, i), "newValue"),
                      "must not be below the level before");
          // Rising is not enough for lives. Each level adds exactly one, so 3, 3, 5 passes the
          // check above but is reported here at index 1.
          if (kind.name == "LivesUpgrade")
            for (std::size_t i = 0; i < u.levels.size(); ++i)
              if (u.levels[i].newValue != kFirstLives + float(i))
                r.error(RecordReader::field(RecordReader::index(levelsAt, i), "newValue"),
                        "must be " + number(kFirstLives + float(i)) + ": the match shows 3, 4 or 5 lives");
          if (kind.name == "DoubleCoinsUpgrade" && u.levels[1].upgradeCost != 0)
            r.error(RecordReader::field(RecordReader::index(levelsAt, 1), "upgradeCost"),
                    "must be 0: the upgrades lesson sells it before the player may have earned anything");
        }
      }
      out.push_back(std::move(u));
    });
    return out;
  });
}

std::optional<std::vector<UpgradeLevels>> loadUpgradeLevels(const std::filesystem::path& file,
                                                            std::vector<std::string>& errors) {
  return readContentFileWith(file, errors, readUpgradeLevels);
}

}  // namespace pinrise::content
