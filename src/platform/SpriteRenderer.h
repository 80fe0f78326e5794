#pragma once
// A picture in the world, centred on its object's transform and drawn at its natural size
// (`SpriteData::pixelsPerUnit` pixels per world unit) times the transform's scale. Renderers draw
// in order of `sortingOrder`, then in hierarchy order.

#include "platform/Component.h"
#include "platform/DrawContext.h"
#include "platform/Sprite.h"

namespace platform {

// The renderer's own material: a texture offset that wraps (scrolling backgrounds).
struct Material {
  Vec2 mainTextureOffset{};
};

class SpriteRenderer final : public Behaviour<SpriteRenderer>, public Drawable {
 public:
  Sprite sprite;
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;
  bool flipX = false, flipY = false;
  // Draw size in world units; {0, 0} means the sprite's natural size.
  Vec2 size{};
  // Part of a still backdrop (a table's background and wall art): drawn first, below everything,
  // and moved only by the camera. The renderer flattens the backdrop into one picture, so that a
  // frame in which the camera moves (a shake) copies it once instead of layer by layer.
  bool backdrop = false;

  Material& material() { return material_; }
  const Material& material() const { return material_; }

  // The drawn rectangle in the object's own space.
  Rect localBounds() const;
  void draw(DrawContext& context, float alpha) override;

 private:
  Material material_;
};

}  // namespace platform
