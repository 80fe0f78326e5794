#pragma once
// The overlay of a cleared level, as a template that each level exit copies when it is reached.

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace pinrise::content {

// "LevelClearOverlay": a canvas over the HUD with the veil (child 0), the burst (1) and the
// points (2); nothing in it takes touches.
platform::GameObject& buildLevelClearOverlay(platform::Engine& engine);

}  // namespace pinrise::content
