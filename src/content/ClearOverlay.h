#pragma once
// The overlay of a cleared level, as a template that each level exit copies when it is reached.

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace pinrise::content {

// "LevelClearOverlay": a canvas over the HUD with the veil (child 0), the burst (1) and the
// points (2); nothing in it takes touches.
platform::GameObject& buildLevelClearOverlay(platform::Engine& engine);

// The burst's picture and its box in canvas units; at its largest it is drawn at the box times
// `LevelClearOverlay::kBurstFirstScale + kBurstGrowth`.
inline constexpr const char* kBurstPicture = "sprites/ui/clear_burst.svg";
inline constexpr float kBurstSide = 360;

}  // namespace pinrise::content
