#pragma once
// Starts a match from the menu at the furthest level the player has reached.

#include <string_view>

#include "platform/AnimationEventReceiver.h"
#include "platform/Component.h"

namespace pinrise {

class MenuPinBall : public platform::Behaviour<MenuPinBall>, public platform::AnimationEventReceiver {
 public:
  // Sets the match record's first level and loads its scene. Past the last table the match
  // starts on a random one and counts on from there.
  void startGame();
  // The menu's start animation ends with "startGame".
  bool onAnimationEvent(std::string_view name) override;

 protected:
  // The level the play button starts is made ready while the menu shows.
  void onStart() override;
};

}  // namespace pinrise
