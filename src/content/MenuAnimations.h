#pragma once
// The animation controllers of the menu scene.

#include <memory>
#include <vector>

#include "platform/AnimatorController.h"
#include "platform/Math.h"

namespace pinrise::content {

// The menu's pinball: the ball rests in the launch lane until "StartAnimation" shoots it
// up the lane, round the top and down into play; the clip's event "startGame" then starts the
// match. `rest` is where the ball waits, `path` the points it passes (anchored positions).
std::shared_ptr<const platform::AnimatorController> menuPinBallController(platform::Vec2 rest,
                                                                           const std::vector<platform::Vec2>& path);
// Breathes slowly, so that the eye finds it.
std::shared_ptr<const platform::AnimatorController> breatheController(float amount = 0.06f);
// The intro: shown at once, it fades away after `hold` seconds and switches itself off.
std::shared_ptr<const platform::AnimatorController> introController(float hold);

}  // namespace pinrise::content
