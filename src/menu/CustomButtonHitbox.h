#pragma once
// Makes the button on its object react only where its image is not (nearly) transparent.

#include "platform/Component.h"

namespace pinrise {

class CustomButtonHitbox final : public platform::Behaviour<CustomButtonHitbox> {
 public:
  static constexpr float minimumAlpha = 0.1f;

 protected:
  void onStart() override;
};

}  // namespace pinrise
