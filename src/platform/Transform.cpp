/*
 * Works out positions and rectangles on demand by walking up the parent chain; only the transform
 * lookup is cached. World matrices are products of local ones, and a UI rectangle derives its size
 * and pivot place from its parent's rectangle, recursively. Setters solve the same relations
 * backwards, so their result depends on the ancestors' state at the time of the call.
 */
#include "platform/Transform.h"

namespace platform {

Affine Transform::localMatrix() const {
  const Vec3 p = localPosition();
  return Affine::trs(p.xy(), euler_.z, scale_.xy() * pressScale);
}

Transform* Transform::of(const GameObject& object) {
  // A null result is remembered too, so an object without a transform is not searched again while
  // the flag stands.
  if (!object.transformKnown_) {
    object.transform_ = object.getComponent<Transform>();
    object.transformKnown_ = true;
  }
  auto* t = static_cast<Transform*>(object.transform_);
  return t && !t->destroyPending() ? t : nullptr;
}

Affine Transform::parentMatrix(const GameObject& object) {
  Affine m;
  // Starts at the parent, leaving out the object's own matrix; each ancestor multiplies from the
  // left, so a point passes through the nearest one first.
  for (GameObject* p = object.parent(); p; p = p->parent())
    if (Transform* t = of(*p)) m = t->localMatrix() * m;
  return m;
}

Affine Transform::worldMatrix() const { return parentMatrix(gameObject()) * localMatrix(); }

Vec3 Transform::position() const {
  const Vec2 p = worldMatrix().apply({0, 0});
  return {p.x, p.y, localPosition().z};
}

void Transform::setPosition(Vec3 world) {
  const Vec2 local = parentMatrix(gameObject()).inverse().apply(world.xy());
  setLocalPosition({local.x, local.y, world.z});
}

Affine matrixOf(const GameObject& object) {
  const Affine parent = Transform::parentMatrix(object);
  const Transform* t = Transform::of(object);
  return t ? parent * t->localMatrix() : parent;
}

// --- rectangles -------------------------------------------------------------------------------

Rect rectOf(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* r = RectTransform::of(*o)) return r->rect();
  return {};
}

Rect RectTransform::parentRect() const {
  GameObject* p = gameObject().parent();
  return p ? rectOf(*p) : Rect{};
}

Vec2 RectTransform::anchorPoint(const Rect& parent) const {
  const Vec2 lo{parent.x + parent.w * anchorMin.x, parent.y + parent.h * anchorMin.y};
  const Vec2 hi{parent.x + parent.w * anchorMax.x, parent.y + parent.h * anchorMax.y};
  return {lerp(lo.x, hi.x, pivot.x), lerp(lo.y, hi.y, pivot.y)};
}

Rect RectTransform::rect() const {
  const Rect parent = parentRect();
  // With a parent 200 wide, anchors 0.25 to 0.75 and a sizeDelta of 20, the width is 200 * 0.5 +
  // 20 = 120.
  const float w = parent.w * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  const float h = parent.h * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return {-w * pivot.x, -h * pivot.y, w, h};
}

Vec3 RectTransform::localPosition() const {
  const Vec2 p = anchorPoint(parentRect()) + anchoredPosition;
  return {p.x, p.y, z_};
}

void RectTransform::setLocalPosition(Vec3 p) {
  ++version_;
  anchoredPosition = p.xy() - anchorPoint(parentRect());
  z_ = p.z;
}

Affine RectTransform::localMatrix() const {
  const Vec3 p = localPosition();
  return Affine::trs(p.xy(), localEulerAngles().z, localScale().xy() * pressScale);
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // Insets 10 left and 30 right at pivot 0.5 give a sizeDelta of -40 and an offset of 5 - 15 =
  // -10.
  sizeDelta = {-(left + right), -(bottom + top)};
  // The pivot's place inside the inset box: offsets weighted by the pivot.
  anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

void RectTransform::setSize(Vec2 size) {
  const Rect parent = parentRect();
  sizeDelta = {size.x - parent.w * (anchorMax.x - anchorMin.x), size.y - parent.h * (anchorMax.y - anchorMin.y)};
}

void RectTransform::placeInParent(const Rect& r) {
  const Rect parent = parentRect();
  // With both anchors on one point the parent's size drops out of `rect()`, so sizeDelta is the
  // size itself; y runs up, hence yMax for the top.
  anchorMin = anchorMax = {0, 1};
  sizeDelta = {r.w, r.h};
  anchoredPosition = {r.x + r.w * pivot.x - parent.x, r.y + r.h * pivot.y - parent.yMax()};
}

}  // namespace platform
