#pragma once
// A visible UI element inside a rectangle: images and text. A graphic with `raycastTarget` takes
// part in the hit test: touches on it count as being over the UI, and they reach the controls on
// its object and its ancestors.

#include "platform/Component.h"
#include "platform/DrawContext.h"
#include "platform/Math.h"

namespace platform {

class RectTransform;

class Graphic : public Component, public Drawable {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
  // A control's state tint (pressed, disabled), on top of `color`.
  Color tint{1, 1, 1, 1};

  RectTransform* rectTransform() const;
  // Whether a point in this graphic's own space hits it; rectangles by default, images also test
  // their picture's alpha.
  virtual bool hitTest(Vec2 local) const;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  Color drawColor(float alpha) const;
};

}  // namespace platform
