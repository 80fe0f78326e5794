#pragma once
// The menu scene, "MainMenu": the home screen, the screens laid over it, the counters, the
// navigation row and the tutorial's hand. Its tree is in shared/MenuLayout.h.

namespace platform {
class Engine;
}

namespace pinrise::content {

void buildMainMenu(platform::Engine& engine);

}  // namespace pinrise::content
