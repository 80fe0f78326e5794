#pragma once
// A button: pressed look while a finger holds it, a click when the finger lifts over it. `click()`
// runs the handlers as a tap would, for code that presses a button on the player's behalf.

#include "platform/Selectable.h"
#include "platform/UiEvent.h"

namespace platform {

class Button final : public Behaviour<Button, Selectable> {
 public:
  UiEvent<> onClick;

  // Runs the click handlers if the button is active and interactable, as a tap would.
  void click();
  void onPointerClick(const PointerEvent&) override { click(); }
};

}  // namespace platform
