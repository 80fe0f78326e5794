#pragma once
// A coloured portal: whatever enters it comes out at its exit with its velocity unchanged, for
// 300 points. The exit's circle collider is switched off for half a second of game time, so a
// ball that comes out in another portal's area is not sent straight on.

#include <cstdint>

#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Task.h"

namespace pinrise {

class GameManager;

class Portal : public platform::Behaviour<Portal> {
 public:
  // Degrees per second; the portal spins on real time, so it keeps turning while paused.
  int32_t rotationSpeed = 0;
  platform::Ref<platform::GameObject> portalExitRef;
  platform::Ref<platform::CircleCollider2D> exitPortalCollider;
  platform::Ref<GameManager> gameManager;

 protected:
  void onStart() override;
  void onUpdate() override;
  void onTriggerEnter2D(platform::Collider2D& other) override;

 private:
  platform::Task tempoaryPortalOff(float time);
};

}  // namespace pinrise
