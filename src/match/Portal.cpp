/*
 * Moves whatever enters the trigger to the exit object's origin, after paying the points and
 * starting the task that closes the exit's collider for a while. The collider is looked up once in
 * onStart, and a portal without an exit still pays and sounds but moves nothing.
 */
#include "match/Portal.h"

#include "match/GameManager.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/Transform.h"
#include "shared/AudioManager.h"
#include "shared/GameNames.h"

namespace pinrise {

void Portal::onStart() {
  if (platform::GameObject* manager = engine().findWithTag("GameManager"))
    gameManager = manager->getComponent<GameManager>();
  if (portalExitRef) exitPortalCollider = portalExitRef->getComponent<platform::CircleCollider2D>();
}

void Portal::onUpdate() {
  // At 90 degrees per second, a frame of 0.02 s turns it by 1.8 degrees.
  if (auto* t = platform::Transform::of(gameObject()))
    t->setRotation(t->rotation() + static_cast<float>(rotationSpeed) * engine().time().unscaledDeltaTime);
}

void Portal::onTriggerEnter2D(platform::Collider2D& other) {
  if (gameManager) gameManager->modifyCurrency(names::score, 300, false);
  playSound(names::sound::teleport);
  startTask(tempoaryPortalOff(0.5f));
  if (!portalExitRef) return;
  const platform::Vec2 exit = platform::matrixOf(*portalExitRef).apply({0, 0});
  platform::GameObject& traveller = other.gameObject();
  platform::Rigidbody2D* body = other.attachedRigidbody();
  if (!body) body = traveller.getComponent<platform::Rigidbody2D>();
  if (body) {
    // Only the position is written, so the body keeps its velocity.
    body->setPosition(exit);
  } else if (auto* t = platform::Transform::of(traveller)) {
    // An object without a body moves by its transform and keeps its own depth.
    const platform::Vec3 at = t->position();
    t->setPosition({exit.x, exit.y, at.z});
  }
}

platform::Task Portal::tempoaryPortalOff(float time) {
  if (exitPortalCollider) exitPortalCollider->setEnabled(false);
  co_await platform::waitSeconds(time);
  // Tested again, as the exit may have been destroyed during the wait.
  if (exitPortalCollider) exitPortalCollider->setEnabled(true);
}

}  // namespace pinrise
