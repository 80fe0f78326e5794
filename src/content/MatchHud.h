#pragma once
// The overlay of a level scene: counters, power-up badges, the pause button and screen, the
// game-over screen and the flipper hint hands, wired to the HUD component on the match
// controller's object (added there if it has none).
//
// Under the root "HUD": the tint, the post-game backdrop, the canvas "HUDCanvas" and the post-game
// screens "PostGameGUI" (the new highscore, then the results as one card whose lower section
// holds the doubling offer until it is answered). The canvas, in child order: the score, coins
// and gems groups, the lives, "Settings", the chest overview's settings, "GameOverScreen",
// effects, the chest unbox screen, the hint hands, the level label and the chest bar.

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace pinrise::content {

// Returns the canvas.
platform::GameObject& buildMatchHud(platform::Engine& engine, platform::GameObject& gameManagerObject);

}  // namespace pinrise::content
