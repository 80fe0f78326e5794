#pragma once
// Placeholder until the chest screens land.
#include <functional>
#include <string>
#include "content/UiBuilder.h"
namespace pinrise::content {
inline platform::GameObject& buildChestUnboxScreen(
    UiBuilder& ui, platform::GameObject& parent,
    const std::function<void(platform::Button&, const std::string&)>& /*bindButton*/) {
  platform::GameObject& s = ui.rect(parent, "ChestUnboxScreen", anchors::stretch, {0, 0}, {0, 0}).gameObject();
  s.setTag("ChestUnboxScreen");
  return s;
}
}  // namespace pinrise::content
