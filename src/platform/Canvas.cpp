/*
 * Pins a canvas's rectangle to the reference screen, adding a RectTransform if the object has
 * none.
 */
#include "platform/Canvas.h"

#include "platform/Screen.h"

namespace platform {

void Canvas::fit(RectTransform& rect) {
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = {Screen::referenceWidth, Screen::referenceHeight};
  // With a centre pivot, half the size puts the lower-left corner on the anchor.
  rect.anchoredPosition = {Screen::referenceWidth / 2, Screen::referenceHeight / 2};
  rect.setLocalScale({1, 1, 1});
  rect.setLocalEulerAngles({});
}

void Canvas::onCreate() {
  auto* rect = gameObject().getComponent<RectTransform>();
  if (!rect) rect = &gameObject().addComponent<RectTransform>();
  fit(*rect);
}

}  // namespace platform
