#pragma once
// The achievements part of the quests screen's scrolling content: the title with the claimed
// tiers out of the total ("AchievementsTitle"), and the list "Achievements" with its 40
// containers (each 0 Frame, 1 Card: 0 Icon, 1 Description, 2 Reward, 3 Track / 0 Holder / 0 Fill,
// 4 Progress, 5 ClaimButton, 6 RewardIcon, 7 Tier, 8 ClaimedMark), read from
// assets/data/achievements.json. With no readable tiers the list is empty and says so in the log.

#include "content/UiBuilder.h"

namespace pinrise {
class AchievementManager;
}

namespace pinrise::content {

// Adds both to `content` after what it already holds; `top` is where the title's top edge goes
// (content units below the content's top). Gives the list's manager.
AchievementManager& buildAchievementList(UiBuilder& ui, platform::GameObject& content, float top);

}  // namespace pinrise::content
