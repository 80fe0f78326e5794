#pragma once
// A gem on the table. The ball pays for it; the pickup only stays until its collect animation
// has played, whose clip event "CollectGem" removes it.

#include <string_view>

#include "platform/AnimationEventReceiver.h"
#include "platform/Component.h"

namespace pinrise {

class GemPickup : public platform::Behaviour<GemPickup>, public platform::AnimationEventReceiver {
 public:
  // Destroys the pickup's object.
  void CollectGem();
  bool onAnimationEvent(std::string_view name) override;

 protected:
  void onTriggerEnter2D(platform::Collider2D& other) override;
};

}  // namespace pinrise
