/*
 * Turns a press on a menu button into its action, chosen in ManageButton by the button's type
 * string. Opening, buying and claiming go straight to the managers found at creation. Closing
 * starts a task that waits for animations, fetches the menu again and toggles the screen only if
 * it is still active. The shop, upgrades and quests share one closing sequence, which also refuses
 * to close before the tutorial has got far enough.
 */
#include "menu/MenuButtonReferenceManager.h"

#include "economy/ChestManager.h"
#include "economy/DailyOfferManager.h"
#include "match/HintHand.h"
#include "menu/IndicatorManager.h"
#include "menu/MenuUIManager.h"
#include "menu/ScoreTable.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ScrollRect.h"
#include "progression/AchievementManager.h"
#include "progression/QuestManager.h"
#include "profile/Profile.h"
#include "shared/AnimationWait.h"
#include "shared/GameNames.h"
#include "shared/MenuLayout.h"

namespace pinrise {

using platform::GameObject;
using platform::Task;
namespace menuAt = layout::menu;
namespace screenName = names::screen;

namespace {

bool isActive(const GameObject* o) { return o && o->activeSelf(); }

void scrollToTop(GameObject* holder) {
  if (auto* view = holder ? holder->getComponent<platform::ScrollRect>() : nullptr) view->setVerticalNormalizedPosition(1);
}

}  // namespace

// The managers are looked up once, on an object that may still be inactive. If it is not found the
// references stay empty, which is why each use below checks for null.
void MenuButtonReferenceManager::onCreate() {
  GameObject* host = engine().findWithTagIncludingInactive("MenuManager");
  if (!host) return;
  chestManager_ = host->getComponent<ChestManager>();
  menuUIManager_ = host->getComponent<MenuUIManager>();
  indicatorManager_ = host->getComponent<IndicatorManager>();
  dailyOfferManager_ = host->getComponent<DailyOfferManager>();
}

// Reads the profile on each call, so a closing sequence that asks after its wait gets the step as
// it is then, not as it was at the press.
int MenuButtonReferenceManager::tutorialStep() const {
  return profile::Profile(engine()).get(profile::keys::tutorialStep);
}

void MenuButtonReferenceManager::updateHandVisibility() {
  MenuUIManager* menu = menuUIManager_.get();
  if (HintHand* hand = menu ? menu->hinthand.get() : nullptr) hand->UpdateHandVisibility();
}

void MenuButtonReferenceManager::startClosing(Task sequence) { closing_ = startTask(std::move(sequence)); }

void MenuButtonReferenceManager::ManageButton() {
  MenuUIManager* menu = menuUIManager_.get();
  auto click = [menu] {
    if (menu) menu->playClickSound();
  };
  auto toggle = [menu](const char* name) {
    if (menu) menu->toggleScreen(name);
  };
  auto progress = [menu](int value) {
    if (menu) menu->manageTutorialProgress(value);
  };
  const std::string& type = buttonType;
  const int step = tutorialStep();

  if (type.rfind("closeButton", 0) == 0) {
    // The sequence already under way closes the screen; a second press adds only its click.
    const bool busy = closing();
    // Only the choice of sequence is made here; the task itself is created further down, and only
    // when no close is under way.
    Task (MenuButtonReferenceManager::*sequence)() = nullptr;
    if (type == "closeButtonShop") sequence = &MenuButtonReferenceManager::CloseShop;
    else if (type == "closeButtonSettings") sequence = &MenuButtonReferenceManager::CloseSettings;
    else if (type == "closeButtonUpgrades") sequence = &MenuButtonReferenceManager::CloseUpgrades;
    else if (type == "closeButtonQuests") sequence = &MenuButtonReferenceManager::CloseQuests;
    else if (type == "closeButtonScoreboard") sequence = &MenuButtonReferenceManager::CloseScoreboard;
    else if (type == "closeButtonLevelSelect") sequence = &MenuButtonReferenceManager::CloseLevelSelect;
    // An unknown name that starts with "closeButton" leaves this null and falls through to the
    // error log at the end.
    if (sequence) {
      click();
      if (!busy) startClosing((this->*sequence)());
      return;
    }
  }

  if (type == "shopButton") {
    toggle(screenName::shop);
    click();
    progress(0);
  } else if (type == "questsButton") {
    // At tutorial step 5 the quests screen stays as it is and the press only clicks.
    if (step != 5) {
      toggle(screenName::quests);
      if (QuestManager* quests = questManager()) quests->UpdateQuests();
      if (AchievementManager* achievements = achievementManager()) achievements->RefreshAchievementsUI();
      progress(0);
    }
    click();
  } else if (type == "upgradesButton") {
    // Steps 3 and 5 keep the upgrades screen from being toggled; the click still sounds.
    if (step != 3 && step != 5) {
      toggle(screenName::upgrades);
      progress(0);
    }
    click();
  } else if (type == "settingsButton") {
    toggle(screenName::settings);
    click();
    GameObject* unbox = menu ? menu->chestUnboxScreen.get() : nullptr;
    // While the chest overview is showing, the hint hand is left alone. CloseSettings keeps the
    // same rule.
    if (!isActive(unbox ? unbox->child(menuAt::chestUnbox::overview) : nullptr)) updateHandVisibility();
  } else if (type == "levelSelectButton") {
    toggle(screenName::levelselect);
    click();
    updateHandVisibility();
  } else if (type == "buyOffer") {
    click();
    // This control is the offer item's buy control: its item is the offer bought.
    if (step == 6)
      if (DailyOfferManager* offers = dailyOfferManager_.get()) offers->BuyOffer(gameObject().parent());
  } else if (type == "shopPlatinumChest" || type == "shopGoldenChest") {
    // The wallet charges first; the chest is queued only once it has.
    const bool platinum = type == "shopPlatinumChest";
    // At step 6 both chests can be bought. Before that the golden one is refused, and the platinum
    // one only while the hand progress is 2: at step 3 with progress 1, platinum passes and golden
    // does not.
    const bool allowed = platinum ? (!menu || menu->tutorialHandProgress != 2 || step == 6) : step == 6;
    DailyOfferManager* offers = dailyOfferManager_.get();
    ChestManager* chests = chestManager_.get();
    // The price check must stay last in this condition: it charges the wallet, so it may run only
    // when the press is allowed and there is a chest manager to queue the chest.
    if (allowed && offers && chests &&
        offers->ShopPriceCheck(platinum ? names::gems : names::coins, platinum ? 50 : 5000,
                              platinum ? names::platinum : names::golden) == 1) {
      chests->addToChestQueue(platinum ? names::platinum : names::golden);
      chests->startChestQueue();
    }
    click();
  } else if (type == "questClaimButton") {
    if (QuestManager* quests = questManager()) quests->ClaimQuest();
  } else if (type == "commonAdQuest" || type == "rareAdQuest" || type == "epicAdQuest") {
    // Cuts the seven letters of "AdQuest" off the end: "commonAdQuest" gives "common".
    if (QuestManager* quests = questManager()) quests->StartAdQuest(type.substr(0, type.size() - 7));
  } else {
    log().write("(ManageButton) WRONG BUTTON TYPE!");
  }
}

// --- closing sequences --------------------------------------------------------------------------

AchievementManager* MenuButtonReferenceManager::achievementManager() const {
  IndicatorManager* badges = indicatorManager_.get();
  GameObject* list = badges ? badges->achList.get() : nullptr;
  return list ? list->getComponent<AchievementManager>() : nullptr;
}

QuestManager* MenuButtonReferenceManager::questManager() const {
  MenuUIManager* menu = menuUIManager_.get();
  GameObject* screen = menu ? menu->questsScreen.get() : nullptr;
  return screen ? screen->getComponent<QuestManager>() : nullptr;
}

Task MenuButtonReferenceManager::CloseLevelSelect() {
  MenuUIManager* menu = menuUIManager_.get();
  if (!menu) co_return;
  // The reference is copied before the wait, so the checks afterwards are about the same screen
  // this close began with.
  platform::Ref<GameObject> screen = menu->levelSelectScreen;
  co_await waitForAnimation(screen, 1, 2, "MenuButtonReferenceManager");
  // The menu may have gone during the wait, so the pointer taken before it is not used again.
  menu = menuUIManager_.get();
  // A close that finds its screen gone has nothing to close: toggling would open it again.
  if (!menu || !isActive(screen.get())) co_return;
  menu->toggleScreen(screenName::levelselect);
  scrollToTop(screen->child(menuAt::levelSelect::scroll));
  updateHandVisibility();
}

Task MenuButtonReferenceManager::CloseSettings() {
  MenuUIManager* menu = menuUIManager_.get();
  if (!menu) co_return;
  platform::Ref<GameObject> screen = menu->settingsScreen;
  // Settings has a closing animation of its own, which has to be triggered before the wait.
  if (auto* animation = screen ? screen->getComponent<platform::Animator>() : nullptr) animation->setTrigger("pop");
  co_await waitForAnimation(screen, 0.9f, 2, "MenuButtonReferenceManager");
  menu = menuUIManager_.get();
  if (!menu || !isActive(screen.get())) co_return;
  menu->toggleScreen(screenName::settings);
  GameObject* unbox = menu->chestUnboxScreen.get();
  if (!isActive(unbox ? unbox->child(menuAt::chestUnbox::overview) : nullptr)) updateHandVisibility();
}

// Screen and name are taken by value because the coroutine uses them after it has been suspended,
// when a caller's temporary could be gone.
Task MenuButtonReferenceManager::closeListScreen(platform::Ref<GameObject> screen, std::string name, int lessonStep) {
  co_await waitForAnimation(screen, 1, 2, "MenuButtonReferenceManager");
  MenuUIManager* menu = menuUIManager_.get();
  const int step = tutorialStep();
  // For the shop the lesson step is 5: at step 4 it stays open, at step 5 it closes once the hand
  // progress is 2 or more, and at step 6 it closes regardless of the hand.
  const bool lessonDone = step > lessonStep || (step == lessonStep && menu && menu->tutorialHandProgress >= 2);
  if (!menu || !lessonDone || !isActive(screen.get())) co_return;
  scrollToTop(screen->child(menuAt::listScreen::scroll));
  menu->toggleScreen(name);
  menu->setTutorialUI(10);
  menu->manageTutorialProgress(2);
  if (IndicatorManager* badges = indicatorManager_.get()) badges->UpdateIndicators();
}

Task MenuButtonReferenceManager::CloseShop() {
  MenuUIManager* menu = menuUIManager_.get();
  if (!menu) co_return;
  co_await closeListScreen(menu->shopScreen, screenName::shop, 5);
}

Task MenuButtonReferenceManager::CloseUpgrades() {
  MenuUIManager* menu = menuUIManager_.get();
  if (!menu) co_return;
  // Lesson step 1: from step 2 on, the upgrades screen closes whatever the hand progress is.
  co_await closeListScreen(menu->upgradesScreen, screenName::upgrades, 1);
}

Task MenuButtonReferenceManager::CloseQuests() {
  MenuUIManager* menu = menuUIManager_.get();
  if (!menu) co_return;
  platform::Ref<GameObject> screen = menu->questsScreen;
  co_await waitForAnimation(screen, 1, 2, "MenuButtonReferenceManager");
  profile::Profile stored(engine());
  // Resets the stored progress before the shared sequence runs. Step 4 is already past lesson step
  // 3, so this reset does not keep the screen from closing.
  if (tutorialStep() == 4 && stored.get(profile::keys::tutorialProgress) == 1) stored.set(profile::keys::tutorialProgress, 0);
  co_await closeListScreen(screen, screenName::quests, 3);
}

Task MenuButtonReferenceManager::CloseScoreboard() {
  MenuUIManager* menu = menuUIManager_.get();
  if (!menu) co_return;
  platform::Ref<GameObject> screen = menu->scoreboardScreen;
  GameObject* scroll = screen ? screen->child(menuAt::scoreboard::scroll) : nullptr;
  platform::Ref<GameObject> rows = scroll ? scroll->child(menuAt::scoreboard::rows) : nullptr;
  co_await waitForAnimation(screen, 1, 2, "MenuButtonReferenceManager");
  // The scoreboard's reveal runs to its end before the screen goes; a board with no table
  // reveals nothing.
  platform::Ref<ScoreTable> table = screen ? screen->getComponent<ScoreTable>() : nullptr;
  while (table && !table->entryAnimationFinished) co_await platform::waitSeconds(0.01f);
  // Picked only after the reveal has finished; a board without rows gives an empty reference.
  platform::Ref<GameObject> lastRow = rows && rows->childCount() ? rows->child(rows->childCount() - 1) : nullptr;
  co_await waitForAnimation(lastRow, 0.95f, 2, "MenuButtonReferenceManager");
  menu = menuUIManager_.get();
  // The waits above can be long, so the screen may have been closed by other means; toggling it
  // then would open it again.
  if (!menu || !isActive(screen.get())) co_return;
  scrollToTop(scroll);
  menu->toggleScreen(screenName::scoreboard);
}

}  // namespace pinrise
