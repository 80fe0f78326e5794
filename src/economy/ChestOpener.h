#pragma once
// What the menu's and the match's chest openers share: the queue of chests, the tap-by-tap
// opening with its animation gate, opening everything at once, and the overview of the summed
// rewards. Where rewards go, how the unbox screen is shown and where its parts come from differ
// between the two; a subclass supplies those through the hooks below and fills `screen` before
// the first queue starts.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "economy/ChestInfo.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

namespace pinrise {

// The parts of an unbox screen that opening drives. Any of them may be missing; what is missing
// is simply not updated.
struct ChestScreenParts {
  platform::Ref<platform::Animator> effectAnimation;  // triggers "ResetEffect", "EndEffect"
  platform::Ref<platform::Animator> chestAnimation;   // triggers "NewChest", "SkipChestAnim"
  platform::Ref<platform::Image> openChestImage;
  platform::Ref<platform::Image> closedChestImage;
  platform::Ref<platform::GameObject> rewardPanel;
  platform::Ref<platform::Animator> rewardAnimation;  // trigger "NewReward"
  platform::Ref<platform::Text> stepText;
  platform::Ref<platform::Image> rewardIcon;
  platform::Ref<platform::Text> rewardAmountText;
  platform::Ref<platform::GameObject> chestsLeftText;  // a localized text whose argument 0 is the count
  platform::Ref<platform::GameObject> tapToOpenHint;
  platform::Ref<platform::GameObject> tapToContinueHint;
  platform::Ref<platform::GameObject> openAllButton;
  platform::Ref<platform::GameObject> overviewScreen;
  platform::Ref<platform::GameObject> overviewItemGrid;
  // In its settings corner beside the button (shared/ChestOverviewLayout.h).
  platform::Ref<platform::GameObject> settingsScreen;
};

class ChestOpener : public platform::Component {
 public:
  // --- configuration ---
  // The grade templates, each carrying its ChestInfo.
  platform::Ref<platform::GameObject> bronzeChest, silverChest, goldenChest, platinumChest, adChest;
  platform::Sprite coinIcon, gemIcon, glassShardIcon, pirateShardIcon, magmaShardIcon, cyberShardIcon;
  // An overview entry: its amount label and its kind's icon (shared/ChestOverviewLayout.h).
  platform::Ref<platform::GameObject> overviewItemTemplate;

  // --- run-time state ---
  // Element 0 is the chest on screen.
  std::vector<std::string> chestQueue;
  // Parallel: kind i was won in amount i. Everything the current queue gave.
  std::vector<std::string> overviewList;
  std::vector<int32_t> overviewListValues;
  platform::Ref<ChestInfo> currentChest;
  int32_t stepsLeft = 0;
  bool chestStarted = false;
  // Revealed, or skipped because the grade does not give it.
  bool coinsOpened = false;
  bool gemsOpened = false;
  bool shardsOpened = false;
  // The grade whose rewards are being credited; open-all credits the totals of several chests at
  // once and names their grades joined by "+".
  std::string creditedChest;

  // One of `names::chestGrades`.
  void addToChestQueue(const std::string& chestName);
  // Shows the unbox screen with the head of the queue; does nothing while the queue is empty.
  void startChestQueue();
  // A tap on the unbox screen: opens the chest, reveals one reward, or finishes the chest.
  void progressChest();
  void openAllChests();
  virtual void closeChestRewardOVerview() = 0;
  void toggleSettingsScreen();
  // forceClose shows the closed picture, forceOpen the open one; neither swaps them.
  void toggleChestSprite(bool forceClose, bool forceOpen);

  // The steps of the above, each usable on its own.
  void loadNextChest();
  bool isChestQueueEmpty() const { return chestQueue.empty(); }
  void checkInitialChestStates();
  void resetChestStates();
  void updateChestAmountUI(bool shown);
  void updateChestUnboxUI();
  void toggleSettingsOption(bool value);
  // Merges the overview lists into one entry per kind won, in the fixed order of kinds.
  void sortResults();
  void openChestRewardOverview();

  const ChestScreenParts& screenParts() const { return screen; }


 protected:
  ChestOpener() = default;
  ChestOpener(const ChestOpener&) = default;

  // --- what the two openers do differently ---
  // After every queue request, accepted or not.
  virtual void chestQueued() {}
  // Before the unbox screen is shown for a new queue.
  virtual void chestQueueStarting() {}
  // Shows or hides the unbox screen.
  virtual void toggleChestOpeningScreen() = 0;
  // Flips the overview; an opener may hide more with it.
  virtual void toggleOverviewScreen();
  // One reward won: `kind` is one of the currencies of `names::currencies`.
  virtual void creditReward(const std::string& kind, int32_t amount) = 0;
  // Open-all has credited its totals; the overview lists hold every entry of the queue.
  virtual void allChestsOpened() {}
  // Around the overview's flip when it opens.
  virtual void overviewOpening() {}
  virtual void overviewOpened() {}

  // Destroys the overview's items, for closing.
  void clearOverviewItems();
  // The grade template for a name of the queue, or nullptr for a name outside the five.
  const platform::Ref<platform::GameObject>* gradeTemplate(const std::string& chestName) const;
  const platform::Sprite* iconFor(const std::string& kind) const;
  // Uniform in [low, high], both included.
  int32_t roll(int32_t low, int32_t high);

  ChestScreenParts screen;
};

// The opener's grade templates, in the order of `names::chestGrades`.
inline constexpr std::array<platform::Ref<platform::GameObject> ChestOpener::*, 5> chestGradeSlots = {
    &ChestOpener::bronzeChest, &ChestOpener::silverChest, &ChestOpener::goldenChest, &ChestOpener::platinumChest,
    &ChestOpener::adChest};

}  // namespace pinrise
