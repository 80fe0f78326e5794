#pragma once
// The menu's upgrades screen: the five upgrades in two groups, for coins and for gems, each a row
// with its picture, name, what it does, its level bar and its buy button. Built as the SafeArea's
// upgrades child, hidden, with the close control, the scroll and the title where
// shared/MenuLayout.h puts them; the level records come from data/upgrades.json, and a file with
// problems logs them and leaves the bars without levels, so nothing is sold.

#include "content/ScreenParts.h"

namespace pinrise::content {

platform::GameObject& buildUpgradesScreen(UiBuilder& ui, platform::GameObject& safeArea);

// The screen's "VerticalLayout": its heading and upgrade rows, which the upgrades badge walks.
platform::GameObject* upgradeRowsOf(platform::GameObject& upgradesScreen);

}  // namespace pinrise::content
