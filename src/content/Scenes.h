#pragma once
// Registers every scene of the game with the engine.

namespace platform {
class Engine;
}

namespace pinrise::content {

// The scene the game starts in.
inline constexpr const char* startScene = "Startup";

void registerScenes(platform::Engine& engine);

// A match starts as from the menu: the record's counters zeroed and the first level chosen.
void startMatch(platform::Engine& engine, int level);

}  // namespace pinrise::content
