#pragma once
// The menu's level-select screen.

#include <functional>
#include <string>

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace pinrise::content {

class UiBuilder;

platform::GameObject& buildLevelSelectScreen(
    UiBuilder& ui, platform::GameObject& safeArea,
    const std::function<void(platform::Button&, const std::string& buttonType)>& bindButton);

}  // namespace pinrise::content
