#pragma once
// The overlay of a level scene, as components find its parts by position. Under the root "HUD":
//
//   HUD
//   ├─ 0 Tint
//   ├─ 1 PostGameBackground (tag "PostGameBackground")
//   ├─ 2 HUDCanvas
//   │   ├─ 0 ScoreGroup: 0 SpecialScoreBadge (0 Timer, 1 Caption), 1 ScoreText (tag "Score"),
//   │   │                2 ScoreMultiplierText (tag "ScoreMultiplier")
//   │   ├─ 1 CoinsGroup: 0 SpecialCoinsBadge (0 Timer, 1 Caption), 1 CoinIcon, 2 CoinsText (tag "Coins")
//   │   ├─ 2 GemsGroup: 0 GemIcon, 1 GemsText (tag "Gems")
//   │   ├─ 3 LivesGroup: 0 LivesIndicator (tag "LivesIndicator"): 0 LivesRow: Life1 ... Life5
//   │   ├─ 4 Settings, the pause corner (PauseLayout.h)
//   │   ├─ 5 ChestSettings, the chest overview's settings corner (ChestOverviewLayout.h)
//   │   ├─ 6 GameOverScreen (GameOverLayout.h)
//   │   ├─ 7 Effects
//   │   ├─ 8 ChestUnboxScreen (ChestUnboxLayout.h)
//   │   ├─ 9 HintHand: 0 LeftHand, 1 RightHand, each 0 Hand (the picture)
//   │   ├─ 10 LevelGroup: 0 LevelText
//   │   └─ 11 ChestProgress, the chest bar (last: over the game-over screen)
//   └─ 3 PostGameGUI (PostGameLayout.h)

#include "shared/LayoutPath.h"

namespace pinrise::layout::hud {

namespace root {
inline constexpr int tint = 0;
inline constexpr int postGameBackground = 1;
inline constexpr int canvas = 2;
inline constexpr int postGame = 3;
}  // namespace root

namespace canvas {
inline constexpr int scoreGroup = 0;
inline constexpr int coinsGroup = 1;
inline constexpr int gemsGroup = 2;
inline constexpr int livesGroup = 3;
inline constexpr int settings = 4;
inline constexpr int chestSettings = 5;
inline constexpr int gameOverScreen = 6;
inline constexpr int effects = 7;
inline constexpr int chestUnboxScreen = 8;
inline constexpr int hintHands = 9;
inline constexpr int levelGroup = 10;
inline constexpr int chestProgress = 11;
}  // namespace canvas

// The score's and the coins' groups: the power-up badge comes first, its timer label first in it.
namespace counterGroup {
inline constexpr int badge = 0;
}
namespace badge {
inline constexpr int timer = 0;
}

namespace livesGroup {
inline constexpr int indicator = 0;
}
namespace livesIndicator {
inline constexpr int row = 0;
}
// The row's icons stand for the lives in turn; the first is the one left on the last life.
namespace livesRow {
inline constexpr int lastLife = 0;
}

namespace hintHands {
inline constexpr int left = 0;
inline constexpr int right = 1;
}  // namespace hintHands
namespace hintHand {
inline constexpr int picture = 0;
}

namespace levelGroup {
inline constexpr int text = 0;
}

namespace path {
inline constexpr LayoutPath scoreBadge{root::canvas, canvas::scoreGroup, counterGroup::badge};
inline constexpr LayoutPath coinsBadge{root::canvas, canvas::coinsGroup, counterGroup::badge};
inline constexpr LayoutPath livesRow{root::canvas, canvas::livesGroup, livesGroup::indicator, livesIndicator::row};
inline constexpr LayoutPath leftHand{root::canvas, canvas::hintHands, hintHands::left};
inline constexpr LayoutPath rightHand{root::canvas, canvas::hintHands, hintHands::right};
}  // namespace path

inline constexpr NamedPath paths[] = {
    {"tint", root::tint},
    {"postGameBackground", root::postGameBackground},
    {"canvas", root::canvas},
    {"postGame", root::postGame},
    {"scoreGroup", {root::canvas, canvas::scoreGroup}},
    {"scoreBadge", path::scoreBadge},
    {"scoreBadgeTimer", path::scoreBadge.then(badge::timer)},
    {"coinsGroup", {root::canvas, canvas::coinsGroup}},
    {"coinsBadge", path::coinsBadge},
    {"coinsBadgeTimer", path::coinsBadge.then(badge::timer)},
    {"gemsGroup", {root::canvas, canvas::gemsGroup}},
    {"livesGroup", {root::canvas, canvas::livesGroup}},
    {"livesIndicator", {root::canvas, canvas::livesGroup, livesGroup::indicator}},
    {"livesRow", path::livesRow},
    {"lastLife", path::livesRow.then(livesRow::lastLife)},
    {"settings", {root::canvas, canvas::settings}},
    {"chestSettings", {root::canvas, canvas::chestSettings}},
    {"gameOverScreen", {root::canvas, canvas::gameOverScreen}},
    {"effects", {root::canvas, canvas::effects}},
    {"chestUnboxScreen", {root::canvas, canvas::chestUnboxScreen}},
    {"hintHands", {root::canvas, canvas::hintHands}},
    {"leftHand", path::leftHand},
    {"leftHandPicture", path::leftHand.then(hintHand::picture)},
    {"rightHand", path::rightHand},
    {"rightHandPicture", path::rightHand.then(hintHand::picture)},
    {"levelGroup", {root::canvas, canvas::levelGroup}},
    {"levelText", {root::canvas, canvas::levelGroup, levelGroup::text}},
    {"chestProgress", {root::canvas, canvas::chestProgress}},
};

inline constexpr ScreenLayout contract{"HUD", paths};

}  // namespace pinrise::layout::hud
