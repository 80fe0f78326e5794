/*
 * Finds the camera to draw with and maps between world units and screen pixels. Both point
 * conversions go through worldToScreen(), so they agree with each other and include any shake.
 */
#include "platform/Camera.h"

#include <functional>

#include "platform/CameraShake.h"
#include "platform/Engine.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace platform {

Camera* Camera::main(Engine& engine) {
  for (GameObject* o : engine.findAllWithTag("MainCamera"))
    if (auto* c = o->getComponent<Camera>(); c && c->enabled()) return c;
  // Searches depth first, parents before children; an inactive object hides its whole subtree.
  std::function<Camera*(GameObject&)> search = [&](GameObject& o) -> Camera* {
    if (!o.activeInHierarchy()) return nullptr;
    if (auto* c = o.getComponent<Camera>(); c && c->enabled()) return c;
    for (GameObject* child : o.children())
      if (Camera* c = search(*child)) return c;
    return nullptr;
  };
  for (GameObject* root : engine.roots())
    if (Camera* c = search(*root)) return c;
  return nullptr;
}

Affine Camera::worldToScreen() const {
  const Rect area = engine().screen().gameArea();
  // An area 1920 pixels high with size 96 gives 1920 / 192 = 10 pixels per unit. The lower bound
  // keeps a zero or negative size from dividing by zero or flipping the view.
  const float ppu = area.h / (2 * std::max(orthographicSize, 0.001f));
  Vec2 eye{};
  float turn = 0;
  if (auto* t = Transform::of(gameObject())) {
    eye = t->position().xy();
    turn = t->rotation();
  }
  if (auto* shake = gameObject().getComponent<CameraShake>()) {
    eye += shake->positionOffset();
    turn += shake->rotationOffset();
  }
  // Centre of the area, the view turned against the camera's own turn, then world units.
  return Affine::translate(area.center()) * Affine::scale({ppu, ppu}) * Affine::rotate(-turn) *
         Affine::translate({-eye.x, -eye.y});
}

Vec3 Camera::screenToWorldPoint(Vec2 pixels) const {
  // Inverts the view as it is now, so the same pixel can give another point once the camera moves.
  const Vec2 w = worldToScreen().inverse().apply(pixels);
  return {w.x, w.y, 0};
}

Vec2 Camera::worldToScreenPoint(Vec3 world) const { return worldToScreen().apply(world.xy()); }

}  // namespace platform
