#pragma once
// Puts the game in full screen at the screen's current size, once, on its first frame.

#include "platform/Component.h"

namespace pinrise {

class CameraFix final : public platform::Behaviour<CameraFix> {
 protected:
  void onStart() override;
};

}  // namespace pinrise
