/*
 * Connects the chest-opening core, ChestOpener, to the menu: it finds the core's screen parts,
 * switches menu screens around a queue, credits rewards to the wallet and logs them. When a queue
 * starts, the screen then shown is remembered and hidden; closing the reward overview brings it
 * back, resets the overview lists, moves the tutorial on and refreshes the badges. The menu-side
 * managers are looked up once, on creation, and each use tests for null, so a scene lacking one of
 * them skips that part of the work.
 */
#include "economy/ChestManager.h"

#include "economy/CollectAnimationManager.h"
#include "economy/PlayerInfoManager.h"
#include "economy/WalletChange.h"
#include "menu/IndicatorManager.h"
#include "menu/MenuUIManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ScrollRect.h"
#include "profile/Profile.h"
#include "shared/GameNames.h"
#include "shared/LedgerLine.h"
#include "shared/MatchArithmetic.h"
#include "shared/MenuLayout.h"

namespace pinrise {

using platform::GameObject;
namespace menuAt = layout::menu;

namespace {

// An unset reference, a child that does not exist and a child without the component all end as
// null, so callers need only one test.
template <class T>
T* partOf(const platform::Ref<GameObject>& object, std::size_t child) {
  GameObject* o = object ? object->child(child) : nullptr;
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

void ChestManager::onCreate() {
  // The search includes inactive objects, so a hidden menu is still found. Without one, the
  // managers are looked for on this object instead.
  GameObject* host = engine().findWithTagIncludingInactive("MenuManager");
  if (!host) host = &gameObject();
  menu_ = host->getComponent<MenuUIManager>();
  wallet_ = host->getComponent<PlayerInfoManager>();
  collect_ = host->getComponent<CollectAnimationManager>();
  indicators_ = host->getComponent<IndicatorManager>();

  // The configured parts, as the opening core drives them.
  GameObject* area = unboxScreenTransform.get();
  screen.effectAnimation = area ? partOf<platform::Animator>(unboxScreenTransform, menuAt::chestUnbox::area::effect)
                                : nullptr;
  // Parts are found by child index from shared/MenuLayout.h, so reordering the chest area's
  // children in the scene needs the same change there.
  GameObject* chest = area ? area->child(menuAt::chestUnbox::area::chest) : nullptr;
  screen.chestAnimation = chest ? chest->getComponent<platform::Animator>() : nullptr;
  if (chest) {
    GameObject* open = chest->child(menuAt::chestUnbox::chestChild::openChest);
    GameObject* closed = chest->child(menuAt::chestUnbox::chestChild::closedChest);
    screen.openChestImage = open ? open->getComponent<platform::Image>() : nullptr;
    screen.closedChestImage = closed ? closed->getComponent<platform::Image>() : nullptr;
  }
  screen.rewardPanel = unboxReward;
  screen.rewardAnimation = area ? partOf<platform::Animator>(unboxScreenTransform, menuAt::chestUnbox::area::rewardPanel)
                                : nullptr;
  screen.stepText = partOf<platform::Text>(unboxReward, menuAt::chestUnbox::rewardPanelChild::stepText);
  screen.rewardIcon = partOf<platform::Image>(unboxReward, menuAt::chestUnbox::rewardPanelChild::rewardIcon);
  screen.rewardAmountText = partOf<platform::Text>(unboxReward, menuAt::chestUnbox::rewardPanelChild::rewardAmount);
  screen.chestsLeftText = chestUnboxAmountText;
  screen.tapToOpenHint = tapToOpenText;
  screen.tapToContinueHint = tapToContinueText;
  screen.openAllButton = openAllButton;
  screen.overviewScreen = overviewScreen;
  screen.overviewItemGrid = overviewScreen ? overviewScreen->child(menuAt::chestUnbox::overviewChild::items) : nullptr;
  screen.settingsScreen = settingsScreen;
}

void ChestManager::onStart() {
  // The scene holds the overview shown, so that this flip leaves it hidden; the chest area waits
  // hidden too until a queue starts. The menu hides the unbox screen itself as it starts.
  ChestOpener::toggleOverviewScreen();
  updateChestScreenUI(false);
  if (GameObject* openAll = openAllButton.get()) openAll->setActive(false);
}

void ChestManager::onUpdate() {
  // K works only with developer keys on and no queue running, so it cannot add chests to one being
  // opened.
  if (!engine().devKeys || !engine().input().keyWentUp(platform::Key::K) || !isChestQueueEmpty()) return;
  addToChestQueue(names::golden);
  addToChestQueue(names::silver);
  startChestQueue();
}

void ChestManager::chestQueued() {
  profile::Profile stored(engine());
  // The saturating add keeps the count at its maximum instead of overflowing to a negative number.
  stored.set(profile::keys::chestsOpenedStat, saturatingAdd(stored.get(profile::keys::chestsOpenedStat), 1));
}

void ChestManager::setPreviousScreen() {
  MenuUIManager* menu = menu_.get();
  if (!menu) return;
  const platform::Ref<GameObject>* order[] = {&menu->shopScreen,       &menu->questsScreen,   &menu->settingsScreen,
                                              &menu->scoreboardScreen, &menu->upgradesScreen, &menu->skinsScreen,
                                              &menu->homeScreen};
  // The first active screen wins, so home is chosen only when none of the others is shown. If no
  // screen is active, previousScreen keeps its earlier value.
  for (const platform::Ref<GameObject>* candidate : order) {
    if (*candidate && (*candidate)->activeSelf()) {
      previousScreen = *candidate;
      return;
    }
  }
}

// The screen must be recorded before it is hidden, because setPreviousScreen recognises it by its
// being active.
void ChestManager::chestQueueStarting() {
  setPreviousScreen();
  if (GameObject* previous = previousScreen.get()) previous->setActive(false);
}

void ChestManager::toggleChestOpeningScreen() {
  MenuUIManager* menu = menu_.get();
  if (!menu) {
    log().write("(statChestQueue) MANAGER OBJECT NOT FOUND!");
    return;
  }
  // Called both to open and to close the unbox screen. The chest area is switched on either way,
  // which undoes the hiding done when the overview took its place.
  menu->toggleScreen(names::screen::chestunbox);
  updateChestScreenUI(true);
}

// Only the showing half touches the chest area. Hiding the overview does not bring the area back;
// toggleChestOpeningScreen does that.
void ChestManager::toggleOverviewScreen() {
  ChestOpener::toggleOverviewScreen();
  // The overview takes the chest area's place.
  if (overviewScreen && overviewScreen->activeSelf()) updateChestScreenUI(false);
}

void ChestManager::updateChestScreenUI(bool shown) {
  if (GameObject* area = unboxScreenTransform.get()) area->setActive(shown);
}

void ChestManager::creditReward(const std::string& kind, int32_t amount) {
  PlayerInfoManager* wallet = wallet_.get();
  CollectAnimationManager* collect = collect_.get();
  if (kind == names::coins) {
    if (collect) collect->StartCoinsCollectAnimation();
  } else if (kind == names::gems) {
    if (collect) collect->StartGemsCollectAnimation();
  }
  // The ledger records what applyToWallet reports, not the amount asked for, and 0 when it reports
  // nothing. Kinds other than coins and gems go through the same call, just without a collect
  // animation.
  LedgerLine("chest", creditedChest).add(kind, applyToWallet(wallet, kind, amount).value_or(0)).write(log());
}

void ChestManager::allChestsOpened() {
  // The two lists run in parallel, name and amount at the same index; stopping at the shorter one
  // avoids reading past its end.
  for (std::size_t i = 0; i < overviewList.size() && i < overviewListValues.size(); ++i)
    log().write(overviewList[i] + " : " + std::to_string(overviewListValues[i]));
}

// Leaves the overview in a fixed order: the earlier screen comes back first, then the overview and
// the unbox screen are toggled. Both toggles are flips, so this must run only while the overview
// is shown.
void ChestManager::closeChestRewardOVerview() {
  clearOverviewItems();
  if (GameObject* previous = previousScreen.get()) {
    previous->setActive(true);
    if (previous->name() == "QuestScreen") {
      GameObject* scroll = previous->child(menuAt::listScreen::scroll);
      // A returning quest list starts at its top, which is vertical position 1, and plays its
      // opening animation again.
      if (auto* view = scroll ? scroll->getComponent<platform::ScrollRect>() : nullptr)
        view->setVerticalNormalizedPosition(1);
      if (auto* animation = previous->getComponent<platform::Animator>()) animation->setTrigger("open");
    }
  }
  toggleOverviewScreen();
  toggleChestOpeningScreen();
  MenuUIManager* menu = menu_.get();
  // Home's state is read after the earlier screen has been restored, so the settings option is
  // switched off only when the player did not return to home.
  if (menu && !(menu->homeScreen && menu->homeScreen->activeSelf())) toggleSettingsOption(false);
  overviewList.clear();
  overviewListValues.clear();
  if (menu && menu->tutorialHandProgress == 1) {
    menu->manageTutorialProgress(1);
    chestTutorialPassed();
  }
  // Badges are refreshed last, once the tutorial step has been stored and the screens have been
  // switched.
  if (IndicatorManager* badges = indicators_.get()) badges->UpdateIndicators();
}

void ChestManager::chestTutorialPassed() {
  profile::Profile stored(engine());
  // The step only moves forward: 3 becomes 6, while 6 or 8 stays as it is.
  if (stored.get(profile::keys::tutorialStep) > 5) return;
  stored.set(profile::keys::tutorialStep, 6);
  stored.save();
}

}  // namespace pinrise
