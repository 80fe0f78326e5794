#pragma once
// Small builders for UI in tests: a canvas, rectangles, images and a tap helper that goes through
// the real input queue and hit test.

#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/ScrollRect.h"
#include "platform/Transform.h"
#include "support/Harness.h"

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

// A finger on the object's centre for one frame and off in the next, as a player's tap, through
// the real hit test.
inline void tapObject(Harness& h, platform::GameObject& target) {
  ASSERT_TRUE(target.activeInHierarchy()) << target.path() << " is not shown";
  h.engine->ui().layout();
  const platform::Vec2 centre = platform::matrixOf(target).apply(platform::rectOf(target).center());
  h.engine->input().touchDown(0, h.engine->screen().canvasToScreen(centre));
  h.step();
  h.engine->input().touchUp(0);
  h.step();
}

// Scrolls `view` so that `target`, somewhere inside its content, is in view, as a player would.
inline void scrollIntoView(Harness& h, platform::ScrollRect& view, platform::GameObject& target) {
  h.engine->ui().layout();
  ASSERT_TRUE(view.scrollToShow(target)) << target.path() << " is not in the list";
  h.step();
}

}  // namespace testing_support
