#pragma once
// What a UI control answers to. The event system sends pointer events (a finger or the left mouse
// button) to the nearest object, from the graphic that was hit upwards, whose components handle
// that kind of event.

#include "platform/Math.h"

namespace platform {

class GameObject;

struct PointerEvent {
  int pointerId = 0;       // finger id, or EventSystem::mousePointerId
  Vec2 position;           // reference-canvas units
  Vec2 delta;              // since the last event of this pointer
  Vec2 pressPosition;
  Vec2 scrollDelta;        // mouse wheel notches, y up
  GameObject* hit = nullptr;  // the graphic under the pointer
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // Which events this handler takes; the event system looks for the nearest taker of each.
  virtual bool takesPress() const { return false; }
  virtual bool takesDrag() const { return false; }
  virtual bool takesScroll() const { return false; }

  virtual void onPointerDown(const PointerEvent&) {}
  // `inside` tells whether the pointer is over the pressed control now (for the pressed look).
  virtual void onPointerInside(const PointerEvent&, bool /*inside*/) {}
  virtual void onPointerUp(const PointerEvent&) {}
  // Released over the same control it was pressed on, with no drag taken by another.
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onBeginDrag(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onEndDrag(const PointerEvent&) {}
  virtual void onScroll(const PointerEvent&) {}
};

// Something with a size of its own that layouts and fitters ask for: text, layout groups.
class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  virtual Vec2 preferredSize() = 0;
};

}  // namespace platform
