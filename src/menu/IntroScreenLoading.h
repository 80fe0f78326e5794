#pragma once
// The start-up screen: loads the menu scene in the background and shows how far it has got as a
// bar and a percentage.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace pinrise {

class IntroScreenLoading : public platform::Behaviour<IntroScreenLoading> {
 public:
  platform::Ref<platform::Slider> progressBar;  // 0 to 1
  platform::Ref<platform::Text> progressText;   // "N%"
  // The bar's right end piece, shown once the text reads "100%".
  platform::Ref<platform::GameObject> progressBarRightSide;

  // The text for a load progress (0.9 means loaded): the nearest whole percent, a half to even.
  static int percentFor(float loadProgress);

 protected:
  void onStart() override;

 private:
  platform::Task LoadMenu();
};

}  // namespace pinrise
