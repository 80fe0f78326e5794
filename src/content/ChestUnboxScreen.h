#pragma once
// The chest unbox screen of a level scene and its reward overview, laid out for the match's chest
// opener, which takes the screen apart by child position: the tree is in shared/ChestUnboxLayout.h
// and shared/ChestOverviewLayout.h. Every animation runs on real time: the match stands paused at
// time scale 0 while chests open.

#include <functional>
#include <string>

#include "platform/Math.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace pinrise {
class ChestOpener;
class GameChestManager;
}

namespace pinrise::content {

class UiBuilder;

// Builds the screen as the last child of `parent` and returns it. Every button is handed to
// `bindButton` with its button type.
platform::GameObject& buildChestUnboxScreen(
    UiBuilder& ui, platform::GameObject& parent,
    const std::function<void(platform::Button&, const std::string& buttonType)>& bindButton);

// One entry of the overview (a template), laid out as shared/ChestOverviewLayout.h says.
platform::GameObject& buildChestOverviewItem(UiBuilder& ui);

// The parts of an unbox screen, each added as the last child of `parent`; a screen's layout
// places them. The chest's two pictures and the reward panel's three parts sit at the places
// shared/ChestUnboxLayout.h gives them, in the menu's unbox screen too.
// The overview's grid of entries, three to a row.
platform::GameObject& addOverviewItems(UiBuilder& ui, platform::GameObject& parent, platform::Vec2 at,
                                       platform::Vec2 size);
platform::GameObject& addChestEffect(UiBuilder& ui, platform::GameObject& parent, platform::Vec2 at);
platform::GameObject& addChest(UiBuilder& ui, platform::GameObject& parent, platform::Vec2 at);
platform::GameObject& addRewardPanel(UiBuilder& ui, platform::GameObject& parent);
platform::GameObject& addChestsLeftText(UiBuilder& ui, platform::GameObject& parent);
platform::GameObject& addTapToOpenText(UiBuilder& ui, platform::GameObject& parent);
platform::GameObject& addTapToContinueText(UiBuilder& ui, platform::GameObject& parent);
platform::Button& addChestTapArea(UiBuilder& ui, platform::GameObject& parent);
platform::Button& addOpenAllButton(UiBuilder& ui, platform::GameObject& parent);

// Gives a chest opener its grades, its six reward icons and the overview item template.
void configureChestOpener(UiBuilder& ui, ChestOpener& opener);

// Gives the match's chest opener its grades, its six reward icons and the overview item template.
void configureGameChestManager(UiBuilder& ui, GameChestManager& opener);

}  // namespace pinrise::content
