#pragma once
// The overlay of a level scene: counters, power-up badges, the pause button and screen, the
// game-over screen, the post-game screens, the chest unbox screen and the flipper hint hands,
// wired to the components of the match controller's object, which buildGameManagerObject made.
// Its tree and child positions are in shared/HudLayout.h and the screen layouts it names.

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace pinrise::content {

// Returns the canvas.
platform::GameObject& buildMatchHud(platform::Engine& engine, platform::GameObject& gameManagerObject);

}  // namespace pinrise::content
