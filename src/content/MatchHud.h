#pragma once
// The overlay of a level scene: counters, power-up badges, the pause button and screen, the
// game-over screen and the flipper hint hands, wired to the HUD component on the match
// controller's object (added there if it has none).
//
// Layout under the canvas "HUDCanvas", in child order:
//   ScoreText, MultiplierText, LivesText, LevelText, CoinsText ("<sprite=0>"), GemsText
//   ("<sprite=1>"), SpecialCoinsText and SpecialScoreText (the badges, inactive; each with a
//   "Caption" child), HintHand (inactive; child 0 the left hand, child 1 the right one),
//   Settings (child 0 the pause button "SettingsButton", child 1 "SettingsScreen", inactive),
//   GameOverScreen (tag "GameOverScreen", inactive; "FinalScoreText", "MenuButton",
//   "PlayAgainButton").

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace pinrise::content {

// Returns the canvas.
platform::GameObject& buildMatchHud(platform::Engine& engine, platform::GameObject& gameManagerObject);

}  // namespace pinrise::content
