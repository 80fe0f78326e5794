#pragma once
// Scrolls the texture of the sprite renderer on its object sideways, `scrollX` texture widths per
// second of real time, so it keeps moving while the match is paused.

#include "platform/Component.h"

namespace platform {
struct Material;
}

namespace pinrise {

class TextureScroll final : public platform::Behaviour<TextureScroll> {
 public:
  float scrollX = 0.5f;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  platform::Material* material_ = nullptr;
};

}  // namespace pinrise
