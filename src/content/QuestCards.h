#pragma once
// The sixteen quest card records, from assets/data/quests.json: for each template name what it
// counts (`questType`), up to what (`questAmount`) and what it pays (`rewardType`,
// `rewardAmount`). A file with any problem gives no records at all.
//
// Beyond each field's range the file must keep what the game relies on: each template counts
// the kind its name says (coin, gem, pup and seg quests their match counters, the ad quests their
// rarity's flag, which only ever reaches 1), and "tutQ1" counts levels cleared, at most three: the
// lesson comes after three cleared levels and keeps that counter, so the quest is already done.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "progression/QuestInfo.h"

namespace pinrise::content {

// In the order of `questTemplateNames`; nothing when the text has any problem, each one appended
// to `errors` as "FILE: FIELD: REASON".
std::optional<std::vector<QuestRecord>> readQuestCards(const std::filesystem::path& file, const std::string& text,
                                                       std::vector<std::string>& errors);
std::optional<std::vector<QuestRecord>> loadQuestCards(const std::filesystem::path& file,
                                                       std::vector<std::string>& errors);

}  // namespace pinrise::content
