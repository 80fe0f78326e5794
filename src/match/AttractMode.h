#pragma once
// Attract mode's way through a match's end: on the object of the autoplayer, it answers every
// screen that waits for the player with the button a player would press (giving up at the game
// over, past the new highscore and the offer, through the chests) and plays again, so the game
// never stops playing. In the menu it starts a match. It stops for good once the autoplayer has
// handed the game back.

#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {
class GameObject;
}

namespace pinrise {

class AutoPlayer;

class AttractMode : public platform::Behaviour<AttractMode> {
 public:
  // Starts a match from the menu; the program knows at which level.
  std::function<void()> startMatch;
  // Real seconds between two presses, so that each screen is up before the next press.
  float pressPause = 1.0f;
  // And between two looks that found nothing to press: looking walks the scene.
  float lookPause = 0.25f;
  // Presses made so far, the match starts included.
  int presses = 0;

 protected:
  void onUpdate() override;

 private:
  // The button the screen on top waits for, if any.
  platform::GameObject* waitingButton() const;

  platform::Ref<AutoPlayer> player_;
  float wait_ = 0;
};

}  // namespace pinrise
