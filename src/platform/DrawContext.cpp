/*
 * Cuts a rectangle into pieces, pairs each with the part of the texture it shows, and hands them
 * one by one to the virtual drawSprite. Nine-slice drawing yields up to nine pieces and wrapped
 * drawing up to four. Nothing is kept between calls.
 */
#include "platform/DrawContext.h"

#include <cmath>

namespace platform {

void DrawContext::drawSliced(const Sprite& sprite, const Affine& toSpace, const Rect& local, Color color,
                             float borderScale) {
  // The null test comes first because the borders are read through the sprite. The border order is
  // left, bottom, right, top.
  if (!sprite || (sprite->border[0] + sprite->border[1] + sprite->border[2] + sprite->border[3]) <= 0) {
    drawSprite(sprite, toSpace, local, color);
    return;
  }
  const float W = float(sprite->width), H = float(sprite->height);
  float l = sprite->border[0] * borderScale, b = sprite->border[1] * borderScale;
  float r = sprite->border[2] * borderScale, t = sprite->border[3] * borderScale;
  // A rectangle smaller than its borders shrinks the borders alike.
  if (l + r > local.w && l + r > 0) {
    // Borders of 20 and 20 in a width of 30 give k = 0.75, so 15 each and no middle.
    const float k = local.w / (l + r);
    l *= k;
    r *= k;
  }
  if (b + t > local.h && b + t > 0) {
    const float k = local.h / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {local.x, local.x + l, local.xMax() - r, local.xMax()};
  const float ys[4] = {local.y, local.y + b, local.yMax() - t, local.yMax()};
  // Texture cuts use the unscaled borders, whatever happened to l and r: a border of 16 in a
  // 64-wide sprite cuts at 0.25.
  const float us[4] = {0, sprite->border[0] / W, 1 - sprite->border[2] / W, 1};
  const float vs[4] = {0, sprite->border[1] / H, 1 - sprite->border[3] / H, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // Drops the empty strips that a missing border or a shrunken middle leaves.
      if (part.w <= 0.01f || part.h <= 0.01f) continue;
      drawSprite(sprite, toSpace, part, color, Rect{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
    }
}

void DrawContext::drawWrapped(const Sprite& sprite, const Affine& toSpace, const Rect& local, Color color,
                              Vec2 offset, bool flipX, bool flipY) {
  // Taking the floor keeps the fraction in 0..1 for negative offsets too: -0.25 becomes 0.75.
  const float ou = offset.x - std::floor(offset.x), ov = offset.y - std::floor(offset.y);
  // The texture moves by the offset: the visible strip starts at u = ou and wraps to 0.
  const float splitX = local.x + local.w * (1 - ou), splitY = local.y + local.h * (1 - ov);
  const Rect xsLocal[2] = {{local.x, 0, splitX - local.x, 0}, {splitX, 0, local.xMax() - splitX, 0}};
  // With ou = 0.25 and a width of 100, the first 75 units show u from 0.25 to 1 and the last 25
  // show 0 to 0.25.
  const float xsU[2][2] = {{ou, 1}, {0, ou}};
  const Rect ysLocal[2] = {{0, local.y, 0, splitY - local.y}, {0, splitY, 0, local.yMax() - splitY}};
  const float ysV[2][2] = {{ov, 1}, {0, ov}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const Rect part{xsLocal[i].x, ysLocal[j].y, xsLocal[i].w, ysLocal[j].h};
      if (part.w <= 0.01f || part.h <= 0.01f) continue;
      drawSprite(sprite, toSpace, part, color,
                 Rect{xsU[i][0], ysV[j][0], xsU[i][1] - xsU[i][0], ysV[j][1] - ysV[j][0]}, flipX, flipY);
    }
}

}  // namespace platform
