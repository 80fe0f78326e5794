#pragma once
// The orthographic camera that draws the world into the game area. `orthographicSize` is half the
// height it sees, in world units (96 shows a 108 x 192 table in the 9:16 area). A CameraShake on
// the same object moves and turns the view.

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class Engine;

class Camera final : public Behaviour<Camera> {
 public:
  float orthographicSize = 96.0f;
  Color backgroundColor = Color::rgb(14, 16, 38);

  // The camera tagged "MainCamera", else the first active camera; null if there is none.
  static Camera* main(Engine& engine);

  // World space to screen pixels (y up), shake included.
  Affine worldToScreen() const;
  Vec3 screenToWorldPoint(Vec2 pixels) const;
  Vec2 worldToScreenPoint(Vec3 world) const;
};

}  // namespace platform
