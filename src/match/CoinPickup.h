#pragma once
// A coin on the table. The ball pays for it; the pickup only stays until its collect animation
// has played, whose clip event "CollectCoin" removes it.

#include <string_view>

#include "platform/AnimationEventReceiver.h"
#include "platform/Component.h"

namespace pinrise {

class CoinPickup : public platform::Behaviour<CoinPickup>, public platform::AnimationEventReceiver {
 public:
  // Destroys the pickup's object.
  void CollectCoin();
  bool onAnimationEvent(std::string_view name) override;

 protected:
  void onTriggerEnter2D(platform::Collider2D& other) override;
};

}  // namespace pinrise
