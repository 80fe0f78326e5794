#pragma once
// The player that plays by itself. Each frame it looks at the ball (tag "Ball") and the flippers
// (tag "Pin") and holds a flipper through its control's `heldByAutoPlayer`, the same path a finger
// takes, so the game plays exactly as for a person: it strikes when the ball comes within reach,
// choosing the moment that sends the ball closest to an exit (tag "WinZone", else up the table),
// lets go once the ball has left, and cradles a ball that comes to rest on a raised flipper
// before dropping it to shoot again. On a first match it presses both flippers, as the lesson asks.
//
// It finds what it needs again whenever a scene is loaded, so it may live on an object that
// survives scene loads. Any touch, click or key hands the game back: it lets go and stays off,
// unless it was told not to yield (a script plays with it and taps its own buttons meanwhile).

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace platform {
class CircleCollider2D;
class HingeJoint2D;
class Rigidbody2D;
}  // namespace platform

namespace pinrise {

class GameManager;
class PinControlsLeft;
class PinControlsRight;
struct FlipperShape;

class AutoPlayer : public platform::Behaviour<AutoPlayer> {
 public:
  // Set by the first touch, click or key; from then on the autoplayer holds nothing.
  bool handedBack() const { return handedBack_; }
  // False: input is not taken as the player taking over, and only removing the autoplayer stops it.
  bool yieldsToInput = true;
  // Presses that struck the ball, over the autoplayer's life.
  int64_t strikes() const { return strikes_; }

 protected:
  void onLateUpdate() override;
  void onDisable() override;

 private:
  enum class Mode { Idle, Striking, Cradling, Dropping };

  struct Flipper {
    platform::Ref<platform::GameObject> object;
    platform::Ref<platform::HingeJoint2D> hinge;
    platform::Ref<platform::Rigidbody2D> body;
    platform::Ref<PinControlsLeft> left;
    platform::Ref<PinControlsRight> right;
    float length = 0, tipRadius = 0, travel = 0, turnSense = 1;
    Mode mode = Mode::Idle;
    float modeTime = 0;
  };

  bool findTable();
  bool playerTookOver() const;
  void letGo();
  void hold(Flipper& f, bool held);
  bool shape(const Flipper& f, FlipperShape& out) const;
  void play(float dt);

  platform::Ref<platform::GameObject> ball_;
  platform::Ref<platform::Rigidbody2D> ballBody_;
  platform::Ref<platform::CircleCollider2D> ballCollider_;
  platform::Ref<GameManager> gameManager_;
  std::vector<Flipper> flippers_;
  std::vector<platform::Ref<platform::GameObject>> exits_;
  float lessonTime_ = 0;
  bool handedBack_ = false;
  int64_t strikes_ = 0;
};

}  // namespace pinrise
