#pragma once
// The chest unbox screen of a level scene and its reward overview, laid out for the match's chest
// opener, which takes the screen apart by child position. Under "ChestUnboxScreen" (tag
// "ChestUnboxScreen", built shown; the opener hides it when it starts), in child order:
//   0 Effect: rays behind the chest (animator: "ResetEffect", "EndEffect", state "ChestUnboxEffect")
//   1 Chest (animator: "NewChest", "SkipChestAnim"): 0 OpenChest (hidden), 1 ClosedChest
//   2 RewardPanel (hidden; animator: "NewReward"): 0 StepText, 1 RewardIcon, 2 RewardAmount
//   3 ChestsLeftText (localized, argument 0 the chests in the queue)
//   4 TapToOpenText, 5 TapToContinueText (hidden)
//   6 TapArea: takes the taps ("chestContinue"); the top band is left to the overview's settings
//   7 OpenAllButton ("chestOpenAll")
//   8 Overview (built shown; the opener hides it): 0 Card with its title, 1 Items (the grid),
//     2 HomeButton ("chestOverviewHome"), 3 PlayAgainButton ("chestOverviewPlayAgain"),
//     4 CoinsTotal (0 Pill: 0 Amount, 1 Icon), 5 GemsTotal (0 Pill: 0 Icon, 1 Amount)
// Every animation runs on real time: the match stands paused at time scale 0 while chests open.

#include <functional>
#include <string>

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace pinrise {
class GameChestManager;
}

namespace pinrise::content {

class UiBuilder;

// Builds the screen as the last child of `parent` and returns it. Every button is handed to
// `bindButton` with its button type.
platform::GameObject& buildChestUnboxScreen(
    UiBuilder& ui, platform::GameObject& parent,
    const std::function<void(platform::Button&, const std::string& buttonType)>& bindButton);

// One entry of the overview: child 0 the amount, child 1 the kind's icon. A template.
platform::GameObject& buildChestOverviewItem(UiBuilder& ui);

// Gives the match's chest opener on `gameManagerObject` (added if it has none) its grades, its
// six reward icons and the overview item template.
GameChestManager& addGameChestManager(UiBuilder& ui, platform::GameObject& gameManagerObject);

}  // namespace pinrise::content
