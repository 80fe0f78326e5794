#pragma once
// The ball's own contact rules: what each tagged table element gives through the match
// controller, the end of a bumper streak on any solid contact, the bounce sound, and the shadow
// that grows with speed.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"

namespace pinrise {

class GameManager;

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
  // Where the shadow lies from the ball as the scene placed it; kept in the table's frame while
  // the ball spins.
  platform::Vec3 shadowOffset_{};
  // The shadow's pictures and how dark each is at rest: a shadow spread wider grows fainter.
  std::vector<std::pair<platform::Ref<platform::SpriteRenderer>, float>> shadowShades_;
};

}  // namespace pinrise
