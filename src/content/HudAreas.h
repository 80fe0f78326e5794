#pragma once
// The parts of the match HUD that lie over the table, in world units (the table's lower left
// corner at the origin, y up). Each is placed here exactly as buildMatchHud places it in the
// 1080 x 1920 reference canvas: an anchor on the canvas, the centre's offset from it and the
// size, in reference pixels, ten to the world unit. The table checker keeps pickups, portals,
// bumpers and exits out of them; a test holds them against the HUD the scene builds.

#include <array>
#include <string_view>

#include "platform/Math.h"

namespace pinrise::content {

struct HudArea {
  std::string_view name;  // as the checker names it: "lies under the HUD's NAME"
  std::string_view path;  // the part below "HUDCanvas"
  platform::Rect box;     // world units
};

namespace hudarea {

inline constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920, kPixelsPerUnit = 10;

// A part anchored at (`anchorX`, `anchorY`) of the canvas (0 left or bottom, 1 right or top),
// its centre at `at` from the anchor and `size` wide and high.
constexpr HudArea part(std::string_view name, std::string_view path, float anchorX, float anchorY,
                       platform::Vec2 at, platform::Vec2 size) {
  const float x = anchorX * kCanvasWidth + at.x - size.x / 2, y = anchorY * kCanvasHeight + at.y - size.y / 2;
  return {name, path, {x / kPixelsPerUnit, y / kPixelsPerUnit, size.x / kPixelsPerUnit, size.y / kPixelsPerUnit}};
}

}  // namespace hudarea

// The chest bar shows over the table for a few seconds at each launch and on the game-over
// screen; the power-up badges while a power-up runs. Both count: what they hide is hidden then.
inline constexpr std::array kHudAreas = {
    hudarea::part("score", "ScoreGroup/ScoreText", 0, 1, {200, -70}, {340, 100}),
    hudarea::part("score multiplier", "ScoreGroup/ScoreMultiplierText", 0, 1, {120, -146}, {200, 72}),
    hudarea::part("triple-score badge", "ScoreGroup/SpecialScoreBadge", 0, 1, {160, -262}, {256, 77}),
    hudarea::part("coins counter", "CoinsGroup/CoinIcon", 1, 1, {-346, -56}, {58, 58}),
    hudarea::part("coins counter", "CoinsGroup/CoinsText", 1, 1, {-220, -56}, {180, 70}),
    hudarea::part("double-coins badge", "CoinsGroup/SpecialCoinsBadge", 1, 1, {-160, -262}, {256, 77}),
    hudarea::part("gems counter", "GemsGroup/GemIcon", 1, 1, {-346, -130}, {58, 58}),
    hudarea::part("gems counter", "GemsGroup/GemsText", 1, 1, {-220, -130}, {180, 70}),
    hudarea::part("pause button", "Settings/SettingsButton", 1, 1, {-76, -76}, {120, 120}),
    // The bar's own picture, from its left end, and the chest over its right end.
    hudarea::part("chest bar", "ChestProgress/ProgressBarBackground", 0.5f, 1, {-70, -390}, {760, 96}),
    hudarea::part("chest bar", "ChestProgress/ChestIcon", 0.5f, 1, {375, -390}, {150, 150}),
    hudarea::part("level label", "LevelGroup/LevelText", 1, 0, {-170, 70}, {300, 70}),
    hudarea::part("lives", "LivesGroup", 0, 0, {186, 74}, {512, 120}),
};

}  // namespace pinrise::content
