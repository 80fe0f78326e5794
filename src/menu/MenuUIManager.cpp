/*
 * Runs the menu scene by switching objects on and off and then reading back which ones are active.
 * onStart gathers the tagged objects and sibling components, then dresses the skins, draws the
 * wallet, readies quests and badges and presents the tutorial. toggleScreen flips a screen against
 * the home screen, updateMenuState works out menuState from the active flags, and setTutorialUI
 * comes last because it reads that state. The back key goes by menuState too and clicks the
 * screen's own close button. The tutorial step is read from the stored profile, while progress
 * within a lesson is held in tutorialHandProgress.
 */
#include "menu/MenuUIManager.h"

#include <array>
#include <utility>

#include "economy/DailyRewardsManager.h"
#include "economy/PlayerInfoManager.h"
#include "match/HintHand.h"
#include "menu/IndicatorManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/MainLoop.h"
#include "platform/PictureRequests.h"
#include "platform/ScrollRect.h"
#include "profile/Profile.h"
#include "progression/QuestManager.h"
#include "progression/SkinManager.h"
#include "progression/SkinsScreenManager.h"
#include "shared/AmountText.h"
#include "shared/AudioManager.h"
#include "shared/GameNames.h"
#include "shared/MenuLayout.h"
#include "shared/PlayerMatchData.h"

namespace pinrise {

using platform::GameObject;
using layout::resolve;
namespace menuAt = layout::menu;

namespace {

void setActive(GameObject* object, bool active) {
  if (object) object->setActive(active);
}

// Tests the object's own flag, which stays true under a hidden parent; pressBackKey needs real
// visibility and asks activeInHierarchy instead.
bool isActive(const platform::Ref<GameObject>& object) { return object && object->activeSelf(); }

platform::Button* buttonAt(GameObject* root, const layout::LayoutPath& path) {
  GameObject* o = resolve(root, path);
  return o ? o->getComponent<platform::Button>() : nullptr;
}

}  // namespace

std::string MenuUIManager::AbbreviateAmount(int32_t amount) { return abbreviateAmount(amount); }

// Read from the profile at each call and not cached, so a step stored elsewhere counts from the
// next call on.
int32_t MenuUIManager::storedTutorialStep() const {
  return profile::Profile(engine()).get(profile::keys::tutorialStep);
}

// --- the menu start -----------------------------------------------------------------------------

void MenuUIManager::onStart() {
  // The time scale belongs to the engine and not to this scene, so a value left by whatever ran
  // before would otherwise carry over into the menu.
  engine().time().timeScale = 1;
  introScreenCheck();
  // Comes before the music is chosen: PlayMusic gets currentLevel as resetForMenu leaves it.
  clearMatchData();
  if (AudioManager* audio = AudioManager::audioInstance; audio && PlayerMatchData::matchInstance)
    audio->PlayMusic(PlayerMatchData::matchInstance->currentLevel);
  // From here on the wallet, skin, badge and reward references are set; the calls below skip their
  // work or show 0 when one is missing.
  gatherReferences();
  // Opened by a tap, each springs in at once: the renderer has its pictures and texts ready.
  // The chest screen too: it opens over the shop and the quests.
  engine().pictures().prepareHidden({shopScreen, questsScreen, upgradesScreen, scoreboardScreen, levelSelectScreen,
                                     settingsScreen, skinsScreen, chestUnboxScreen});
  setActive(shopScreen.get(), false);
  setActive(questsScreen.get(), false);
  setActive(chestUnboxScreen.get(), false);
  // Whether a reward waits is decided once, here; the tutorial's presentation or the first frame
  // past the lessons shows it. A menu without the manager has none.
  DailyRewardsManager* daily = dailyRewards_.get();
  dailyRewardActive_ = daily && daily->IsDailyRewardAvailable() == 1;
  loadSkinData();
  updatePlayerUIData();
  // The day's quests first, though their screen is hidden: the badge counts their cards, and a
  // draw made later would zero what today's matches have counted.
  if (GameObject* quests = questsScreen.get())
    if (QuestManager* manager = quests->getComponent<QuestManager>()) manager->StartDay();
  if (IndicatorManager* badges = indicators_.get()) badges->UpdateIndicators();
  setTutorialUI(storedTutorialStep());
  manageTutorialHands(false);
}

// Shows the intro once for the life of the match record: the flag is set as soon as the screen
// opens, so later menu starts with the same record pass it over. Without a record there is no
// intro.
void MenuUIManager::introScreenCheck() {
  PlayerMatchData* record = PlayerMatchData::matchInstance;
  if (!record || record->introScreenSeen != 0) return;
  setActive(introScreen.get(), true);
  record->introScreenSeen = 1;
}

void MenuUIManager::clearMatchData() {
  if (PlayerMatchData* record = PlayerMatchData::matchInstance) record->resetForMenu();
}

// Fills the references the other methods rely on. The HUD list is cleared first and the text lists
// are replaced whole, so a second call would not double them.
void MenuUIManager::gatherReferences() {
  menuGUIelements_.clear();
  for (GameObject* o : engine().findAllWithTag("MenuGUI")) menuGUIelements_.emplace_back(o);
  tapToPlayRef_ = engine().findWithTag("TapToPlay");
  auto texts = [this](std::string_view tag) {
    std::vector<platform::Ref<platform::Text>> found;
    for (GameObject* o : engine().findAllWithTag(tag))
      if (auto* t = o->getComponent<platform::Text>()) found.emplace_back(t);
    return found;
  };
  coinsTexts_ = texts("Coins");
  gemsTexts_ = texts("Gems");
  GameObject* ball = engine().findWithTag("Ball");
  // The animator that StartGame triggers sits on the parent of the object tagged "Ball", not on
  // the ball itself.
  GameObject* pinBall = ball ? ball->parent() : nullptr;
  menuAnimation_ = pinBall ? pinBall->getComponent<platform::Animator>() : nullptr;
  playerInfo_ = gameObject().getComponent<PlayerInfoManager>();
  indicators_ = gameObject().getComponent<IndicatorManager>();
  dailyRewards_ = gameObject().getComponent<DailyRewardsManager>();
  skinManager_ = gameObject().getComponent<SkinManager>();
}

void MenuUIManager::loadSkinData() {
  // The clamped reads report a damaged number once, here, as the menu starts.
  profile::Profile stored(engine());
  SkinManager* skins = skinManager_.get();
  const int32_t ballSkin = stored.readClamped(profile::ranged::ballSkin);
  if (skins) skins->ChangeSkin("ball", ballSkin);
  const int32_t pinSkin = stored.readClamped(profile::ranged::pinSkin);
  if (skins) skins->ChangeSkin("pin", pinSkin);
}

// Forced, it overwrites both stored skins. Otherwise it fills in only the missing keys: with a
// ball skin stored and no pin skin, just the pin skin is written. When both are present nothing is
// written or saved.
void MenuUIManager::saveSkinData(bool force) {
  profile::Profile stored(engine());
  // The skins worn; without the catalogue on the menu, the stored ones (1 for a new player).
  SkinManager* skins = skinManager_.get();
  const int32_t ballSkin = skins ? skins->ballSkin : stored.readClamped(profile::ranged::ballSkin);
  const int32_t pinSkin = skins ? skins->pinSkin : stored.readClamped(profile::ranged::pinSkin);
  if (force) {
    stored.set(profile::keys::ballSkin, ballSkin);
    stored.set(profile::keys::pinSkin, pinSkin);
    stored.save();
    return;
  }
  const bool hasBall = stored.has(profile::keys::ballSkin);
  const bool hasPin = stored.has(profile::keys::pinSkin);
  if (hasBall && hasPin) return;
  if (!hasBall) stored.set(profile::keys::ballSkin, ballSkin);
  if (!hasPin) stored.set(profile::keys::pinSkin, pinSkin);
  stored.save();
}

// The wallet has to load before the counters are drawn, since updateText takes its shown amounts.
// Without a wallet the counters read 0.
void MenuUIManager::updatePlayerUIData() {
  PlayerInfoManager* wallet = playerInfo_.get();
  if (wallet) wallet->LoadPlayerData();
  updateText("coins");
  updateText("gems");
  log().write("HIGHEST REACHED LEVEL : " + std::to_string(wallet ? wallet->levelReached : 0));
}

// --- every frame --------------------------------------------------------------------------------

void MenuUIManager::onUpdate() {
  // Handles the reward once the lessons are past. In steps 2 to 5 setTutorialUI hands it out
  // instead, and in steps 0 and 1 it goes on waiting.
  if (dailyRewardActive_ && storedTutorialStep() > 5) takePendingReward();
  // On a desktop Escape is the phone's back key.
  if (engine().input().keyWentDown(platform::Key::Escape)) pressBackKey();
}

void MenuUIManager::takePendingReward() {
  if (!dailyRewardActive_) return;
  // Cleared before the call, so that a toggleScreen made while the reward opens cannot come back
  // through setTutorialUI and activate it twice.
  dailyRewardActive_ = false;
  if (DailyRewardsManager* daily = dailyRewards_.get()) daily->ActivateDailyRewards();
}

void MenuUIManager::pressBackKey() {
  // The paths below start at the home screen's parent, which holds the other screens as well.
  GameObject* safeArea = homeScreen ? homeScreen->parent() : nullptr;
  // Which control the back key presses on each screen, from the menu's canvas.
  static const std::array<std::pair<const char*, layout::LayoutPath>, 8> closeControls = {{
      {"upgrades", {menuAt::safeArea::upgrades, menuAt::listScreen::closeButton}},
      {"scoreboard", {menuAt::safeArea::scoreboard, menuAt::scoreboard::closeButton}},
      {"settings", menuAt::path::settingsScreen.then(menuAt::settings::closeButton)},
      {"shop", {menuAt::safeArea::shop, menuAt::listScreen::closeButton}},
      {"skins", {menuAt::safeArea::skins, menuAt::skins::backButton}},
      {"quests", {menuAt::safeArea::quests, menuAt::listScreen::closeButton}},
      {"dailyrewards", menuAt::path::dailyRewardClaim},
      {"levelselect", {menuAt::safeArea::levelSelect, menuAt::levelSelect::closeButton}},
  }};
  if (menuState == "home") {
    log().write("app exits here");
    // The platform gets the first chance to leave in its own way; the engine quits only when that
    // reports false.
    if (!platform::leaveByGoingBack()) engine().quit();
    return;
  }
  platform::Button* pressed = nullptr;
  if (menuState == "chestunbox") {
    // Only the overview has a way out; the chests themselves are opened, not left.
    GameObject* overview = resolve(safeArea, {menuAt::safeArea::chestUnbox, menuAt::chestUnbox::overview});
    if (overview && overview->activeSelf()) pressed = buttonAt(safeArea, menuAt::path::overviewClose);
  } else {
    // Compares menuState by text, so these names must match those updateMenuState assigns. A
    // screen without an entry, or a path that finds no button, leaves the key without effect.
    for (const auto& [state, path] : closeControls)
      if (menuState == state) pressed = buttonAt(safeArea, path);
  }
  // A control that cannot be seen cannot be pressed, by the back key either.
  if (pressed && pressed->gameObject().activeInHierarchy()) pressed->click();
}

// --- screens ------------------------------------------------------------------------------------

void MenuUIManager::flip(GameObject* object) {
  if (object) object->setActive(!object->activeSelf());
}

// The same call opens and closes: from home, "shop" hides home and shows the shop, and "shop"
// again reverses both. It relies on exactly one of the two being active beforehand, so one list
// screen must be closed before another is opened. The state is worked out after the flips because
// it is read from their flags.
void MenuUIManager::commonPath(GameObject* screen) {
  flip(homeScreen.get());
  flip(screen);
  toggleMenuGUI();
  updateMenuState();
}

void MenuUIManager::toggleScreen(const std::string& screenName) {
  const std::pair<const char*, GameObject*> common[] = {
      {names::screen::upgrades, upgradesScreen.get()},       {names::screen::scoreboard, scoreboardScreen.get()},
      {names::screen::shop, shopScreen.get()},               {names::screen::quests, questsScreen.get()},
      {names::screen::levelselect, levelSelectScreen.get()},
  };
  bool known = false;
  for (auto [name, screen] : common) {
    if (screenName != name) continue;
    commonPath(screen);
    known = true;
  }
  if (known) {
  } else if (screenName == names::screen::settings) {
    // With no chest opening in front, settings trade places with the home screen like the other
    // screens.
    if (!isActive(chestUnboxScreen)) {
      commonPath(settingsScreen.get());
    } else {
      // Over a chest opening: only the settings and their two companions change.
      GameObject* settings = settingsScreen.get();
      // The screen under the chest and the HUD stay as they are, and menuState is not worked out
      // again, so it remains "chestunbox".
      flip(settings);
      if (settings && settings->parent()) flip(settings->parent()->child(menuAt::settingsCorner::button));
      if (settings) flip(settings->child(menuAt::settings::backdrop));
    }
  } else if (screenName == names::screen::skins) {
    toggleSkins();
  } else if (screenName == names::screen::chestunbox) {
    // Flipped alone, since it lies over whichever screen opened it; closing it brings that
    // screen's name back into menuState.
    flip(chestUnboxScreen.get());
    updateMenuState();
  } else if (screenName == names::screen::dailyrewards) {
    flip(dailyRewardsScreen.get());
    updateMenuState();
  } else {
    log().write("(toggleScreen) INCORRECT SCREEN NAME!");
  }
  // Runs for an unknown name too. Home is judged by its flag and not by menuState: with a chest
  // open over the shop home is off, so 11 is passed and the navigation stays hidden.
  setTutorialUI(isActive(homeScreen) ? 10 : 11);
}

void MenuUIManager::toggleSkins() {
  flip(homeScreen.get());
  flip(skinsScreen.get());
  // Only on opening: both lists go back to their top, whatever position they were left in.
  if (isActive(skinsScreen)) {
    for (int list : {menuAt::skins::ballsTab, menuAt::skins::pinsTab}) {
      GameObject* scroll = resolve(skinsScreen.get(), layout::LayoutPath{list}.then(menuAt::skins::listScroll));
      if (auto* view = scroll ? scroll->getComponent<platform::ScrollRect>() : nullptr)
        view->setVerticalNormalizedPosition(1);
    }
  }
  toggleMenuGUI();
  updateMenuState();
  // Back on the home screen the skins chosen on the skins screen are worn and stored, when
  // either of them changed.
  if (menuState != names::screen::home) return;
  SkinManager* skins = skinManager_.get();
  SkinsScreenManager* screen = skinsScreen ? skinsScreen->getComponent<SkinsScreenManager>() : nullptr;
  if (!skins || !screen) return;
  // The skins screen keeps its choice in its own indices, so nothing is worn or written until the
  // player returns, and an unchanged choice costs no save.
  if (skins->ballSkin == screen->ballIndex && skins->pinSkin == screen->pinIndex) return;
  skins->ChangeSkin("pin", screen->pinIndex);
  skins->ChangeSkin("ball", screen->ballIndex);
  // Must follow both ChangeSkin calls: saveSkinData takes its values from the catalogue and not
  // from the skins screen.
  saveSkinData(true);
}

// The first active screen in this order wins. Daily rewards and the chest come first because they
// open over others: a chest over the shop gives "chestunbox", and "shop" once it closes. When none
// is active the last state is kept.
void MenuUIManager::updateMenuState() {
  const std::pair<const char*, const platform::Ref<GameObject>*> order[] = {
      {names::screen::dailyrewards, &dailyRewardsScreen}, {names::screen::chestunbox, &chestUnboxScreen},
      {names::screen::shop, &shopScreen},                 {names::screen::home, &homeScreen},
      {names::screen::settings, &settingsScreen},         {names::screen::scoreboard, &scoreboardScreen},
      {names::screen::skins, &skinsScreen},               {names::screen::upgrades, &upgradesScreen},
      {names::screen::quests, &questsScreen},             {names::screen::levelselect, &levelSelectScreen},
  };
  for (auto [name, screen] : order) {
    if (isActive(*screen)) {
      menuState = name;
      return;
    }
  }
}

void MenuUIManager::toggleMenuGUI() {
  // Each element is inverted rather than set, so one that was hidden by other means would appear
  // here; calls have to come in pairs to restore the HUD.
  for (auto& element : menuGUIelements_) {
    GameObject* o = element.get();
    if (!o || o->name() == "Coins" || o->name() == "Gems") continue;
    o->setActive(!o->activeSelf());
  }
}

void MenuUIManager::updateText(const std::string& textType) {
  PlayerInfoManager* wallet = playerInfo_.get();
  if (textType == names::coins) {
    for (auto& t : coinsTexts_)
      if (t) t->setText(AbbreviateAmount(wallet ? wallet->shownCoins : 0));
  } else if (textType == names::gems) {
    for (auto& t : gemsTexts_)
      if (t) t->setText(AbbreviateAmount(wallet ? wallet->shownGems : 0));
  } else {
    log().write("(updateText) INCORRECT TEXT TYPE!");
  }
}

// Stores the skins a new player never chose, then clears the scene for the launch. Unlike
// toggleMenuGUI this hides the coin and gem counters too, and sets the flags instead of flipping
// them.
void MenuUIManager::StartGame() {
  saveSkinData(false);
  if (platform::Animator* animation = menuAnimation_.get()) animation->setTrigger("StartAnimation");
  manageTutorialHands(true);
  setActive(tapToPlayRef_.get(), false);
  for (auto& element : menuGUIelements_) setActive(element.get(), false);
}

void MenuUIManager::playClickSound() { playSound(names::sound::click); }

// --- the tutorial -------------------------------------------------------------------------------

void MenuUIManager::setTutorialUI(int32_t tutorialStep) {
  if (tutorialStep == 10) tutorialStep = storedTutorialStep();
  GameObject* safeArea = homeScreen ? homeScreen->parent() : nullptr;
  GameObject* homeOnly = resolve(safeArea, menuAt::path::homeOnlyElement);
  GameObject* homeChild0 = homeScreen ? homeScreen->child(0) : nullptr;
  GameObject* row = navigationButtons ? navigationButtons->child(menuAt::navigation::buttons) : nullptr;
  // Shows the first `shown` buttons and hides the rest: 2 leaves buttons 0 and 1 on.
  auto showNavigation = [row](int shown) {
    if (!row) return;
    for (int i = 0; i < menuAt::navigation::count; ++i) setActive(row->child(std::size_t(i)), i < shown);
  };
  const bool onHome = menuState == names::screen::home;

  if (tutorialStep == 11) {
    setActive(homeScreen.get(), false);
    setActive(dailyRewardsScreen.get(), false);
    // Its parent is off at this point, so the flag shows only when home opens again, where step 0
    // turns it off once more.
    setActive(homeChild0, true);
    showNavigation(0);
    return;
  }
  setActive(homeScreen.get(), true);
  if (tutorialStep == 0 || tutorialStep == 1) setActive(dailyRewardsScreen.get(), false);
  // Sits behind the check for 11, so a waiting reward opens only when home is presented, never
  // while another screen is being opened.
  if (tutorialStep >= 2 && tutorialStep <= 5) takePendingReward();
  if (tutorialStep >= 0 && tutorialStep <= 5) {
    setActive(homeOnly, onHome);
    setActive(homeChild0, tutorialStep != 0);
    // Buttons unlock as the lessons advance: none at step 0, one at 1 and 2, two at 3 and 4, three
    // at 5. Steps outside 0 to 5 fall through to the full row.
    showNavigation(tutorialStep == 0 ? 0 : tutorialStep <= 2 ? 1 : tutorialStep <= 4 ? 2 : 3);
    return;
  }
  setActive(homeOnly, true);
  setActive(homeChild0, true);
  showNavigation(menuAt::navigation::count);
}

// Looks the hand's place up by stored step and lesson progress. At step 3 with progress 1 the
// third row gives position 6, shown; at step 4 the hand is hidden whatever the progress.
void MenuUIManager::manageTutorialHands(bool off) {
  const int32_t s = storedTutorialStep();
  const int32_t p = tutorialHandProgress;
  // Also keeps `s - 1` inside the table's six rows.
  if (s < 1 || s > 6) return;
  HintHand* hand = hinthand.get();
  if (!hand) return;
  struct Move {
    int32_t position;
    bool show;
  };
  constexpr Move hide{1, false};
  // A negative position means no move at all: the hand stays where it is, shown or hidden, whereas
  // `hide` does switch it off.
  constexpr Move none{-1, false};
  // Rows: steps 1 to 6; columns: hand progress 0, 1, 2, other.
  static constexpr Move table[6][4] = {
      {{1, true}, {4, true}, {0, true}, none},
      {hide, {0, true}, {0, true}, {0, true}},
      {{2, true}, {6, true}, none, none},
      {hide, hide, hide, hide},
      {{3, true}, {5, true}, hide, none},
      {hide, hide, hide, hide},
  };
  const Move move = table[s - 1][p >= 0 && p <= 2 ? p : 3];
  if (move.position >= 0) hand->MoveHandMenu(move.position, move.show);
  // Hides the hand last, so it overrides whatever the table has just shown.
  if (off) hand->MoveHandMenu(hide.position, hide.show);
}

void MenuUIManager::manageTutorialProgress(int32_t progressValue) {
  const int32_t s = storedTutorialStep();
  // A lesson can begin only at an odd step, but one already under way goes on even if the stored
  // step has turned even in the meantime.
  if (tutorialHandProgress != 0 || s % 2 != 0) {
    // Only the report that matches the current progress advances it: at 1, a report of 1 gives 2,
    // while a repeated 0 or an early 2 changes nothing. Finishing 2 gives 3, which wraps to 0 for
    // the next lesson.
    if (progressValue == tutorialHandProgress) tutorialHandProgress = progressValue + 1;
    if (tutorialHandProgress >= 3) tutorialHandProgress = 0;
  }
  manageTutorialHands(false);
}

}  // namespace pinrise
