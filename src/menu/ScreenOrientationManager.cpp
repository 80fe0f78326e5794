/*
 * Sets the screen upright at the start, then polls the device every frame and follows it between
 * the two portrait orientations.
 */
#include "menu/ScreenOrientationManager.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Screen.h"

namespace pinrise {

// Gives a defined orientation even when the device starts out flat or sideways, where onUpdate
// changes nothing.
void ScreenOrientationManager::onStart() { engine().screen().setOrientation(platform::ScreenOrientation::Portrait); }

void ScreenOrientationManager::onUpdate() {
  switch (engine().input().deviceOrientation()) {
    case platform::DeviceOrientation::Portrait:
      engine().screen().setOrientation(platform::ScreenOrientation::Portrait);
      break;
    case platform::DeviceOrientation::PortraitUpsideDown:
      engine().screen().setOrientation(platform::ScreenOrientation::PortraitUpsideDown);
      break;
    default: break;  // landscape, flat or unknown: keep what the screen shows
  }
}

}  // namespace pinrise
