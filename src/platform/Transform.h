#pragma once
// Where an object sits. `Transform` places world objects (sprites, the camera) in world units;
// `RectTransform` places UI rectangles inside their parent's rectangle by anchors and pivot, in
// reference-canvas units. Both use y up and angles counter-clockwise in degrees. An object without
// a transform sits exactly where its parent does.

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace platform {

class Transform : public Behaviour<Transform> {
 public:
  Transform() = default;
  Transform(const Transform&) = default;

  // The position in the parent's space. For a rectangle this is its pivot's place, derived from
  // the anchors and the anchored position; setting it moves the anchored position.
  virtual Vec3 localPosition() const { return position_; }
  virtual void setLocalPosition(Vec3 p) {
    position_ = p;
    ++version_;
  }
  // Euler angles in degrees; the 2D drawing turns about z, the facing axis.
  Vec3 localEulerAngles() const { return euler_; }
  void setLocalEulerAngles(Vec3 e) {
    euler_ = e;
    ++version_;
  }
  float rotation() const { return euler_.z; }
  void setRotation(float degrees) {
    euler_.z = degrees;
    ++version_;
  }
  Vec3 localScale() const { return scale_; }
  void setLocalScale(Vec3 s) {
    scale_ = s;
    ++version_;
  }
  // Counts the changes of position, rotation and scale, so that what follows a transform (the
  // physics) can tell it moved without working out matrices.
  uint64_t version() const { return version_; }
  // A control's pressed look: multiplies the scale, kept apart from it so that animations and
  // tweens that write the scale never mix with it.
  float pressScale = 1.0f;

  // Local space to parent space.
  virtual Affine localMatrix() const;
  // Local space to world space (or to canvas space, for anything under a canvas).
  Affine worldMatrix() const;
  Vec3 position() const;
  void setPosition(Vec3 world);

  // The transform on `object`, or nullptr.
  static Transform* of(const GameObject& object);
  bool isRect() const { return rect_; }
  // Parent space of `object`: the product of its ancestors' matrices.
  static Affine parentMatrix(const GameObject& object);

 protected:
  bool rect_ = false;
  uint64_t version_ = 0;

 private:
  Vec3 position_{};
  Vec3 euler_{};
  Vec3 scale_{1, 1, 1};
};

class RectTransform final : public Behaviour<RectTransform, Transform> {
 public:
  RectTransform() { rect_ = true; }
  RectTransform(const RectTransform&) = default;
  // The rectangle on `object`, or nullptr.
  static RectTransform* of(const GameObject& object) {
    Transform* t = Transform::of(object);
    return t && t->isRect() ? static_cast<RectTransform*>(t) : nullptr;
  }

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  void setAnchors(Vec2 both) { anchorMin = anchorMax = both; }
  // Stretches over the whole parent with the given insets (left, bottom, right, top).
  void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  Vec3 localPosition() const override;
  void setLocalPosition(Vec3 p) override;
  Affine localMatrix() const override;

  // This rectangle in its own space (the pivot at the origin).
  Rect rect() const;
  Vec2 size() const { return {rect().w, rect().h}; }
  // Keeps the anchors and gives the rectangle this size.
  void setSize(Vec2 size);
  void setWidth(float w) { setSize({w, size().y}); }
  void setHeight(float h) { setSize({size().x, h}); }
  // Places this rectangle at `r`, given in the parent rectangle's space; layout groups use it.
  // The anchors become the parent's top left corner, as a layout would drive them.
  void placeInParent(const Rect& r);

  // The rectangle this one is anchored in: the nearest ancestor rectangle's, or an empty one.
  Rect parentRect() const;

 private:
  Vec2 anchorPoint(const Rect& parent) const;
  float z_ = 0;
};

// `object`'s own space to world (or canvas) space, whether or not it has a transform.
Affine matrixOf(const GameObject& object);

// The rectangle of `object`'s own space: its RectTransform's, or, for an object without one, the
// rectangle it inherits from its ancestors.
Rect rectOf(const GameObject& object);

}  // namespace platform
