#pragma once
// Keeps the game in portrait: upright, or upside down when the device is held that way.

#include "platform/Component.h"

namespace pinrise {

class ScreenOrientationManager final : public platform::Behaviour<ScreenOrientationManager> {
 protected:
  void onStart() override;
  void onUpdate() override;
};

}  // namespace pinrise
