/*
 * Removes the pickup through CollectPowerUp, either from the clip's event or straight from the
 * ball's entry.
 */
#include "match/PowerupPickUp.h"

#include "match/PickupArea.h"
#include "platform/GameObject.h"

namespace pinrise {

void PowerupPickUp::CollectPowerUp() { gameObject().destroy(); }

bool PowerupPickUp::onAnimationEvent(std::string_view name) {
  if (name != "CollectPowerUp") return false;
  CollectPowerUp();
  return true;
}

void PowerupPickUp::onTriggerEnter2D(platform::Collider2D& other) {
  // The trigger is closed first, even when an animation then delays the removal.
  if (closeOnBallEntry(gameObject(), other) && !hasCollectAnimation(gameObject())) CollectPowerUp();
}

}  // namespace pinrise
