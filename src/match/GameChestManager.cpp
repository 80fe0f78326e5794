#include "match/GameChestManager.h"

#include <array>

#include "match/GameManager.h"
#include "match/GameUIManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/Profile.h"
#include "shared/GameNames.h"
#include "shared/MatchArithmetic.h"
#include "shared/PlayerMatchData.h"

namespace pinrise {

using platform::GameObject;

namespace {

// The grades matches earn, in turn.
using names::chestCycle;

GameObject* childAt(GameObject* parent, std::initializer_list<std::size_t> path) {
  for (std::size_t index : path) parent = parent ? parent->child(index) : nullptr;
  return parent;
}

template <class T>
T* componentAt(GameObject* parent, std::initializer_list<std::size_t> path) {
  GameObject* o = childAt(parent, path);
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

void GameChestManager::onStart() {
  if (GameObject* host = engine().findWithTag("GameManager")) {
    gameManager = host->getComponent<GameManager>();
    gameUIManager = host->getComponent<GameUIManager>();
  }
  unboxScreen = engine().findWithTag("ChestUnboxScreen");
  GameObject* unbox = unboxScreen.get();

  screen.effectAnimation = componentAt<platform::Animator>(unbox, {0});
  screen.chestAnimation = componentAt<platform::Animator>(unbox, {1});
  screen.openChestImage = componentAt<platform::Image>(unbox, {1, 0});
  screen.closedChestImage = componentAt<platform::Image>(unbox, {1, 1});
  screen.rewardPanel = childAt(unbox, {2});
  screen.rewardAnimation = componentAt<platform::Animator>(unbox, {2});
  screen.stepText = componentAt<platform::Text>(unbox, {2, 0});
  screen.rewardIcon = componentAt<platform::Image>(unbox, {2, 1});
  screen.rewardAmountText = componentAt<platform::Text>(unbox, {2, 2});
  screen.chestsLeftText = childAt(unbox, {3});
  screen.tapToOpenHint = childAt(unbox, {4});
  screen.tapToContinueHint = childAt(unbox, {5});
  screen.openAllButton = childAt(unbox, {7});
  screen.overviewScreen = childAt(unbox, {8});
  screen.overviewItemGrid = childAt(unbox, {8, 1});
  screen.settingsScreen = childAt(unbox ? unbox->parent() : nullptr, {5, 1});

  // The scene holds both screens shown, so that these flips leave them hidden.
  toggleChestOpeningScreen();
  toggleOverviewScreen();
  if (GameObject* openAll = screen.openAllButton.get()) openAll->setActive(false);
}

void GameChestManager::checkIfChestsPresent() {
  PlayerMatchData* record = PlayerMatchData::matchInstance;
  if (record && record->earnedCases > 0) {
    // Only the match's save moves the stored turn on, by the same number of chests.
    int32_t offset = profile::Profile(engine()).readClamped(profile::ranged::chestOffset);
    for (int32_t i = 0; i < record->earnedCases; ++i) {
      addToChestQueue(chestCycle[static_cast<std::size_t>(offset % 3)]);
      offset = saturatingAdd(offset, 1);
    }
    // An unbox screen with nothing on it would hold the match's takings forever: with nothing
    // to open, the match ends as if no chest had been earned.
    if (!isChestQueueEmpty()) {
      if (GameUIManager* hud = gameUIManager.get()) hud->toggleResultsGameGUI(false);
      startChestQueue();
      return;
    }
  }
  if (GameManager* controller = gameManager.get()) controller->saveMatchResults(false);
}

void GameChestManager::closeChestRewardOVerview() {
  clearOverviewItems();
  toggleOverviewScreen();
  toggleChestOpeningScreen();
  overviewList.clear();
  overviewListValues.clear();
}

void GameChestManager::updateOverviewUI() {
  GameManager* controller = gameManager.get();
  if (!controller) return;
  profile::Profile stored(engine());
  GameObject* overview = screen.overviewScreen.get();
  if (auto* coins = componentAt<platform::Text>(overview, {4, 0, 0}))
    coins->setText(std::to_string(saturatingAdd(stored.readClamped(profile::ranged::availableCoins), controller->coins)));
  if (auto* gems = componentAt<platform::Text>(overview, {5, 0, 1}))
    gems->setText(std::to_string(saturatingAdd(stored.readClamped(profile::ranged::availableGems), controller->gems)));
}

void GameChestManager::clearChestUnboxScreen() {
  for (std::size_t i = 0; i < 4; ++i)
    if (GameObject* part = childAt(unboxScreen.get(), {i})) part->setActive(false);
}

void GameChestManager::toggleChestOpeningScreen() {
  GameUIManager* hud = gameUIManager.get();
  if (!hud) {
    log().write("(statChestQueue) MANAGER OBJECT NOT FOUND!");
    return;
  }
  hud->toggleChestUnboxScreen();
}

void GameChestManager::creditReward(const std::string& kind, int32_t amount) {
  GameManager* controller = gameManager.get();
  if (!controller) return;
  // Coins and gems are set to the sum, so that no coin multiplier of the match applies.
  if (kind == names::coins || kind == names::gems)
    controller->modifyCurrency(kind, saturatingAdd(controller->getCurrency(kind), amount), true);
  else
    controller->modifyCurrency(kind, amount, false);
}

void GameChestManager::overviewOpened() {
  updateOverviewUI();
  if (GameObject* hint = screen.tapToOpenHint.get()) hint->setActive(false);
}

}  // namespace pinrise
