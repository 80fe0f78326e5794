/*
 * Removes the gem at once when closeOnBallEntry accepts the entry and no collect animation exists;
 * otherwise the animation's event removes it.
 */
#include "match/GemPickup.h"

#include "match/PickupArea.h"
#include "platform/GameObject.h"

namespace pinrise {

void GemPickup::CollectGem() { gameObject().destroy(); }

bool GemPickup::onAnimationEvent(std::string_view name) {
  if (name != "CollectGem") return false;
  CollectGem();
  return true;
}

void GemPickup::onTriggerEnter2D(platform::Collider2D& other) {
  if (closeOnBallEntry(gameObject(), other) && !hasCollectAnimation(gameObject())) CollectGem();
}

}  // namespace pinrise
