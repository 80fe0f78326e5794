/*
 * Sets the image's alpha hit-test threshold once at start; without an image nothing happens.
 */
#include "menu/CustomButtonHitbox.h"

#include "platform/GameObject.h"
#include "platform/Image.h"

namespace pinrise {

void CustomButtonHitbox::onStart() {
  if (auto* image = gameObject().getComponent<platform::Image>()) image->alphaHitTestMinimumThreshold = minimumAlpha;
}

}  // namespace pinrise
