/*
 * Runs a level scene from its first frame: it finds the scene's objects, takes over the carried
 * match values on the first update and launches the ball, or leaves that to the tutorial. During
 * play, other components change the counters through the currency, multiplier and lives methods,
 * which also refresh the HUD. Power-ups and the bumper streak each keep a remaining time in fields
 * that one countdown task lowers, so a new pickup stops the old task before starting another.
 * Launching and pausing act directly on the ball, the zones and the time scale.
 */
#include "match/GameManager.h"

#include <algorithm>
#include <cstdint>

#include "economy/ChestProgressManager.h"
#include "match/Background.h"
#include "match/BallLauncher.h"
#include "match/GameUIManager.h"
#include "platform/CameraShake.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/Transform.h"
#include "profile/Profile.h"
#include "progression/SkinManager.h"
#include "shared/AudioManager.h"
#include "shared/GameNames.h"
#include "shared/MatchArithmetic.h"
#include "shared/PlayerMatchData.h"

namespace pinrise {

using platform::Key;
using platform::Task;
namespace keys = profile::keys;

// --- scene start and every frame -------------------------------------------------------------

void GameManager::onStart() {
  platform::Engine& e = engine();
  skinManager = gameObject().getComponent<SkinManager>();
  gameUImanager = gameObject().getComponent<GameUIManager>();
  ball = e.findWithTag("Ball");
  ballLauncher = e.findWithTag("BallLauncher");
  loseZone = e.findWithTag("LoseZone");
  winZones.clear();
  for (platform::GameObject* zone : e.findAllWithTag("WinZone")) winZones.emplace_back(zone);
  platform::GameObject* backgroundObject = e.findWithTag("Background");
  background = backgroundObject ? backgroundObject->getComponent<Background>() : nullptr;

  bumperStreak = -1;
  // Step 0 means the tutorial has not been passed. Its task then launches the ball itself, and the
  // first update leaves the launch out.
  const int32_t step = profile::Profile(e.prefs()).get(keys::tutorialStep);
  tutorialPassed = step > 0;
  if (step <= 0) startTask(startTutorial());
}

void GameManager::onUpdate() {
  // Runs once per level scene, on the first update, when onStart has already filled the references
  // used here.
  if (!matchDataLoaded) {
    if (PlayerMatchData* record = PlayerMatchData::matchInstance) {
      // Raised before loadMatchData, which takes level 1 as the start of a match: a record at 0
      // becomes 1 here and gets fresh lives.
      record->currentLevel = saturatingAdd(record->currentLevel, 1);
      if (AudioManager* audio = AudioManager::audioInstance) audio->PlayMusic(record->shownLevel());
      if (background) background->LevelBackgroundCheck(record->currentLevel);
      loadMatchData();
    }
    prepareNextScene();
    matchDataLoaded = true;
    // While the tutorial is pending, startTutorial does the launch and the flash once both pins
    // have been checked.
    if (tutorialPassed) {
      launchBall(1);
      if (GameUIManager* ui = gameUImanager.get()) {
        if (ui->hinthand) ui->hinthand->setActive(false);
        ui->FlashChestProgressBar();
      }
    }
  }
  checkKeys();
}

void GameManager::checkKeys() {
  const platform::Input& input = engine().input();
  // Escape stands for the phone's back key; a desktop player expects it to pause too.
  if (input.keyWentDown(Key::Escape) || input.keyWentDown(Key::Home) || input.keyWentDown(Key::Menu)) {
    if (GameUIManager* ui = gameUImanager.get()) ui->pressSettingsButton();
  }
  if (!engine().devKeys) return;
  // With neither unpause nor pause given, the call flips between running and stopped.
  if (input.keyWentUp(Key::P)) pauseGame(false, false, false);
  if (input.keyWentUp(Key::S)) {
    if (platform::CameraShake* shake = platform::CameraShake::onMainCamera(engine())) shake->shakeOnce(4, 4, 0.1f, 1);
  }
}

void GameManager::onApplicationPause(bool paused) {
  if (paused) openSettingsWhenLeaving();
}

void GameManager::onApplicationFocus(bool focused) {
  if (!focused) openSettingsWhenLeaving();
}

void GameManager::openSettingsWhenLeaving() {
  GameUIManager* ui = gameUImanager.get();
  if (!ui) return;
  // Pause and loss of focus both lead here; with the settings screen already active the button is
  // not pressed again.
  if (ui->settingsScreen && ui->settingsScreen->activeSelf()) return;
  ui->pressSettingsButton();
}

void GameManager::refreshText(const std::string& textType, float seconds) {
  if (GameUIManager* ui = gameUImanager.get()) ui->updateText(textType, seconds);
}

// --- currencies and multipliers ----------------------------------------------------------------

void GameManager::modifyCurrency(const std::string& currency, int32_t amount, bool setCurrency) {
  if (currency == names::coins) {
    // The timed multiplier replaces the base instead of multiplying it again, as it already
    // contains it: base 1.5 doubled is stored as 3, so 10 coins add 30. A set amount bypasses
    // both.
    const float m = specialCoinsActive ? specialCoinsMultiplier : coinsMultiplier;
    coins = setCurrency ? amount : saturatingAdd(coins, roundedProduct(amount, m));
    refreshText("coins");
  } else if (currency == names::score) {
    // The score is only ever earned, never set.
    const float m = specialScoreActive ? specialScoreMultiplier : scoreMultiplier;
    score = saturatingAdd(score, roundedProduct(amount, m));
    refreshText("score");
  } else if (currency == names::gems) {
    // Gems and shards have no multiplier; the amount is added as given, held at the integer
    // limits.
    gems = setCurrency ? amount : saturatingAdd(gems, amount);
    refreshText("gems");
  } else if (currency == names::glassShards) {
    glassShards = setCurrency ? amount : saturatingAdd(glassShards, amount);
  } else if (currency == names::pirateShards) {
    pirateShards = setCurrency ? amount : saturatingAdd(pirateShards, amount);
  } else if (currency == names::magmaShards) {
    magmaShards = setCurrency ? amount : saturatingAdd(magmaShards, amount);
  } else if (currency == names::cyberShards) {
    cyberShards = setCurrency ? amount : saturatingAdd(cyberShards, amount);
  } else {
    log().write("(modifyCurrency) INCORRECT CURRENCY!");
  }
}

int32_t GameManager::getCurrency(const std::string& currency) const {
  // Shard kinds and unknown names give 0 without a log line, so a caller must not use this to
  // build a new total for shards.
  if (currency == names::coins) return coins;
  if (currency == names::gems) return gems;
  if (currency == names::score) return score;
  return 0;
}

void GameManager::modifyMultiplier(const std::string& currency, float percentage_amount) {
  // Percentages add up instead of compounding: two calls with 10 take the multiplier from 1 to
  // 1.2, not 1.21. A timed bonus already running keeps the value computed from the earlier base.
  const float change = percentage_amount / 100.0f;
  if (currency == names::score) {
    scoreMultiplier += change;
    refreshText("scoreMultiplier");
  } else if (currency == names::coins) {
    coinsMultiplier += change;
  } else {
    log().write("(modifyMultiplier) INCORRECT CURRENCY!");
  }
}

float GameManager::getMultiplier(const std::string& type) const {
  // Gives the base multiplier even while a timed bonus is active.
  if (type == names::score) return scoreMultiplier;
  if (type == names::coins) return coinsMultiplier;
  log().write("(getMultiplier) INCORRECT TYPE!");
  return 1;
}

void GameManager::doubleCurrency() {
  // Set as a sum, so the coin multiplier does not apply a second time: 30 coins become 60. Score
  // and shards stay as they are.
  modifyCurrency(names::coins, saturatingAdd(coins, coins), true);
  modifyCurrency(names::gems, saturatingAdd(gems, gems), true);
}

// --- lives -------------------------------------------------------------------------------------

void GameManager::modifyLives(int32_t lives) {
  const float allowance = profile::Profile(engine()).readClamped(profile::ranged::livesValue);
  // A loss always applies; a gain only while fewer lives are left than the stored allowance. With
  // an allowance of 3, one life added to 2 gives 3, and a further one is ignored. Zero changes
  // nothing.
  if (lives < 0 || (lives > 0 && livesLeft < allowance)) {
    const float sum = livesLeft + static_cast<float>(lives);
    // Lives never go below zero, even when a loss is larger than what is left.
    livesLeft = sum <= 0 ? 0.0f : sum;
    refreshText("lives");
  }
}

// --- timed power-ups and the bumper streak -----------------------------------------------------

// Double coins and triple score run the same way, each on its own fields and HUD names.
GameManager::SpecialBonus GameManager::coinsBonus() {
  // The first four members are references, so addSpecial and countDown change this component's own
  // fields through the returned struct. Their order must match the declaration of SpecialBonus.
  return {specialCoinsActive, specialCoinsMultiplier, specialCoinsTimeLeft, specialCoinsTask,
          "specialCoinsTimer", "SpecialCoinsAppear", "SpecialCoinsDisappear"};
}

GameManager::SpecialBonus GameManager::scoreBonus() {
  return {specialScoreActive, specialScoreMultiplier, specialScoreTimeLeft, specialScoreTask,
          "specialScoreTimer", "SpecialScoreAppear", "SpecialScoreDisappear"};
}

void GameManager::addSpecialCoinsMultiplier(int32_t multiplier, float seconds) {
  addSpecial(coinsBonus(), coinsMultiplier, multiplier, seconds, &GameManager::disableSpecialCoinsMultiplier);
}

void GameManager::addSpecialScoreMultiplier(int32_t multiplier, float seconds) {
  addSpecial(scoreBonus(), scoreMultiplier, multiplier, seconds, &GameManager::disableSpecialScoreMultiplier);
}

void GameManager::addSpecial(SpecialBonus bonus, float base, int32_t multiplier, float seconds,
                             Task (GameManager::*countdown)()) {
  // The old countdown has to stop first, or two tasks would each take a second off the same
  // remaining time.
  if (bonus.active) stopTask(bonus.task);
  // Times are not added up and the multiplier never drops while it runs.
  const float boosted = base * static_cast<float>(multiplier);
  // A finished countdown leaves 0 here, so the next bonus takes its own value; during a running
  // triple, a double changes nothing.
  if (bonus.multiplier < boosted) bonus.multiplier = boosted;
  bonus.active = true;
  // The longer time wins: with 8 seconds left, a pickup of 5 keeps 8 and one of 10 gives 10.
  if (seconds > bonus.timeLeft) bonus.timeLeft = seconds;
  // Started last, because the countdown reads the remaining time set above.
  bonus.task = startTask((this->*countdown)());
}

Task GameManager::disableSpecialCoinsMultiplier() { return countDown(coinsBonus()); }
Task GameManager::disableSpecialScoreMultiplier() { return countDown(scoreBonus()); }

// The fields live as long as the task (it dies with this component), so the references hold.
Task GameManager::countDown(SpecialBonus bonus) {
  if (GameUIManager* ui = gameUImanager.get()) ui->startUIAnimation(bonus.appear);
  // Time goes down in whole steps, so a fraction is rounded up: 2.5 seconds shows 2.5, 1.5 and 0.5
  // and ends after three waits at -0.5, which is why the field is put back to 0 afterwards.
  while (bonus.timeLeft > 0) {
    refreshText(bonus.timerText, bonus.timeLeft);
    co_await platform::waitSeconds(1);
    bonus.timeLeft -= 1;
  }
  bonus.timeLeft = 0;
  refreshText(bonus.timerText, 0);
  if (GameUIManager* ui = gameUImanager.get()) ui->startUIAnimation(bonus.disappear);
  // Reset to 0 so that the comparison in addSpecial does not hold the next bonus to this one's
  // value.
  bonus.multiplier = 0;
  bonus.active = false;
}

void GameManager::addBumperMultiplier(float seconds) {
  // From -1 the first hit gives 0 and the sixth gives 5, where the streak stays however many hits
  // follow.
  bumperStreak = std::min(bumperStreak + 1, 5);
  modifyCurrency(names::score, bumperPoints(bumperStreak), false);
  // A hit restarts the countdown, including the second under way, and the longer of the remaining
  // and the new time is kept.
  if (bumperMultiplierActive) stopTask(bumperTask);
  bumperMultiplierActive = true;
  if (seconds > bumperTimeLeft) bumperTimeLeft = seconds;
  bumperTask = startTask(disableBumperMultiplier());
}

Task GameManager::disableBumperMultiplier() {
  while (bumperTimeLeft > 0) {
    co_await platform::waitSeconds(1);
    bumperTimeLeft -= 1;
  }
  bumperTimeLeft = 0;
  // Back to -1, so that the next hit counts as the first of a new streak.
  bumperStreak = -1;
  bumperMultiplierActive = false;
}

void GameManager::cancelBumperMultiplier() {
  // With no streak running there is no countdown to stop. Otherwise the fields end up just as
  // after a countdown that ran out.
  if (!bumperMultiplierActive) return;
  stopTask(bumperTask);
  bumperTimeLeft = 0;
  bumperStreak = -1;
  bumperMultiplierActive = false;
}

// --- launch ------------------------------------------------------------------------------------

void GameManager::launchBall(float delay) { startTask(launchUp(delay)); }

Task GameManager::launchUp(float delay) {
  co_await platform::waitSeconds(delay);
  // Looked up after the wait, since the objects may have changed or gone during the delay.
  platform::GameObject* ballObject = ball.get();
  platform::GameObject* launcherObject = ballLauncher.get();
  BallLauncher* launcher = launcherObject ? launcherObject->getComponent<BallLauncher>() : nullptr;
  platform::Rigidbody2D* body = ballObject ? ballObject->getComponent<platform::Rigidbody2D>() : nullptr;
  if (!launcher || !body) co_return;

  // The launcher's own origin, taken through its matrix, is where the ball starts. Old speed and
  // rotation are cleared so that nothing from the previous ball's run carries over.
  body->setPosition(platform::matrixOf(*launcherObject).apply({0, 0}));
  body->setVelocity({0, 0});
  body->setRotation(0);

  // The two bounds may be given in either order, so they are sorted for the check below.
  const float low = std::min(launcher->min_x_boost, launcher->max_x_boost);
  const float high = std::max(launcher->min_x_boost, launcher->max_x_boost);
  auto isExcluded = [&](float vx) { return launcher->min_exclude_x < vx && vx < launcher->max_exclude_x; };
  float vx = engine().random().range(launcher->min_x_boost, launcher->max_x_boost);
  // The excluded band is one open interval, so it covers the whole range exactly when it covers
  // both ends. With a range of -2 to 2 and a band of -1 to 1 the ends are allowed: a draw of 0.4
  // is repeated, one of 1.3 is kept.
  if (isExcluded(low) && isExcluded(high)) {
    // Every speed of the range is excluded: drawing again would never end.
    log().write("(launchUp) EVERY LAUNCH SPEED IS EXCLUDED!");
  } else {
    while (isExcluded(vx)) vx = engine().random().range(launcher->min_x_boost, launcher->max_x_boost);
  }

  // The lose zone and the ball's collider go off before the ball gets its speed, so that it can
  // pass the entrance; closeEntrance turns both on again 0.35 seconds later.
  if (loseZone) loseZone->setActive(false);
  SetBallCollisions(false);
  body->setVelocity({vx, launcher->y_boost});
  playSound(names::sound::launch);
  startTask(closeEntrance(0.35f));
}

Task GameManager::closeEntrance(float seconds) {
  co_await platform::waitSeconds(seconds);
  if (loseZone) loseZone->setActive(true);
  SetBallCollisions(true);
}

void GameManager::SetBallCollisions(bool value) {
  if (!ball) return;
  // Only a circle collider is switched; a ball without one is left alone.
  if (auto* collider = ball->getComponent<platform::CircleCollider2D>()) collider->setEnabled(value);
}

// --- pause -------------------------------------------------------------------------------------

void GameManager::pauseGame(bool unpause, bool pause, bool chestOpening) {
  // Set on each call, so zones switched off for a chest opening come back with the next call that
  // passes false for chestOpening.
  for (auto& zone : winZones)
    if (zone) zone->setActive(!chestOpening);
  float& timeScale = engine().time().timeScale;
  // If both flags are given, unpause wins. With neither, any scale other than 0 becomes 0, and 0
  // becomes 1.
  if (unpause || pause) timeScale = unpause ? 1.0f : 0.0f;
  else timeScale = timeScale == 0.0f ? 1.0f : 0.0f;
}

bool GameManager::claimLevelFinish() {
  // Checked and set in one call, so when two exits report in the same frame the second one gets
  // false.
  if (levelFinishClaimed_) return false;
  levelFinishClaimed_ = true;
  return true;
}

}  // namespace pinrise
