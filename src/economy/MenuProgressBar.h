#pragma once
// The menu's chest progress bar: the level scenes' bar as the last match left it, drawn once from
// the stored progress and chest turn. It sits on the bar object itself, whose child 0 is the bar
// background (earned row, next row) and child 1 the chest icon.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/Transform.h"

namespace pinrise {

class MenuProgressBar : public platform::Behaviour<MenuProgressBar> {
 public:
  platform::Sprite bronzeChestSprite;
  platform::Sprite silverChestSprite;
  platform::Sprite goldenChestSprite;
  platform::Ref<platform::RectTransform> currentProgressTransform;
  platform::Ref<platform::RectTransform> nextProgressTransform;
  // The stored chest turn and progress, as read at start.
  int32_t chestProgressOffset = 0;
  int32_t chestProgress = 0;

  void UpdateChestProgressUI();
  // Turns off the image of every child of `parent`.
  void DisableProgress(platform::RectTransform* parent);

 protected:
  void onStart() override;

 private:
  void UpdateChestIconUI();
};

}  // namespace pinrise
