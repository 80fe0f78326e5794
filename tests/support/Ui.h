#pragma once
// Small builders for UI in tests: a canvas, rectangles, images and a tap helper that goes through
// the real input queue and hit test.

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace testing_support {

inline platform::GameObject& makeCanvas(platform::Engine& engine, const std::string& name = "Canvas", int order = 0) {
  auto& o = engine.createObject(name);
  o.addComponent<platform::RectTransform>();
  o.addComponent<platform::Canvas>().sortingOrder = order;
  return o;
}

inline platform::RectTransform& makeRect(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                                         platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size,
                                         platform::Vec2 pivot = {0.5f, 0.5f}) {
  auto& o = engine.createObject(name, &parent);
  auto& r = o.addComponent<platform::RectTransform>();
  r.anchorMin = r.anchorMax = anchor;
  r.pivot = pivot;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return r;
}

inline platform::Image& makeImage(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                                  platform::Vec2 centre, platform::Vec2 size) {
  auto& r = makeRect(engine, parent, name, {0, 0}, centre, size);
  return r.gameObject().addComponent<platform::Image>();
}

// Canvas point to screen pixels at the engine's current screen size.
inline platform::Vec2 pixels(platform::Engine& engine, platform::Vec2 canvas) {
  return engine.screen().canvasToScreen(canvas);
}

}  // namespace testing_support
