/*
 * Turns the text of the achievements file into one flat list of tiers and checks it on the way.
 * The root's total is read through a field table, then the kinds are visited by name, and a kind's
 * five tiers are compared with each other before they join the list. Problems go into the record
 * reader's errors instead of ending the read, so one pass can report several of them.
 */
#include "content/AchievementTiers.h"

#include <array>

#include "content/JsonFile.h"
#include "content/RecordReader.h"
#include "platform/Json.h"
#include "profile/ProfileKeys.h"
#include "shared/GameNames.h"

namespace pinrise::content {

using platform::JsonValue;

namespace {

constexpr int32_t kContainers = 40;
constexpr std::size_t kTiers = 5;
constexpr int32_t kTopRankTier = 5;
constexpr std::array<const char*, 2> rewardNames = {names::coins, names::gems};

// The assert below ties only the count to the containers: 8 kinds times 5 tiers is 40. The order
// has to be kept in step with profile::achievementKeys by hand.
constexpr std::array<const char*, profile::achievementKeys.size()> kindNames = {
    "gamesPlayed", "goldSpent", "gemsEarned", "skinsBought",
    "scoreboardTop", "segmentsCompleted", "chestsOpened", "powerupsCollected"};
static_assert(kindNames.size() * kTiers == kContainers);

struct Top {
  int32_t totalAchievmentsCount = 0;
};

}  // namespace

std::optional<AchievementTiers> readAchievementTiers(const std::filesystem::path& file, const std::string& text,
                                                     std::vector<std::string>& errors) {
  return readContentObject<AchievementTiers>(file, text, errors, [&](const JsonValue& root, RecordReader& r) {
    const Field<Top> topFields[] = {
        Field<Top>::whole("totalAchievmentsCount", &Top::totalAchievmentsCount, between(0, 1000)),
        Field<Top>::apart("achievements"),
    };
    Top top;
    // The total is compared with 40 only when the root's fields read without a problem; otherwise
    // a total outside its range would be reported twice.
    const std::size_t topErrors = r.errorCount();
    r.read(root, "", std::span<const Field<Top>>(topFields), top);
    if (r.errorCount() == topErrors && top.totalAchievmentsCount != kContainers)
      r.error("totalAchievmentsCount", "must be 40, the number of tiers the list holds");

    const Field<QuestRecord> fields[] = {
        Field<QuestRecord>::whole("questAmount", &QuestRecord::questAmount, between(1, 1000000000)),
        Field<QuestRecord>::name("rewardType", &QuestRecord::rewardType, rewardNames),
        Field<QuestRecord>::whole("rewardAmount", &QuestRecord::rewardAmount, between(1, 100000)),
    };
    AchievementTiers out{top.totalAchievmentsCount, {}};
    if (const JsonValue* kinds = r.need(root, "", "achievements", JsonValue::Kind::Object)) {
      r.forEachNamed(*kinds, "achievements", kindNames, "achievement kind",
                     [&](const JsonValue& record, const std::string& at, const char* kind) {
        r.onlyKnown(record, at, {"tiers"});
        std::vector<QuestRecord> tiers;
        const std::size_t errorsBefore = r.errorCount();
        r.readList(record, at, "tiers", 16, true, std::span<const Field<QuestRecord>>(fields), tiers);
        const std::string tiersAt = RecordReader::field(at, "tiers");
        // A kind with a bad field stops here, because the checks further down compare amounts that
        // may not have been read.
        if (r.errorCount() != errorsBefore) return;
        if (tiers.size() != kTiers) {
          r.error(tiersAt, "must hold 5 tiers, 1 to 5");
          return;
        }
        const std::string kindName(kind);
        for (std::size_t i = 0; i < kTiers; ++i) {
          const std::string amountAt = RecordReader::field(RecordReader::index(tiersAt, i), "questAmount");
          QuestRecord& tier = tiers[i];
          // Kind, tier and name come from the position, not from the file: the third entry of
          // goldSpent becomes tier 3 with the name goldSpent3.
          tier.questType = kindName;
          tier.questTier = int32_t(i) + 1;
          tier.questName = kindName + std::to_string(i + 1);
          // Equal targets fail as well: 10 followed by 10 is reported at the second of the two.
          if (i > 0 && tier.questAmount <= tiers[i - 1].questAmount)
            r.error(amountAt,
                    "must be above the tier before: a later tier is shown only once the one before is claimed");
          if (kindName == "scoreboardTop" && tier.questAmount > kTopRankTier)
            r.error(amountAt, "must be 1 to 5: the scoreboard writes rank tiers up to 5");
        }
        // Targets have to rise, so the last one is the highest and this single comparison covers
        // the whole kind.
        if (kindName == "skinsBought" && tiers.back().questAmount > kSkinsToAcquire)
          r.error(RecordReader::field(RecordReader::index(tiersAt, kTiers - 1), "questAmount"),
                  "must be at most " + std::to_string(kSkinsToAcquire) + ", the skins a player can buy");
        for (QuestRecord& t : tiers) out.tiers.push_back(std::move(t));
      });
    }
    return out;
  });
}

std::optional<AchievementTiers> loadAchievementTiers(const std::filesystem::path& file,
                                                     std::vector<std::string>& errors) {
  return readContentFileWith(file, errors, readAchievementTiers);
}

}  // namespace pinrise::content
