#pragma once
// The chest opener of a level scene, on the object tagged "GameManager": opens the chests the
// match earned once the results are dismissed, and credits what they give to the match's own
// counters, which reach the wallet when the match is saved. It finds the controller and the HUD
// on its own object and takes the unbox screen (tag "ChestUnboxScreen") apart by child position
// when it starts:
//   0 effect, 1 chest (child 0 open picture, child 1 closed), 2 reward panel (child 0 step text,
//   child 1 icon, child 2 amount), 3 chests-left text, 4 tap-to-open hint, 5 tap-to-continue hint,
//   6 the tap area, 7 the open-all button, 8 the overview (child 1 its item grid, child 4/0/0 the
//   coin total, child 5/0/1 the gem total).
// The overview's settings screen is child 1 of the unbox screen's parent's child 5.

#include "economy/ChestOpener.h"
#include "platform/Object.h"

namespace pinrise {

class GameUIManager;

class GameManager;

class GameChestManager : public platform::Behaviour<GameChestManager, ChestOpener> {
 public:
  platform::Ref<GameManager> gameManager;
  platform::Ref<GameUIManager> gameUIManager;
  platform::Ref<platform::GameObject> unboxScreen;

  // The tap that leaves the results: opens the chests the match earned, or saves the match and
  // goes back to the menu when it earned none.
  void checkIfChestsPresent();
  void closeChestRewardOVerview() override;
  // The totals the player will own once the match is saved.
  void updateOverviewUI();
  // Hides the effect, the chest, the reward panel and the chests-left text.
  void clearChestUnboxScreen();

 protected:
  void onStart() override;

  void toggleChestOpeningScreen() override;
  void creditReward(const std::string& kind, int32_t amount) override;
  void overviewOpening() override { clearChestUnboxScreen(); }
  void overviewOpened() override;
};

}  // namespace pinrise
