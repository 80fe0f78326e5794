#pragma once
// Registers every scene of the game with the engine.

namespace platform {
class Engine;
}

namespace pinrise::content {

// The scene the game starts in.
inline constexpr const char* startScene = "Startup";

void registerScenes(platform::Engine& engine);

}  // namespace pinrise::content
