#pragma once
// The chest unbox screen's reward overview, "Overview" (ChestUnboxScreen child 8, see
// ChestUnboxLayout.h), its entries and its settings corner. Built shown; the opener hides it.
//
//   Overview
//   ├─ 0 Card: the title
//   ├─ 1 Items: the grid of entries, each an instance of "ChestOverviewItem"
//   ├─ 2 HomeButton ("chestOverviewHome")
//   ├─ 3 PlayAgainButton ("chestOverviewPlayAgain")
//   ├─ 4 CoinsTotal: 0 Pill: 0 Amount, 1 Icon
//   └─ 5 GemsTotal: 0 Pill: 0 Icon, 1 Amount
//
//   ChestOverviewItem (a template): 0 Amount, 1 Icon
//
//   ChestSettings (HUDCanvas child 5, see HudLayout.h): the overview's settings, over a paused,
//   finished match, laid out as the pause corner (PauseLayout.h)
//   ├─ 0 ChestSettingsButton (built hidden; shown with the overview)
//   └─ 1 ChestSettingsScreen (built hidden)

#include "shared/LayoutPath.h"
#include "shared/PauseLayout.h"

namespace pinrise::layout::chestOverview {

inline constexpr int card = 0;
inline constexpr int items = 1;
inline constexpr int homeButton = 2;
inline constexpr int playAgainButton = 3;
inline constexpr int coinsTotal = 4;
inline constexpr int gemsTotal = 5;

// A wallet total's pill; the coins show their amount before the icon, the gems after it.
namespace total {
inline constexpr int pill = 0;
}
namespace coinsPill {
inline constexpr int amount = 0;
inline constexpr int icon = 1;
}  // namespace coinsPill
namespace gemsPill {
inline constexpr int icon = 0;
inline constexpr int amount = 1;
}  // namespace gemsPill

namespace path {
inline constexpr LayoutPath coinsAmount{coinsTotal, total::pill, coinsPill::amount};
inline constexpr LayoutPath gemsAmount{gemsTotal, total::pill, gemsPill::amount};
}  // namespace path

inline constexpr NamedPath paths[] = {
    {"card", card},
    {"items", items},
    {"homeButton", homeButton},
    {"playAgainButton", playAgainButton},
    {"coinsTotal", coinsTotal},
    {"coinsPill", {coinsTotal, total::pill}},
    {"coinsAmount", path::coinsAmount},
    {"coinsIcon", {coinsTotal, total::pill, coinsPill::icon}},
    {"gemsTotal", gemsTotal},
    {"gemsPill", {gemsTotal, total::pill}},
    {"gemsIcon", {gemsTotal, total::pill, gemsPill::icon}},
    {"gemsAmount", path::gemsAmount},
};
inline constexpr ScreenLayout contract{"ChestOverview", paths};

namespace item {
inline constexpr int amount = 0;
inline constexpr int icon = 1;

inline constexpr NamedPath paths[] = {
    {"amount", amount},
    {"icon", icon},
};
inline constexpr ScreenLayout contract{"ChestOverviewItem", paths};
}  // namespace item

// The settings corner is built as the pause corner is.
namespace settings = pause;

}  // namespace pinrise::layout::chestOverview
