#pragma once
// The chest unbox screen of a level scene, "ChestUnboxScreen" (tag "ChestUnboxScreen", HUDCanvas
// child 8, see HudLayout.h), which the match's chest opener takes apart by position. Built shown;
// the opener hides it when it starts.
//
//   ChestUnboxScreen
//   ├─ 0 Effect: rays behind the chest (animator: "ResetEffect", "EndEffect", state "ChestUnboxEffect")
//   ├─ 1 Chest (animator: "NewChest", "SkipChestAnim"): 0 OpenChest (hidden), 1 ClosedChest
//   ├─ 2 RewardPanel (hidden; animator: "NewReward"): 0 StepText, 1 RewardIcon, 2 RewardAmount
//   ├─ 3 ChestsLeftText (localized, argument 0 the chests in the queue)
//   ├─ 4 TapToOpenText
//   ├─ 5 TapToContinueText (hidden)
//   ├─ 6 TapArea: takes the taps ("chestContinue"); the top band is left to the overview's settings
//   ├─ 7 OpenAllButton ("chestOpenAll")
//   └─ 8 Overview (ChestOverviewLayout.h)

#include "shared/LayoutPath.h"

namespace pinrise::layout::chestUnbox {

inline constexpr int effect = 0;
inline constexpr int chest = 1;
inline constexpr int rewardPanel = 2;
inline constexpr int chestsLeftText = 3;
inline constexpr int tapToOpenText = 4;
inline constexpr int tapToContinueText = 5;
inline constexpr int tapArea = 6;
inline constexpr int openAllButton = 7;
inline constexpr int overview = 8;

namespace chestChild {
inline constexpr int openChest = 0;
inline constexpr int closedChest = 1;
}  // namespace chestChild

namespace rewardPanelChild {
inline constexpr int stepText = 0;
inline constexpr int rewardIcon = 1;
inline constexpr int rewardAmount = 2;
}  // namespace rewardPanelChild

// What a finished chest clears off the screen: the parts above the hints.
inline constexpr int clearedWhenDone[] = {effect, chest, rewardPanel, chestsLeftText};

inline constexpr NamedPath paths[] = {
    {"effect", effect},
    {"chest", chest},
    {"openChest", {chest, chestChild::openChest}},
    {"closedChest", {chest, chestChild::closedChest}},
    {"rewardPanel", rewardPanel},
    {"stepText", {rewardPanel, rewardPanelChild::stepText}},
    {"rewardIcon", {rewardPanel, rewardPanelChild::rewardIcon}},
    {"rewardAmount", {rewardPanel, rewardPanelChild::rewardAmount}},
    {"chestsLeftText", chestsLeftText},
    {"tapToOpenText", tapToOpenText},
    {"tapToContinueText", tapToContinueText},
    {"tapArea", tapArea},
    {"openAllButton", openAllButton},
    {"overview", overview},
};

inline constexpr ScreenLayout contract{"ChestUnbox", paths};

}  // namespace pinrise::layout::chestUnbox
