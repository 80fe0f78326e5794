#pragma once
// The right flipper's control: a finger on the right half of the screen, a key, or in desktop mode
// the right mouse button raises it; otherwise its motor turns it back down at a quarter of the
// speed. The first press in a level scene also ticks off the flipper tutorial.

#include <cstdint>

#include "platform/Component.h"
#include "platform/HingeJoint2D.h"
#include "platform/Object.h"

namespace pinrise {

class GameUIManager;

class GameManager;

class PinControlsRight : public platform::Behaviour<PinControlsRight> {
 public:
  // Desktop mode: the mouse holds the flipper too.
  bool pcControls = false;
  platform::Ref<GameManager> gameManager;
  platform::Ref<GameUIManager> gameUIManager;
  platform::Ref<platform::HingeJoint2D> pinHinge;
  // What holds the flipper this frame: touches on its half, plus one for a held key.
  int32_t touchingRightSide = 0;
  // The motor speed the scene set, read once: the speed at which the flipper rises.
  float startingMotorSpeed = 0;
  // Whether anything held the flipper last frame; a new press clacks.
  bool wasHeld = false;
  // Set by the player that plays by itself: holds the flipper like a finger would.
  bool heldByAutoPlayer = false;

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  void raise();
};

}  // namespace pinrise
