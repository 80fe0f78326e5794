/*
 * Turns the press state and `interactable` into a tint on the target graphic and a scale on the
 * transform. Pointer handlers record the press and call `show` at once. `onLateUpdate` calls it
 * again when either input differs from what was last shown, which catches `interactable` being
 * changed directly as a public field.
 */
#include "platform/Selectable.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace platform {

// The press and shown state are left out, so a copy starts unpressed, with those fields at their
// defaults.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      interactable(other.interactable),
      targetGraphic(other.targetGraphic),
      normalColor(other.normalColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor),
      pressedScale(other.pressedScale) {}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().getComponent<Graphic>();
}

void Selectable::show(bool pressed) {
  if (Graphic* g = graphic()) g->tint = !interactable ? disabledColor : pressed ? pressedColor : normalColor;
  if (auto* t = Transform::of(gameObject())) t->pressScale = pressed && interactable ? pressedScale : 1.0f;
  shownPressed_ = pressed;
  shownInteractable_ = interactable;
}

void Selectable::onStart() { show(false); }

void Selectable::onLateUpdate() {
  if (shownPressed_ != pressed_ || shownInteractable_ != interactable) show(pressed_);
}

void Selectable::onDisable() {
  pressed_ = false;
  show(false);
}

void Selectable::onPointerDown(const PointerEvent&) {
  pressed_ = true;
  show(true);
}

void Selectable::onPointerInside(const PointerEvent&, bool inside) {
  pressed_ = inside;
  show(inside);
}

void Selectable::onPointerUp(const PointerEvent&) {
  pressed_ = false;
  show(false);
}

}  // namespace platform
