#pragma once
// What a visible component draws with. The renderer hands one to every Graphic and sprite
// renderer in drawing order; coordinates are the component's local space, mapped by `toSpace`
// into the space being drawn (the canvas or the world). Nothing here knows about pixels formats
// or the drawing library.

#include <string_view>

#include "platform/Fonts.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

namespace platform {

class DrawContext {
 public:
  virtual ~DrawContext() = default;

  // The part `uv` of the sprite (0..1, v up) into `local`; an empty sprite fills with `color`.
  virtual void drawSprite(const Sprite& sprite, const Affine& toSpace, const Rect& local, Color color,
                          Rect uv = {0, 0, 1, 1}, bool flipX = false, bool flipY = false) = 0;
  // One line of text whose box is `local` (top left to the line's width and height); the run is
  // stretched to exactly that box, so measured layout and drawing always agree.
  virtual void drawText(FontWeight weight, float size, std::string_view utf8, const Affine& toSpace,
                        const Rect& local, Color color) = 0;

  // Helpers over drawSprite.
  void fill(const Affine& toSpace, const Rect& local, Color color) { drawSprite(nullptr, toSpace, local, color); }
  // Nine-slice: corners keep their natural size times `borderScale`, edges and middle stretch.
  virtual void drawSliced(const Sprite& sprite, const Affine& toSpace, const Rect& local, Color color, float borderScale = 1);
  // The sprite with its texture shifted by `offset` (in texture widths and heights), wrapping.
  void drawWrapped(const Sprite& sprite, const Affine& toSpace, const Rect& local, Color color, Vec2 offset,
                   bool flipX = false, bool flipY = false);
};

// Anything the renderer draws: Graphics on canvases and sprite renderers in the world.
class Drawable {
 public:
  virtual ~Drawable() = default;
  // `alpha` is the product of the enclosing canvas groups' alphas.
  virtual void draw(DrawContext& context, float alpha) = 0;
};

}  // namespace platform
