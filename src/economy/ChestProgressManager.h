#pragma once
// The chest progress bar of a level scene: every level exit is one segment toward the next chest,
// counted in the match record. The bar is the object tagged "ChestProgress"; its icon shows the
// grade of the chest being filled.

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/Transform.h"

namespace pinrise {

class ChestProgressManager : public platform::Behaviour<ChestProgressManager> {
 public:
  platform::Sprite bronzeChestSprite;
  platform::Sprite silverChestSprite;
  platform::Sprite goldenChestSprite;
  // The earned row of segment images and the row that marks the segment to be filled next.
  platform::Ref<platform::RectTransform> currentProgressTransform;
  platform::Ref<platform::RectTransform> nextProgressTransform;

  // One segment gained; every `maxCaseProgress` segments of the match record earn a chest.
  void AdvanceChestProgress();
  // Redraws the segments from the match record. The HUD and the controller call it on their first
  // frame, which may come before this component's own.
  void UpdateChestProgressUI();
  // Turns off the image of every child of `parent`.
  void DisableProgress(platform::RectTransform* parent);

 protected:
  void onStart() override;

 private:
  void UpdateChestIconUI();
  // Finds the bar and its rows, once; false while the scene has none.
  bool findBar();

  platform::Ref<platform::GameObject> bar_;
};

}  // namespace pinrise
