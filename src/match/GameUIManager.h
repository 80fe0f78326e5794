#pragma once
// The match HUD on the object tagged "GameManager": the counters, the lives indicator, the
// power-up badges, the chest bar's flash, and the screens of a match's end (game over, settings,
// new highscore, results). The controller tells it what to refresh; the match buttons and the
// chest opener ask it to switch screens. It finds its parts through the scene on its first frame.

#include <cstdint>
#include <string>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/Task.h"
#include "platform/Text.h"

namespace pinrise {

class GameManager;

class GameUIManager : public platform::Behaviour<GameUIManager> {
 public:
  platform::Ref<platform::GameObject> tint;
  // Child 0 the left flipper's hint hand, child 1 the right one's.
  platform::Ref<platform::GameObject> hinthand;
  platform::Ref<platform::GameObject> chestScreen;
  platform::Ref<platform::GameObject> settingsScreen;
  platform::Ref<platform::GameObject> gameOverScreen;
  platform::Ref<platform::GameObject> postGameUI;
  platform::Ref<platform::GameObject> progressBar;
  platform::Ref<platform::GameObject> postGameBackground;
  // The bar is meant to be visible during play; only the flash sets it.
  bool progressBarShown = false;
  platform::Ref<GameManager> gameManager;

  platform::Ref<platform::Text> scoreText;
  platform::Ref<platform::Text> coinsText;
  platform::Ref<platform::Text> gemsText;
  platform::Ref<platform::Text> scoreMultiplierText;
  platform::Ref<platform::Text> totalGemsText;  // on the game-over screen: the wallet's gems
  platform::Ref<platform::Text> levelText;
  platform::Ref<platform::Text> specialCoinsTimeText;
  platform::Ref<platform::Text> specialScoreTimeText;
  platform::Ref<platform::Animator> specialCoinsTimeAnimator;
  platform::Ref<platform::Animator> specialScoreTimeAnimator;

  platform::Ref<platform::Image> livesIndicatorSpriteRef;
  platform::Sprite livesIndicatorLow_3, livesIndicatorLow_4, livesIndicatorLow_5;
  platform::Sprite livesIndicatorNormal_3, livesIndicatorNormal_4, livesIndicatorNormal_5;
  platform::Sprite lifeLow, lifeNormal;

  bool gameOverActive = false;

  // "score", "coins", "gems", "totalGems", "scoreMultiplier", "coinsMultiplier", "lives", "level",
  // "specialScoreTimer", "specialCoinsTimer"; `seconds` is the timers' value.
  void updateText(const std::string& textType, float seconds);
  // "SpecialCoinsAppear", "SpecialCoinsDisappear", "SpecialScoreAppear", "SpecialScoreDisappear".
  void startUIAnimation(const std::string& triggerName);

  void toggleGameOverScreen();
  void toggleSettingsScreen();
  void toggleChestUnboxScreen();
  void togglePostGameBackground();
  void toggleChestProgress();
  void togglePostGameGUI(bool value);
  void toggleResultsGameGUI(bool value);
  void switchResultsScreen();
  void closeHighscoreScreen();
  void checkChestAmount();
  // After the offer doubled the takings: the results' coins and gems count up in real time from
  // these amounts to the match's counters and end on the HUD's own texts.
  void countUpResults(int32_t coinsFrom, int32_t gemsFrom);
  // Every child of the HUD canvas takes `value`, except "Settings" when `settingsVisible`.
  void toggleGameUI(bool value, bool settingsVisible);
  void setTint(bool shown);
  // Runs the settings button's click handlers as a tap would.
  void pressSettingsButton();
  void FlashChestProgressBar();

  static std::string AbbreviateAmount(int32_t amount);

 protected:
  void onStart() override;

 private:
  void updateLives();
  void UpdateLivesIndicator(bool normal);
  void copyResultTexts(platform::GameObject& resultsPanel);
  platform::Task flashProgressBar(float delay_length);
  platform::Task countResultsUp(platform::Ref<platform::GameObject> panel, int32_t coinsFrom, int32_t gemsFrom,
                                int32_t coinsTo, int32_t gemsTo);

  platform::Ref<platform::GameObject> livesRow_;
  platform::Ref<platform::GameObject> hudCanvas_;
  platform::TaskHandle countUp_;
};

}  // namespace pinrise
