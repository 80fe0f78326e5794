#pragma once
// The ball's own contact rules: what each tagged table element gives through the match
// controller, the end of a bumper streak on any solid contact, the bounce sound, and the shadow
// that grows with speed.

#include <cstdint>

#include "match/GameManager.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace pinrise {

class Ball : public platform::Behaviour<Ball> {
 public:
  platform::Ref<GameManager> gameManager;
  // Child 0: a sprite drawn under the ball.
  platform::Ref<platform::GameObject> ballShadow;

 protected:
  void onStart() override;
  void onUpdate() override;
  void onCollisionEnter2D(const platform::Collision2D& collision) override;
  void onTriggerEnter2D(platform::Collider2D& other) override;

 private:
  void collectPowerUp(platform::GameObject& pickup, int32_t points);
};

}  // namespace pinrise
