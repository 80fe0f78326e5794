#pragma once
// The match HUD on the object tagged "GameManager": the counters, the power-up badges, the pause
// screen and the game-over screen. This is the plain overlay that the match needs to be played;
// the dressed HUD with its lives frame, chest bar and post-game screens grows from it.

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace pinrise {

class GameManager;

class GameUIManager : public platform::Behaviour<GameUIManager> {
 public:
  platform::Ref<platform::Text> scoreText;
  platform::Ref<platform::Text> coinsText;
  platform::Ref<platform::Text> gemsText;
  platform::Ref<platform::Text> livesText;
  platform::Ref<platform::Text> levelText;
  platform::Ref<platform::Text> multiplierText;
  // The labels of the double-coins and triple-score badges, shown while the power-up runs.
  platform::Ref<platform::Text> specialCoinsText;
  platform::Ref<platform::Text> specialScoreText;
  // The score shown on the game-over screen.
  platform::Ref<platform::Text> finalScoreText;
  // Child 0 the left flipper's hint hand, child 1 the right one's.
  platform::Ref<platform::GameObject> hinthand;
  platform::Ref<platform::GameObject> settingsScreen;
  platform::Ref<platform::GameObject> gameOverScreen;

  // "coins", "gems", "score", "lives", "level", "scoreMultiplier", "coinsMultiplier",
  // "specialCoinsTimer", "specialScoreTimer"; `seconds` is the timers' value.
  void updateText(const std::string& textType, float seconds);
  // "SpecialCoinsAppear", "SpecialCoinsDisappear", "SpecialScoreAppear", "SpecialScoreDisappear".
  void startUIAnimation(const std::string& trigger);
  void FlashChestProgressBar();
  // Opens or closes the pause screen, pausing or resuming the match.
  void pressSettingsButton();

 private:
  GameManager* gameManager();
  void showGameOver();
};

}  // namespace pinrise
