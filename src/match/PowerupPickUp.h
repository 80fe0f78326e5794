#pragma once
// A power-up on the table (extra life, double coins, triple score). The ball pays for it; the
// pickup only stays until its collect animation has played, whose clip event "CollectPowerUp"
// removes it.

#include <string_view>

#include "platform/AnimationEventReceiver.h"
#include "platform/Component.h"

namespace pinrise {

class PowerupPickUp : public platform::Behaviour<PowerupPickUp>, public platform::AnimationEventReceiver {
 public:
  // Destroys the pickup's object.
  void CollectPowerUp();
  bool onAnimationEvent(std::string_view name) override;

 protected:
  void onTriggerEnter2D(platform::Collider2D& other) override;
};

}  // namespace pinrise
