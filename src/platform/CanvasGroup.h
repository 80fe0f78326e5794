#pragma once
// Fades and locks a whole subtree of UI: its alpha multiplies every graphic below it; with
// `blocksRaycasts` off nothing below it takes touches; with `interactable` off its controls
// ignore presses.

#include "platform/Component.h"

namespace platform {

class CanvasGroup final : public Behaviour<CanvasGroup> {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace platform
