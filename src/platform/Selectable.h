#pragma once
// The common part of controls: whether they take input, and the state look of their target
// graphic (normal, pressed, disabled) as a colour tint and a slight press-in scale.

#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/PointerHandler.h"

namespace platform {

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  // The graphic that shows the state; the image on the same object when not set.
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.80f, 1};
  Color disabledColor{0.55f, 0.55f, 0.58f, 0.75f};
  // The control's drawn size while pressed, relative to its own; pressing looks like pushing in.
  float pressedScale = 0.94f;

  bool isPressed() const { return pressed_; }
  bool takesPress() const override { return interactable; }
  void onPointerDown(const PointerEvent&) override;
  void onPointerInside(const PointerEvent&, bool inside) override;
  void onPointerUp(const PointerEvent&) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& other);
  void onStart() override;
  void onLateUpdate() override;
  void onDisable() override;

 private:
  void show(bool pressed);
  Graphic* graphic() const;
  bool pressed_ = false;
  bool shownPressed_ = false;
  bool shownInteractable_ = true;
};

}  // namespace platform
