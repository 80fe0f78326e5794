#pragma once
// On the game-over screen's continue button: each time the screen opens, the price shows whether
// the wallet can pay it. A tap with too few gems still only clicks; the look tells the player so
// before they try.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "profile/Profile.h"

namespace pinrise {

class ContinuePriceLook : public platform::Behaviour<ContinuePriceLook> {
 public:
  int32_t price = 0;
  platform::Ref<platform::Text> priceLabel;
  platform::Ref<platform::Image> face;
  platform::Color affordable = platform::Color::hex(0xFFFFFF);
  platform::Color unaffordable = platform::Color::hex(0x8A8FA8);
  // The face is dimmed towards this when the price is out of reach.
  platform::Color dimmedFace{0.62f, 0.62f, 0.66f, 1};

  bool canPay() const { return profile::Profile(engine()).readClamped(profile::ranged::availableGems) >= price; }

 protected:
  void onEnable() override {
    const bool pays = canPay();
    if (priceLabel) priceLabel->color = pays ? affordable : unaffordable;
    if (face) face->color = pays ? platform::Color{1, 1, 1, 1} : dimmedFace;
  }
};

}  // namespace pinrise
