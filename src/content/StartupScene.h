#pragma once
// The scene the game starts in, "Startup": it makes what outlives every scene and shows the
// start-up screen while the menu loads in the background.

namespace platform {
class Engine;
}

namespace pinrise::content {

void buildStartup(platform::Engine& engine);

}  // namespace pinrise::content
