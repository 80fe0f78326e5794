#pragma once
// The animation controllers of the match overlay's screens and badges.

#include <memory>

#include "platform/AnimatorController.h"
#include "platform/Math.h"

namespace pinrise::content {

// A screen that opens and closes with "pop" (the game-over screen): hidden until the first pop
// springs it in, the next pop shrinks it away.
std::shared_ptr<const platform::AnimatorController> popScreenController();
// A screen that springs in whenever it is shown and shrinks away on "pop" (the settings).
std::shared_ptr<const platform::AnimatorController> openScreenController();
// A menu screen: springs in whenever it is shown and stays in its opening state, so that how far
// that state has played tells when it is done; "pop" shrinks it away, "open" springs it in again.
std::shared_ptr<const platform::AnimatorController> menuScreenController();
// A power-up badge: out of sight until `appear`, springs in, pulses, shrinks away on `disappear`.
std::shared_ptr<const platform::AnimatorController> badgeController(const char* appear, const char* disappear);
// A tutorial hand tapping again and again: it pushes `press` (canvas units, in the hand's own
// space) toward what it points at and shrinks a little, as a fingertip meeting the glass, then
// lifts and waits. The cycle is `kHandTapCycle` seconds; its press starts `delay` seconds into it.
inline constexpr float kHandTapCycle = 1.2f;
std::shared_ptr<const platform::AnimatorController> handTapController(platform::Vec2 press, float delay);

}  // namespace pinrise::content
