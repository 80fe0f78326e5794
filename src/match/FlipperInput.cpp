/*
 * Turns the current input state into an answer on whether a flipper is held, and gives the flipper
 * controls a shared sound call and motor write. Nothing is kept between calls, so they work in any
 * order.
 */
#include "match/FlipperInput.h"

#include "shared/AudioManager.h"

#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/HingeJoint2D.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "shared/GameNames.h"

namespace pinrise {

using platform::Key;
using platform::TouchPhase;

int32_t touchesHolding(const platform::Engine& engine, FlipperSide side) {
  // Integer division: a width of 1081 gives 540, so a touch at x = 540.5 counts for the right
  // side.
  const int half = engine.screen().width() / 2;
  int32_t count = 0;
  for (const platform::Touch& touch : engine.input().touches()) {
    if (engine.ui().isPointerOverUI(touch.fingerId)) continue;
    const bool down =
        touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary;
    const bool onSide = side == FlipperSide::Left ? touch.position.x < static_cast<float>(half)
                                                  : touch.position.x > static_cast<float>(half);
    if (down && onSide) ++count;
  }
  return count;
}

bool keyHolding(const platform::Engine& engine, FlipperSide side) {
  const platform::Input& input = engine.input();
  if (side == FlipperSide::Left) return input.key(Key::Left) || input.key(Key::LeftShift) || input.key(Key::Z);
  return input.key(Key::Right) || input.key(Key::RightShift) || input.key(Key::M);
}

void playFlipperClack() {
  playSound(names::sound::flipper);
}

void AdjustMotor(platform::HingeJoint2D& hinge, float speed) {
  // The motor is edited as a local value; the joint takes the new speed only through setMotor.
  platform::JointMotor2D motor = hinge.motor();
  motor.motorSpeed = speed;
  hinge.setMotor(motor);
}

}  // namespace pinrise
