#pragma once
// The menu scene's screens, on the object tagged "MenuManager": opens and closes the screens laid
// over the home screen by name, knows which one is in front, keeps the coin and gem counters,
// starts a game, and presents the first-play tutorial (which navigation buttons show, where the
// hint hand points, how far the player is through a lesson). The scene's tree is in
// shared/MenuLayout.h.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace pinrise {

class DailyRewardsManager;
class HintHand;
class PlayerInfoManager;
class IndicatorManager;
class SkinManager;

class MenuUIManager : public platform::Behaviour<MenuUIManager> {
 public:
  // --- configuration ---
  platform::Ref<platform::GameObject> introScreen;
  platform::Ref<HintHand> hinthand;
  platform::Ref<platform::GameObject> navigationButtons;
  platform::Ref<platform::GameObject> homeScreen, shopScreen, settingsScreen, scoreboardScreen, skinsScreen,
      questsScreen, upgradesScreen, dailyRewardsScreen, chestUnboxScreen, levelSelectScreen;

  // --- state ---
  // The screen in front: "home", "shop", "settings", ... (see updateMenuState).
  std::string menuState = "home";
  // Within a tutorial lesson: 0 the hand points at the lesson's button, 1 at what to do on the
  // opened screen, 2 at the way back.
  int32_t tutorialHandProgress = 0;

  // Opens or closes a screen by its name: "upgrades", "scoreboard", "shop", "quests",
  // "levelselect", "settings", "skins", "chestunbox", "dailyrewards".
  void toggleScreen(const std::string& screenName);
  void updateMenuState();
  // Flips the menu's HUD (the objects tagged "MenuGUI") but the coin and gem counters.
  void toggleMenuGUI();
  // "coins" or "gems": redraws those counters from the wallet.
  void updateText(const std::string& textType);
  // The tap-to-play area: the menu's pinball launches, and its animation starts the match.
  void StartGame();
  void playClickSound();
  void saveSkinData(bool force);
  void loadSkinData();
  void updatePlayerUIData();
  void clearMatchData();
  void manageTutorialProgress(int32_t progressValue);
  void manageTutorialHands(bool off);
  // A tutorial step, or 10 for the stored step, or 11 while a screen other than home is open.
  void setTutorialUI(int32_t tutorialStep);

  // What the menu start gathered, for the badges and the tests.
  const std::vector<platform::Ref<platform::GameObject>>& menuGUI() const { return menuGUIelements_; }
  bool dailyRewardWaiting() const { return dailyRewardActive_; }

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  static std::string AbbreviateAmount(int32_t amount);
  void introScreenCheck();
  void gatherReferences();
  void pressBackKey();
  void takePendingReward();
  void flip(platform::GameObject* object);
  // Opens or closes `screen` over or back to the home screen.
  void commonPath(platform::GameObject* screen);
  void toggleSkins();
  int32_t storedTutorialStep() const;

  bool dailyRewardActive_ = false;
  std::vector<platform::Ref<platform::GameObject>> menuGUIelements_;
  platform::Ref<platform::GameObject> tapToPlayRef_;
  std::vector<platform::Ref<platform::Text>> coinsTexts_, gemsTexts_;
  platform::Ref<platform::Animator> menuAnimation_;
  platform::Ref<PlayerInfoManager> playerInfo_;
  platform::Ref<IndicatorManager> indicators_;
  platform::Ref<DailyRewardsManager> dailyRewards_;
  platform::Ref<SkinManager> skinManager_;
};

}  // namespace pinrise
