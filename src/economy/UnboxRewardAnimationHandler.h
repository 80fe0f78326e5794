#pragma once
// On an unbox screen's reward panel: the panel's reveal animation asks for the card sound here.

#include <string_view>

#include "platform/AnimationEventReceiver.h"
#include "platform/Component.h"

namespace pinrise {

class UnboxRewardAnimationHandler : public platform::Behaviour<UnboxRewardAnimationHandler>,
                                    public platform::AnimationEventReceiver {
 public:
  // The reveal's clip event of this name calls PlayUnboxSound.
  static constexpr std::string_view eventName = "PlayUnboxSound";

  void PlayUnboxSound();
  bool onAnimationEvent(std::string_view name) override;
};

}  // namespace pinrise
