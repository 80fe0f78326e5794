#pragma once
// The forty achievement tiers, from assets/data/achievements.json: for each of the eight kinds,
// in the list's order, five tiers of rising targets, each with its coin or gem payment. A file
// with any problem gives no tiers at all.
//
// Beyond each field's range the file must keep what the game relies on: the title's total is
// the number of containers (40); a kind's targets rise from tier to tier; the scoreboard's tiers
// ask for a rank tier of 1 to 5, the most the scoreboard writes; and the skins' last tier asks
// for no more skins than a player can buy.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "progression/QuestInfo.h"

namespace pinrise::content {

struct AchievementTiers {
  int32_t totalAchievmentsCount = 0;
  // Kind after kind in the order of profile::achievementKeys, tiers 1 to 5 of each.
  std::vector<QuestRecord> tiers;
};

// The skins a player can buy: all but the two worn from the start and the three that achievements
// unlock. The skins' last tier may ask for no more.
inline constexpr int32_t kSkinsToAcquire = 23;

std::optional<AchievementTiers> readAchievementTiers(const std::filesystem::path& file, const std::string& text,
                                                     std::vector<std::string>& errors);
std::optional<AchievementTiers> loadAchievementTiers(const std::filesystem::path& file,
                                                     std::vector<std::string>& errors);

}  // namespace pinrise::content
