/*
 * Registers one surviving match record in matchInstance and zeroes its counters at two moments,
 * each sparing different fields.
 */
#include "shared/PlayerMatchData.h"

#include "platform/GameObject.h"

namespace pinrise {

PlayerMatchData* PlayerMatchData::matchInstance = nullptr;

void PlayerMatchData::onCreate() {
  if (matchInstance && matchInstance != this) {
    gameObject().destroy();
    return;
  }
  matchInstance = this;
  gameObject().markSurvivesSceneLoad();
}

void PlayerMatchData::onDestroy() {
  // Without the check, a rejected copy's destruction would clear the pointer to the surviving
  // record.
  if (matchInstance == this) matchInstance = nullptr;
}

void PlayerMatchData::resetForMenu() {
  matchCoins = 0;
  matchGems = 0;
  matchScore = 0;
  matchLives = 0;
  currentLevel = 0;
  skippedLevels = 0;
  earnedCases = 0;
  caseProgress = 0;
}

// Spares currentLevel and skippedLevels, so shownLevel() still answers until resetForMenu().
void PlayerMatchData::clearForMatchEnd() {
  earnedCases = 0;
  caseProgress = 0;
  powerupsCollected = 0;
  matchCoins = 0;
  matchGems = 0;
  matchScore = 0;
  matchLives = 0;
}

}  // namespace pinrise
