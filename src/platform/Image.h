#pragma once
// A picture in a UI rectangle: stretched to it, fitted with its aspect kept, or nine-sliced.
// Without a sprite it is a plain rectangle of its colour.

#include "platform/Graphic.h"
#include "platform/Sprite.h"

namespace platform {

class Image final : public Behaviour<Image, Graphic> {
 public:
  enum class Type { Simple, Sliced };

  Sprite sprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  // Sliced images: how big the corners are drawn, relative to the picture's natural size.
  float borderScale = 1.0f;
  // Touches on pixels with less alpha than this miss; 0 tests the rectangle only.
  float alphaHitTestMinimumThreshold = 0.0f;
  bool flipX = false, flipY = false;

  // Sets the rectangle to the picture's natural size.
  void setNativeSize();
  void draw(DrawContext& context, float alpha) override;
  bool hitTest(Vec2 local) const override;

 private:
  Rect drawnRect() const;
};

}  // namespace platform
