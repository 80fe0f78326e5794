/*
 * Runs the click handlers only while the button can be used.
 */
#include "platform/Button.h"

#include "platform/GameObject.h"

namespace platform {

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.invoke();
}

}  // namespace platform
