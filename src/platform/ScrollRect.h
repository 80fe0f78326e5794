#pragma once
// A scroll view: its `content` rectangle moves inside the `viewport` (its own rectangle when not
// set). Drag it, flick it (inertia), pull it past an edge (it gives elastically and springs back),
// or turn the mouse wheel. The vertical position is normalized: 1 shows the top of the content, 0
// the bottom. Runs on real time, so lists scroll while a match is paused.

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/PointerHandler.h"

namespace platform {

class GameObject;
class RectTransform;

class ScrollRect final : public Behaviour<ScrollRect>, public PointerHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool vertical = true;
  bool horizontal = false;
  bool inertia = true;
  // The share of speed kept after one second of free flight.
  float decelerationRate = 0.135f;
  // About how long the spring takes to pull an overstretched content back, in seconds.
  float elasticity = 0.1f;
  // Reference units per wheel notch.
  float scrollSensitivity = 90.0f;

  float verticalNormalizedPosition() const;
  // Moves the content at once and stops any flight.
  void setVerticalNormalizedPosition(float value);
  // Scrolls just far enough that `target`, somewhere in the content, lies within the view (its
  // top, if it is taller than the view), and stops any flight; false when `target` is not in
  // this list's content. A list that does not scroll vertically stays where it is.
  bool scrollToShow(const GameObject& target);
  Vec2 velocity() const { return velocity_; }
  void stopMovement() { velocity_ = {}; }

  bool takesDrag() const override { return true; }
  bool takesScroll() const override { return true; }
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;
  void onScroll(const PointerEvent& e) override;

 protected:
  void onLateUpdate() override;

 private:
  RectTransform* view() const;
  // How far (content y) the content may move: 0 shows its top, `range()` its bottom.
  float range() const;
  // The content's offset: how far it is scrolled down from showing its top.
  float offset() const;
  void setOffset(float y);
  // Past an edge, a drag moves the content less and less.
  float rubber(float overshoot, float viewSize) const;

  bool dragging_ = false;
  float dragStartOffset_ = 0;
  float dragStartPointer_ = 0;
  Vec2 velocity_{};
  float springVelocity_ = 0;
};

}  // namespace platform
