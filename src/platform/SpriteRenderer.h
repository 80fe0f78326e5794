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

  Material& material() { return material_; }
  const Material& material() const { return material_; }

  // The drawn rectangle in the object's own space.
  Rect localBounds() const;
  void draw(DrawContext& context, float alpha) override;

 private:
  Material material_;
};

}  // namespace platform
