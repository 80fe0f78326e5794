#pragma once
// The menu's shop: the fixed chests, the bonus chest and the shop lesson's free chest, then the
// day's offers in their grid under the countdown to new ones. Built as the SafeArea's shop child,
// with the close control, the scroll and the title where shared/MenuLayout.h puts them, and the
// fourteen offer templates the grid's items are made from.

#include "content/ScreenParts.h"

namespace pinrise::content {

// `manager` is the "MenuManager" object: its DailyOfferManager, TimeManager and ChestManager are
// configured here.
platform::GameObject& buildShopScreen(UiBuilder& ui, platform::GameObject& safeArea, platform::GameObject& manager);

// The clock's countdown on the quest screen, under its title.
platform::Text& addQuestsTimer(UiBuilder& ui, platform::GameObject& questScreen, platform::GameObject& manager);

}  // namespace pinrise::content
