#pragma once
// On the results panel: the first time the panel shows, the offer to double the match's takings
// comes up over it. Kept out of sight until then, so it never shows over the new-highscore screen.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace pinrise {

class ResultsOfferReveal : public platform::Behaviour<ResultsOfferReveal> {
 public:
  platform::Ref<platform::GameObject> offer;

 protected:
  void onEnable() override {
    if (revealed_ || !offer) return;
    revealed_ = true;
    offer->setActive(true);
  }

 private:
  bool revealed_ = false;
};

}  // namespace pinrise
