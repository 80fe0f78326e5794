/*
 * Asks for full screen, handing the screen's own width and height straight back.
 */
#include "match/CameraFix.h"

#include "platform/Engine.h"
#include "platform/Screen.h"

namespace pinrise {

void CameraFix::onStart() {
  platform::Screen& screen = engine().screen();
  screen.setResolution(screen.width(), screen.height(), true);
}

}  // namespace pinrise
