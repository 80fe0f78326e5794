#pragma once
// Implemented by components that take clip events. An animator calls every receiver on its own
// object when playback passes an event.
//
//   class Screen : public Behaviour<Screen>, public AnimationEventReceiver {
//     bool onAnimationEvent(std::string_view name) override {
//       if (name != "onClosed") return false;
//       gameObject().setActive(false);
//       return true;
//     }
//   };

#include <string_view>

namespace platform {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  // Returns whether this receiver knows the event; when none does, the animator logs it.
  virtual bool onAnimationEvent(std::string_view name) = 0;
};

}  // namespace platform
