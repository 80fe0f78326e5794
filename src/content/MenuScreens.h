#pragma once
// The screens of the menu scene laid over the home screen, each built as the next child of the
// menu's SafeArea at the place shared/MenuLayout.h gives it, and built hidden (the settings
// corner's button and the counters aside).

#include "content/ScreenParts.h"

namespace pinrise {
class ChestManager;
class MenuUIManager;
}  // namespace pinrise

namespace pinrise::content {

// The menu's button handler: a button of a type of the menu's table.
void bindMenuButton(platform::Button& button, const std::string& buttonType);

// The width a list screen's rows have inside the list's padding: its content is 960 wide with 16
// on each side.
inline constexpr float kListRowWidth = 928;

// Shop, quests and upgrades: a card with the close control, the list and the title; the list holds
// the caption unless `captionKey` is empty.
platform::GameObject& buildListScreen(UiBuilder& ui, platform::GameObject& safeArea, const std::string& name,
                                      const std::string& titleKey, const std::string& closeType,
                                      const std::string& captionKey);
platform::GameObject& buildScoreboardScreen(UiBuilder& ui, platform::GameObject& safeArea);
platform::GameObject& buildSkinsScreen(UiBuilder& ui, platform::GameObject& safeArea, MenuUIManager& menu);
platform::GameObject& buildMenuChestUnboxScreen(UiBuilder& ui, platform::GameObject& safeArea, ChestManager& opener);
// The settings button and the settings screen it opens; returns the corner.
platform::GameObject& buildSettingsCorner(platform::Engine& engine, UiBuilder& ui, platform::GameObject& safeArea);

// A screen's close control at the top right, where the tutorial's hand points on its way back.
platform::Button& closeControl(UiBuilder& ui, platform::GameObject& screen, const char* icon = "sprites/menu/icon_close.svg");

}  // namespace pinrise::content
