/*
 * Lets pickups react to the ball alone and only once, by its tag and by disabling their triggers.
 */
#include "match/PickupArea.h"

#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"

namespace pinrise {

bool closeOnBallEntry(platform::GameObject& pickup, platform::Collider2D& other) {
  if (!other.gameObject().compareTag("Ball")) return false;
  // Colliders that are not triggers stay enabled, so a solid part keeps its collisions.
  for (platform::Collider2D* area : pickup.getComponents<platform::Collider2D>())
    if (area->isTrigger) area->setEnabled(false);
  return true;
}

bool hasCollectAnimation(const platform::GameObject& pickup) {
  return pickup.getComponent<platform::Animator>() != nullptr;
}

}  // namespace pinrise
