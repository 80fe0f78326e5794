/*
 * Reads a graphic's rectangle from its object and multiplies `color`, `tint` and the caller's
 * alpha into the colour to draw.
 */
#include "platform/Graphic.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const { return RectTransform::of(gameObject()); }

bool Graphic::hitTest(Vec2 local) const { return rectOf(gameObject()).contains(local); }

Color Graphic::drawColor(float alpha) const {
  Color c = color * tint;
  c.a *= alpha;
  return c;
}

}  // namespace platform
