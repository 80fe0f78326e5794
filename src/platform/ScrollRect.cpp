#include "platform/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace platform {

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return RectTransform::of(gameObject());
}

float ScrollRect::range() const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return 0;
  return std::max(0.0f, c->size().y - v->size().y);
}

// The content's top edge against the viewport's top edge, both in the viewport's space.
float ScrollRect::offset() const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return 0;
  const Affine toView = matrixOf(v->gameObject()).inverse() * matrixOf(c->gameObject());
  const float contentTop = toView.apply({0, c->rect().yMax()}).y;
  return contentTop - v->rect().yMax();
}

void ScrollRect::setOffset(float y) {
  const float now = offset();
  if (RectTransform* c = content.get(); c && std::isfinite(y)) c->anchoredPosition.y += y - now;
}

float ScrollRect::verticalNormalizedPosition() const {
  const float r = range();
  if (r <= 0) return 1;  // nothing to scroll: the top is in view
  return 1 - std::clamp(offset(), 0.0f, r) / r;
}

void ScrollRect::setVerticalNormalizedPosition(float value) {
  if (!std::isfinite(value)) return;
  setOffset((1 - std::clamp(value, 0.0f, 1.0f)) * range());
  velocity_ = {};
  springVelocity_ = 0;
}

bool ScrollRect::scrollToShow(const GameObject& target) {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v || !c->gameObject().isAncestorOf(target)) return false;
  if (!vertical) return true;
  const Affine toView = matrixOf(v->gameObject()).inverse() * matrixOf(target);
  const Rect shape = rectOf(target);
  const float top = toView.apply({0, shape.yMax()}).y;
  const float bottom = toView.apply({0, shape.y}).y;
  const Rect seen = v->rect();
  float wanted = offset();
  if (top > seen.yMax() || top - bottom > seen.h) wanted -= top - seen.yMax();
  else if (bottom < seen.y) wanted += seen.y - bottom;
  setOffset(std::clamp(wanted, 0.0f, range()));
  velocity_ = {};
  springVelocity_ = 0;
  return true;
}

float ScrollRect::rubber(float overshoot, float viewSize) const {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(overshoot) * 0.55f / viewSize + 1)) * viewSize * (overshoot < 0 ? -1.0f : 1.0f);
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
  dragging_ = true;
  velocity_ = {};
  springVelocity_ = 0;
  // Unstretch the current offset so a drag that starts while springing back does not jump.
  dragStartOffset_ = std::clamp(offset(), 0.0f, range());
  // From where the finger went down: the list keeps up with it once the drag is recognised.
  dragStartPointer_ = e.pressPosition.y;
}

void ScrollRect::onDrag(const PointerEvent& e) {
  if (!vertical || !dragging_) return;
  // Moving the finger up (y up) scrolls the content up, that is further down the list.
  float want = dragStartOffset_ + (e.position.y - dragStartPointer_);
  const float r = range();
  const float viewH = view() ? view()->size().y : 0;
  if (want < 0) want = rubber(want, viewH);
  else if (want > r) want = r + rubber(want - r, viewH);
  const float before = offset();
  setOffset(want);
  const float dt = std::max(engine().time().unscaledDeltaTime, 1.0f / 240);
  // Smoothed, so the flick speed is not one jittery frame's.
  velocity_.y = lerp(velocity_.y, (offset() - before) / dt, 0.5f);
}

void ScrollRect::onEndDrag(const PointerEvent&) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollRect::onScroll(const PointerEvent& e) {
  if (!vertical) return;
  const float r = range();
  // A notch up shows more of the top.
  setOffset(std::clamp(offset() - e.scrollDelta.y * scrollSensitivity, 0.0f, r));
  velocity_ = {};
}

void ScrollRect::onLateUpdate() {
  if (dragging_ || !content.get()) return;
  const float dt = engine().time().unscaledDeltaTime;
  if (dt <= 0) return;
  const float r = range();
  float o = offset();
  const float over = o < 0 ? o : (o > r ? o - r : 0);
  if (over != 0) {
    // A critically damped spring back to the edge.
    const float target = o - over;
    const float omega = 2.0f / std::max(elasticity, 0.01f);
    const float x = o - target;
    const float k = std::exp(-omega * dt);
    const float temp = (springVelocity_ + omega * x) * dt;
    springVelocity_ = (springVelocity_ - omega * temp) * k;
    float next = target + (x + temp) * k;
    if (std::abs(next - target) < 0.5f) {
      next = target;
      springVelocity_ = 0;
    }
    setOffset(next);
    velocity_ = {};
  } else if (inertia && velocity_.y != 0) {
    velocity_.y *= std::pow(decelerationRate, dt);
    if (std::abs(velocity_.y) < 1) velocity_.y = 0;
    setOffset(o + velocity_.y * dt);
  }
}

}  // namespace platform
