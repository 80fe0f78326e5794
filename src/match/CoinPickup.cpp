/*
 * Removes a collected coin on its clip event or, where the object has no collect animation,
 * directly when the ball's entry closes the pickup.
 */
#include "match/CoinPickup.h"

#include "match/PickupArea.h"
#include "platform/GameObject.h"

namespace pinrise {

void CoinPickup::CollectCoin() { gameObject().destroy(); }

bool CoinPickup::onAnimationEvent(std::string_view name) {
  if (name != "CollectCoin") return false;
  CollectCoin();
  return true;
}

void CoinPickup::onTriggerEnter2D(platform::Collider2D& other) {
  if (closeOnBallEntry(gameObject(), other) && !hasCollectAnimation(gameObject())) CollectCoin();
}

}  // namespace pinrise
