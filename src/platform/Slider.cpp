/*
 * Keeps a clamped value and derives the anchors of the fill and the handle from it. A press or
 * drag is mapped through the track's inverse matrix to a fraction of its width, then to a value
 * for `setValue`, which stores it, moves the parts and notifies. The anchors are worked out again
 * on every late update.
 */
#include "platform/Slider.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace platform {

float Slider::clampValue(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // A NaN would pass through std::clamp unchanged, so non-finite input, infinities included,
  // becomes the low bound.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero below. A reversed one works: min 10, max 0 and value 4
  // give -6 / -10 = 0.6.
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clampValue(v);
  updateVisuals();
}

void Slider::setValue(float v) {
  const float old = value_;
  setValueWithoutNotify(v);
  // Compared after clamping and rounding, so a drag within one whole step notifies nobody.
  if (value_ != old) onValueChanged.invoke(value_);
}

void Slider::updateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = {0, fill->anchorMin.y};
    fill->anchorMax = {t, fill->anchorMax.y};
    fill->sizeDelta.x = 0;
    fill->anchoredPosition.x = 0;
    fill->pivot.x = 0;
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin = {t, handle->anchorMin.y};
    handle->anchorMax = {t, handle->anchorMax.y};
    handle->anchoredPosition.x = 0;
  }
}

void Slider::onStart() {
  Selectable::onStart();
  value_ = clampValue(value_);
  updateVisuals();
}

void Slider::onLateUpdate() {
  Selectable::onLateUpdate();
  updateVisuals();  // content may have moved the parts
}

void Slider::valueFromPointer(Vec2 canvasPoint) {
  // The handle travels over the fill's parent (the fill area) when there is one.
  const GameObject* track = &gameObject();
  if (RectTransform* fill = fillRect.get(); fill && fill->gameObject().parent()) track = fill->gameObject().parent();
  const Vec2 local = matrixOf(*track).inverse().apply(canvasPoint);
  const Rect r = rectOf(*track);
  if (r.w <= 0) return;
  setValue(minValue + (maxValue - minValue) * std::clamp((local.x - r.x) / r.w, 0.0f, 1.0f));
}

void Slider::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  if (interactable) valueFromPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
  if (interactable) valueFromPointer(e.position);
}

}  // namespace platform
