#pragma once
// The menu's level-select screen: the grid of level buttons in a scrolling frame, its title and
// its close button (shared/MenuLayout.h has its child positions).

#include <functional>
#include <string>

#include "content/UiBuilder.h"
#include "platform/Button.h"
#include "platform/GameObject.h"

namespace pinrise::content {

// Builds "LevelSelectScreen", hidden, as the next child of `safeArea` (a full-screen rectangle of
// the reference canvas). `bindButton` gets the close button with its button type.
platform::GameObject& buildLevelSelectScreen(
    UiBuilder& ui, platform::GameObject& safeArea,
    const std::function<void(platform::Button&, const std::string& buttonType)>& bindButton);

}  // namespace pinrise::content
