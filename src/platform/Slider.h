#pragma once
// A horizontal slider: a value between `minValue` and `maxValue`, set by pressing or dragging
// along the slider's rectangle. The fill rectangle stretches from the left to the value and the
// handle sits at it.

#include "platform/Object.h"
#include "platform/Selectable.h"
#include "platform/UiEvent.h"

namespace platform {

class RectTransform;

class Slider final : public Behaviour<Slider, Selectable> {
 public:
  Slider() { pressedScale = 1.0f; }
  Slider(const Slider&) = default;

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamps (and rounds for whole numbers); handlers run only when the value changes.
  void setValue(float v);
  // Sets the value without running the handlers (loading a saved setting).
  void setValueWithoutNotify(float v);
  float normalizedValue() const;

  bool takesDrag() const override { return interactable; }
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;

 protected:
  void onStart() override;
  void onLateUpdate() override;

 private:
  float clampValue(float v) const;
  void valueFromPointer(Vec2 canvasPoint);
  void updateVisuals();
  float value_ = 0;
};

}  // namespace platform
