/*
 * Connects the chest opener to one level scene. On start it collects the unbox screen's parts and
 * hides the screens. When the results are left, it either queues the match's earned chests or has
 * the controller save the match. Rewards go into the controller's counters, not into the profile,
 * so the match has to be saved after the opening, and the overview adds stored balances and
 * counters together to show the coming totals.
 */
#include "match/GameChestManager.h"

#include <array>

#include "match/GameManager.h"
#include "match/GameUIManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/Profile.h"
#include "shared/ChestOverviewLayout.h"
#include "shared/ChestUnboxLayout.h"
#include "shared/GameNames.h"
#include "shared/HudLayout.h"
#include "shared/MatchArithmetic.h"
#include "shared/PlayerMatchData.h"

namespace pinrise {

using layout::resolve;
using platform::GameObject;
namespace unboxAt = layout::chestUnbox;
namespace overviewAt = layout::chestOverview;

namespace {

// The grades matches earn, in turn.
using names::chestCycle;

template <class T>
T* componentAt(GameObject* parent, const layout::LayoutPath& path) {
  // A path that leads nowhere and an object without the component both give null, so callers need
  // only one check.
  GameObject* o = resolve(parent, path);
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

void GameChestManager::onStart() {
  // Looked up first, because toggleChestOpeningScreen further down works through gameUIManager and
  // only logs when it is missing.
  if (GameObject* host = engine().findWithTag("GameManager")) {
    gameManager = host->getComponent<GameManager>();
    gameUIManager = host->getComponent<GameUIManager>();
  }
  unboxScreen = engine().findWithTag("ChestUnboxScreen");
  GameObject* unbox = unboxScreen.get();

  screen.effectAnimation = componentAt<platform::Animator>(unbox, unboxAt::effect);
  screen.chestAnimation = componentAt<platform::Animator>(unbox, unboxAt::chest);
  screen.openChestImage = componentAt<platform::Image>(unbox, {unboxAt::chest, unboxAt::chestChild::openChest});
  screen.closedChestImage = componentAt<platform::Image>(unbox, {unboxAt::chest, unboxAt::chestChild::closedChest});
  screen.rewardPanel = resolve(unbox, unboxAt::rewardPanel);
  screen.rewardAnimation = componentAt<platform::Animator>(unbox, unboxAt::rewardPanel);
  screen.stepText = componentAt<platform::Text>(unbox, {unboxAt::rewardPanel, unboxAt::rewardPanelChild::stepText});
  screen.rewardIcon =
      componentAt<platform::Image>(unbox, {unboxAt::rewardPanel, unboxAt::rewardPanelChild::rewardIcon});
  screen.rewardAmountText =
      componentAt<platform::Text>(unbox, {unboxAt::rewardPanel, unboxAt::rewardPanelChild::rewardAmount});
  screen.chestsLeftText = resolve(unbox, unboxAt::chestsLeftText);
  screen.tapToOpenHint = resolve(unbox, unboxAt::tapToOpenText);
  screen.tapToContinueHint = resolve(unbox, unboxAt::tapToContinueText);
  screen.openAllButton = resolve(unbox, unboxAt::openAllButton);
  screen.overviewScreen = resolve(unbox, unboxAt::overview);
  screen.overviewItemGrid = resolve(unbox, {unboxAt::overview, overviewAt::items});
  // The unbox screen's parent is the HUD's canvas, which holds the overview's settings corner.
  screen.settingsScreen =
      resolve(unbox ? unbox->parent() : nullptr, {layout::hud::canvas::chestSettings, overviewAt::settings::screen});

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
    // With a stored offset of 2 and three chests earned, the offsets 2, 3 and 4 pick cycle entries
    // 2, 0 and 1. The save then stores (2 + 3) % 3 = 2, where the next match goes on.
    for (int32_t i = 0; i < record->earnedCases; ++i) {
      addToChestQueue(chestCycle[static_cast<std::size_t>(offset % 3)]);
      offset = saturatingAdd(offset, 1);
    }
    // An unbox screen with nothing on it would hold the match's takings forever: with nothing
    // to open, the match ends as if no chest had been earned.
    if (!isChestQueueEmpty()) {
      if (GameUIManager* hud = gameUIManager.get()) hud->toggleResultsGameGUI(false);
      startChestQueue();
      // The match is not saved yet: saving adds the controller's counters to the profile and
      // leaves the scene, so rewards credited by the opening would come too late.
      return;
    }
  }
  if (GameManager* controller = gameManager.get()) controller->saveMatchResults(false);
}

void GameChestManager::closeChestRewardOVerview() {
  // Both screens are flipped rather than set, so this may only run while both are shown; a call at
  // another time would bring them up.
  clearOverviewItems();
  toggleOverviewScreen();
  toggleChestOpeningScreen();
  overviewList.clear();
  overviewListValues.clear();
}

void GameChestManager::updateOverviewUI() {
  GameManager* controller = gameManager.get();
  if (!controller) return;
  // Shows the stored balance plus the match's counter and writes nothing: 500 coins stored and 40
  // in the match show as 540.
  profile::Profile stored(engine());
  GameObject* overview = screen.overviewScreen.get();
  if (auto* coins = componentAt<platform::Text>(overview, overviewAt::path::coinsAmount))
    coins->setText(std::to_string(saturatingAdd(stored.readClamped(profile::ranged::availableCoins), controller->coins)));
  if (auto* gems = componentAt<platform::Text>(overview, overviewAt::path::gemsAmount))
    gems->setText(std::to_string(saturatingAdd(stored.readClamped(profile::ranged::availableGems), controller->gems)));
}

void GameChestManager::clearChestUnboxScreen() {
  for (int place : unboxAt::clearedWhenDone)
    if (GameObject* part = resolve(unboxScreen.get(), place)) part->setActive(false);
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
  // Without a controller there is no counter to credit, so the reward is dropped.
  if (!controller) return;
  // Coins and gems are set to the sum, so that no coin multiplier of the match applies.
  if (kind == names::coins || kind == names::gems)
    controller->modifyCurrency(kind, saturatingAdd(controller->getCurrency(kind), amount), true);
  else
    controller->modifyCurrency(kind, amount, false);
}

void GameChestManager::overviewOpened() {
  // The totals are worked out at this moment; a reward credited afterwards shows only when
  // updateOverviewUI runs again.
  updateOverviewUI();
  if (GameObject* hint = screen.tapToOpenHint.get()) hint->setActive(false);
}

}  // namespace pinrise
