#pragma once
// The root of a UI: a 1080 x 1920 reference rectangle laid over the game area (letterboxed to
// 9:16). Canvases draw over the world, in the order of `sortingOrder` (higher on top), and their
// objects in hierarchy order (later children on top).

#include "platform/Component.h"
#include "platform/Transform.h"

namespace platform {

class Canvas final : public Behaviour<Canvas> {
 public:
  int sortingOrder = 0;

  // Puts the object's rectangle over the whole reference canvas; the engine does it every frame.
  static void fit(RectTransform& rect);

 protected:
  void onCreate() override;
};

}  // namespace platform
