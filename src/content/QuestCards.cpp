/*
 * Turns the quest file into records and checks them in two stages. The field table first tests
 * each value's kind and range; then, for a record whose fields all passed, the rules that tie its
 * values to its template's name are applied. loadQuestCards hands readQuestCards to the shared
 * file reader, and every problem goes to the caller's `errors`.
 */
#include "content/QuestCards.h"

#include <array>

#include "content/JsonFile.h"
#include "content/RecordReader.h"
#include "platform/Json.h"
#include "shared/GameNames.h"

namespace pinrise::content {

using platform::JsonValue;

namespace {

// The size comes from `questKinds`: one name too many does not compile, but one too few leaves a
// null pointer at the end.
constexpr std::array<const char*, questKinds.size()> kindNames = {
    "coinsCollected", "gemsCollected", "pupsCollected", "segmentsFinished",
    "commonAdWatched", "rareAdWatched", "epicAdWatched"};
constexpr std::array<const char*, 2> rewardNames = {names::coins, names::gems};

// The levels cleared before the quests lesson starts.
constexpr int32_t kLevelsBeforeLesson = 3;

// The kind a template's name stands for.
std::string_view kindOfTemplate(std::string_view name) {
  // Full names are matched before prefixes. What matches nothing falls to the last line, so a name
  // needs no entry here to count finished segments.
  if (name == "adQ1") return "commonAdWatched";
  if (name == "adQ2") return "rareAdWatched";
  if (name == "adQ3") return "epicAdWatched";
  if (name == "tutQ1") return "segmentsFinished";
  if (name.starts_with("coin")) return "coinsCollected";
  if (name.starts_with("gem")) return "gemsCollected";
  if (name.starts_with("pup")) return "pupsCollected";
  return "segmentsFinished";
}

}  // namespace

std::optional<std::vector<QuestRecord>> readQuestCards(const std::filesystem::path& file, const std::string& text,
                                                       std::vector<std::string>& errors) {
  return readContentObject<std::vector<QuestRecord>>(file, text, errors, [&](const JsonValue& root, RecordReader& r) {
    const Field<QuestRecord> fields[] = {
        Field<QuestRecord>::name("questType", &QuestRecord::questType, kindNames),
        Field<QuestRecord>::whole("questAmount", &QuestRecord::questAmount, between(1, 1000000)),
        Field<QuestRecord>::name("rewardType", &QuestRecord::rewardType, rewardNames),
        Field<QuestRecord>::whole("rewardAmount", &QuestRecord::rewardAmount, between(1, 100000)),
    };
    std::vector<QuestRecord> out;
    r.forEachNamed(root, "", questTemplateNames, "quest", [&](const JsonValue& record, const std::string& at,
                                                                const char* quest) {
      QuestRecord q;
      q.questName = quest;
      // The count taken before reading shows whether this record added an error. If it did, the
      // checks below are skipped, since they would judge values that may not have been read.
      const std::size_t errorsBefore = r.errorCount();
      r.read(record, at, std::span<const Field<QuestRecord>>(fields), q);
      if (r.errorCount() == errorsBefore) {
        const std::string_view wanted = kindOfTemplate(quest);
        const std::string name(quest);
        // One chain, so a wrong kind is reported alone and the amount is judged only once the kind
        // is right.
        if (q.questType != wanted)
          r.error(RecordReader::field(at, "questType"),
                  "must be " + std::string(wanted) + ", what " + name + " counts");
        else if (name.starts_with("ad") && q.questAmount != 1)
          r.error(RecordReader::field(at, "questAmount"), "must be 1: an ad quest's flag only ever reaches 1");
        else if (name == "tutQ1" && q.questAmount > kLevelsBeforeLesson)
          r.error(RecordReader::field(at, "questAmount"),
                  "must be at most 3: the quests lesson starts after three cleared levels and cannot wait for more");
      }
      out.push_back(std::move(q));
    });
    return out;
  });
}

std::optional<std::vector<QuestRecord>> loadQuestCards(const std::filesystem::path& file,
                                                       std::vector<std::string>& errors) {
  return readContentFileWith(file, errors, readQuestCards);
}

}  // namespace pinrise::content
