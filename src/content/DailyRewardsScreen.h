#pragma once
// The daily rewards screen of the menu: a card over the home screen with the cycle's 20 days in
// five rows of four (the seventh days bigger), the days already claimed checked, today's glowing,
// and the claim control. Its days come from data/dailyrewards.json; a file with problems logs
// them and leaves the screen without days, so the menu never offers it.

#include "content/ScreenParts.h"

namespace pinrise {
class DailyRewardsManager;
}

namespace pinrise::content {

// Builds the screen as the SafeArea's daily rewards child, hidden, and configures `rewards` with
// it and the shard pictures.
platform::GameObject& buildDailyRewardsScreen(UiBuilder& ui, platform::GameObject& safeArea,
                                              DailyRewardsManager& rewards);

}  // namespace pinrise::content
