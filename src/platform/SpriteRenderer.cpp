/*
 * Works out the sprite's rectangle, centred on the object's origin, and hands it with the object's
 * matrix to the draw context.
 */
#include "platform/SpriteRenderer.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace platform {

Rect SpriteRenderer::localBounds() const {
  Vec2 s = size;
  // One non-positive side is enough to drop both: 64 pixels at 10 per unit then give 6.4 units.
  if (s.x <= 0 || s.y <= 0) {
    if (!sprite) return {};
    s = {sprite->width / sprite->pixelsPerUnit, sprite->height / sprite->pixelsPerUnit};
  }
  return {-s.x / 2, -s.y / 2, s.x, s.y};
}

void SpriteRenderer::draw(DrawContext& context, float alpha) {
  Color c = color;
  c.a *= alpha;
  if (c.a <= 0 || !sprite) return;
  const Affine m = matrixOf(gameObject());
  if (material_.mainTextureOffset == Vec2{})
    context.drawSprite(sprite, m, localBounds(), c, {0, 0, 1, 1}, flipX, flipY);
  else
    context.drawWrapped(sprite, m, localBounds(), c, material_.mainTextureOffset, flipX, flipY);
}

}  // namespace platform
