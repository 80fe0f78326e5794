#pragma once
// The chest opener of the menu, on the object tagged "MenuManager": opens the chests the shop,
// the daily offers and rewards and the quests queue, and credits what they give to the wallet at
// once, with the collect burst for coins and gems. It remembers the screen the queue started
// from and shows it again when the overview closes. Its screen parts are configured by the scene
// (shared/MenuLayout.h).

#include "economy/ChestOpener.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace pinrise {

class CollectAnimationManager;
class IndicatorManager;
class MenuUIManager;
class PlayerInfoManager;

class ChestManager : public platform::Behaviour<ChestManager, ChestOpener> {
 public:
  // --- configuration: the unbox screen's parts ---
  platform::Ref<platform::GameObject> settingsScreen;
  platform::Ref<platform::GameObject> unboxScreenTransform;  // the chest area
  platform::Ref<platform::GameObject> unboxReward;
  platform::Ref<platform::GameObject> overviewScreen;
  platform::Ref<platform::GameObject> chestUnboxAmountText;
  platform::Ref<platform::GameObject> tapToOpenText;
  platform::Ref<platform::GameObject> openAllButton;
  platform::Ref<platform::GameObject> tapToContinueText;

  // The menu screen that was shown when the queue started.
  platform::Ref<platform::GameObject> previousScreen;

  void closeChestRewardOVerview() override;
  // The shop lesson ends when its first chest's overview closes.
  void chestTutorialPassed();
  void updateChestScreenUI(bool shown);
  void setPreviousScreen();

 protected:
  void onCreate() override;
  void onStart() override;
  // Development key K: a golden and a silver chest to open, from wherever the menu is.
  void onUpdate() override;

  void chestQueued() override;
  void chestQueueStarting() override;
  void toggleChestOpeningScreen() override;
  void toggleOverviewScreen() override;
  void creditReward(const std::string& kind, int32_t amount) override;
  void allChestsOpened() override;

 private:
  platform::Ref<MenuUIManager> menu_;
  platform::Ref<PlayerInfoManager> wallet_;
  platform::Ref<CollectAnimationManager> collect_;
  platform::Ref<IndicatorManager> indicators_;
};

}  // namespace pinrise
