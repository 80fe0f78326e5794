#pragma once
// What the two flipper controls share: which touches and keys hold a flipper, and writing the
// hinge motor's speed.

#include <cstdint>

namespace platform {
class Engine;
class HingeJoint2D;
}  // namespace platform

namespace pinrise {

enum class FlipperSide { Left, Right };

// Touches on this flipper's half of the screen that are down now, not counting fingers over the
// UI. The halves meet at width / 2 in whole pixels; a touch right on it holds neither flipper.
int32_t touchesHolding(const platform::Engine& engine, FlipperSide side);

// Whether a key holds this flipper: Left arrow, Left Shift or Z for the left one, Right arrow,
// Right Shift or M for the right one.
bool keyHolding(const platform::Engine& engine, FlipperSide side);

// The clack of a flipper coming up; silent without an audio manager.
void playFlipperClack();

// Writes the motor's speed and keeps its maximum torque.
void AdjustMotor(platform::HingeJoint2D& hinge, float speed);

}  // namespace pinrise
