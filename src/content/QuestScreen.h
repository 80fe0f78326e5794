#pragma once
// The quests screen of the menu: the list screen's close control, list and title, the clock's
// countdown under the title, the two reward-chest panels at the top of the list and the day's
// cards under them, made by the quest manager from the sixteen card templates; then the
// achievements with their title.

#include "content/UiBuilder.h"

namespace pinrise::content {

platform::GameObject& buildQuestScreen(UiBuilder& ui, platform::GameObject& safeArea, platform::GameObject& menuManager);

// The parent of the quest cards (the list's content), the parent of the chest panels, and the
// achievements list.
platform::GameObject* questCardsOf(platform::GameObject& questScreen);
platform::GameObject* questChestsOf(platform::GameObject& questScreen);
platform::GameObject* questAchievementsOf(platform::GameObject& questScreen);

}  // namespace pinrise::content
