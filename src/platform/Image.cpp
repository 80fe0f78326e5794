/*
 * Draws a picture and tests touches against the same fitted rectangle from drawnRect(), so the
 * empty bands left by a kept aspect don't take hits.
 */
#include "platform/Image.h"

#include "platform/Transform.h"

namespace platform {

void Image::setNativeSize() {
  if (auto* r = rectTransform(); r && sprite) r->setSize({float(sprite->width), float(sprite->height)});
}

// The fitted picture is centred: a square sprite in a 200 by 100 rectangle has aspect 1 against 2,
// so it is drawn 100 wide with 50 free on each side.
Rect Image::drawnRect() const {
  const Rect r = rectOf(gameObject());
  if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0) return r;
  const float aspect = float(sprite->width) / float(sprite->height);
  if (r.w / std::max(r.h, 1e-6f) > aspect) {
    const float w = r.h * aspect;
    return {r.x + (r.w - w) / 2, r.y, w, r.h};
  }
  const float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

void Image::draw(DrawContext& context, float alpha) {
  const Color c = drawColor(alpha);
  if (c.a <= 0) return;
  const Affine m = matrixOf(gameObject());
  if (type == Type::Sliced && sprite)
    context.drawSliced(sprite, m, drawnRect(), c, borderScale);
  else
    context.drawSprite(sprite, m, drawnRect(), c, {0, 0, 1, 1}, flipX, flipY);
}

bool Image::hitTest(Vec2 local) const {
  const Rect r = drawnRect();
  if (!r.contains(local)) return false;
  if (alphaHitTestMinimumThreshold <= 0 || !sprite) return true;
  float u = (local.x - r.x) / std::max(r.w, 1e-6f), v = (local.y - r.y) / std::max(r.h, 1e-6f);
  // Mirrored like the drawing, so the alpha tested belongs to the pixel seen under the touch.
  if (flipX) u = 1 - u;
  if (flipY) v = 1 - v;
  return sprite->alphaAt(u, v) >= alphaHitTestMinimumThreshold;
}

}  // namespace platform
