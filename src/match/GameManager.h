#pragma once
// The match controller of a level scene: the match's counters and multipliers, the timed
// power-ups, the bumper streak, the lives, the launch of the ball, pausing, and the flow that
// carries a match from one level scene to the next and stores its results at the end.
//
// It sits on the object tagged "GameManager" together with the HUD, the chest progress bar and
// the skin applier; every other match component finds it through that tag.

#include <cstdint>
#include <string>
#include <vector>

#include "match/Background.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Task.h"

namespace pinrise {

class GameUIManager;

namespace profile {
class Profile;
}
class SkinManager;

class GameManager : public platform::Behaviour<GameManager> {
 public:
  bool tutorialLeftPinChecked = false;
  bool tutorialRightPinChecked = false;
  bool matchDataLoaded = false;
  platform::TaskHandle specialCoinsTask;
  platform::TaskHandle specialScoreTask;
  platform::TaskHandle bumperTask;
  bool specialCoinsActive = false;
  bool specialScoreActive = false;
  // While active these replace the base multipliers; they were computed from them.
  float specialCoinsMultiplier = 0;
  float specialScoreMultiplier = 0;
  float specialCoinsTimeLeft = 0;
  float specialScoreTimeLeft = 0;
  // A float like the stored allowance it is compared with; only whole steps are applied.
  float livesLeft = 0;
  bool tutorialPassed = false;
  platform::Ref<SkinManager> skinManager;
  platform::Ref<GameUIManager> gameUImanager;
  platform::Ref<platform::GameObject> ball;
  platform::Ref<platform::GameObject> ballLauncher;
  platform::Ref<platform::GameObject> loseZone;
  std::vector<platform::Ref<platform::GameObject>> winZones;
  platform::Ref<Background> background;
  int32_t score = 0;
  float scoreMultiplier = 1;
  int32_t gems = 0;
  int32_t coins = 0;
  int32_t glassShards = 0;
  int32_t pirateShards = 0;
  int32_t magmaShards = 0;
  int32_t cyberShards = 0;
  float coinsMultiplier = 1;
  float bumperTimeLeft = 0;
  // Hits in the running streak minus one; -1 while there is none.
  int32_t bumperStreak = -1;
  bool bumperMultiplierActive = false;

  // --- rules of play ---
  // "coins", "score", "gems" or a shard kind; coins and score go through the multipliers.
  void modifyCurrency(const std::string& currency, int32_t amount, bool setCurrency);
  int32_t getCurrency(const std::string& currency) const;
  void modifyMultiplier(const std::string& currency, float percentage_amount);
  float getMultiplier(const std::string& type) const;
  void doubleCurrency();
  void modifyLives(int32_t lives);
  void addSpecialCoinsMultiplier(int32_t multiplier, float seconds);
  void addSpecialScoreMultiplier(int32_t multiplier, float seconds);
  void addBumperMultiplier(float seconds);
  void cancelBumperMultiplier();
  void launchBall(float delay);
  void pauseGame(bool unpause, bool pause, bool chestOpening);

  // --- flow ---
  void loadMatchData();
  void saveMatchData();
  void clearMatchData();
  void loadNextScene();
  // Asks for the pictures of the scene loadNextScene will show, while this one plays; past the
  // last table the next one is left to chance and nothing is asked for.
  void prepareNextScene();
  void loadMainMenu();
  void saveMatchResults(bool continueGame);

  // True only the first time in this level scene: the level exits use it so that a level is
  // finished (points, chest segment, next scene) once, however many exits report it.
  bool claimLevelFinish();

 protected:
  void onStart() override;
  void onUpdate() override;
  void onApplicationPause(bool paused) override;
  void onApplicationFocus(bool focused) override;

 private:
  void SetBallCollisions(bool value);
  void saveTutorialProgress();
  // The skins worn now, into the profile (saved by the caller).
  void saveSkins(profile::Profile& p);
  void refreshText(const std::string& textType, float seconds = 0);
  void openSettingsWhenLeaving();
  void checkKeys();

  platform::Task disableBumperMultiplier();
  platform::Task disableSpecialCoinsMultiplier();
  platform::Task disableSpecialScoreMultiplier();

  // One timed power-up's fields and HUD names.
  struct SpecialBonus {
    bool& active;
    float& multiplier;
    float& timeLeft;
    platform::TaskHandle& task;
    const char* timerText;
    const char* appear;
    const char* disappear;
  };
  SpecialBonus coinsBonus();
  SpecialBonus scoreBonus();
  void addSpecial(SpecialBonus bonus, float base, int32_t multiplier, float seconds,
                  platform::Task (GameManager::*countdown)());
  platform::Task countDown(SpecialBonus bonus);
  platform::Task launchUp(float delay);
  platform::Task closeEntrance(float seconds);
  platform::Task startTutorial();

  bool levelFinishClaimed_ = false;
};

}  // namespace pinrise
