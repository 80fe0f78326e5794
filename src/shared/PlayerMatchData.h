#pragma once
// The match record: carries a running match from one level scene to the next and tells the menu
// what happened. It lives in memory only; the first record created wins and survives scene loads,
// later copies (a scene loaded again brings one) remove their own object.

#include <cstdint>

#include "platform/Component.h"
#include "shared/MatchArithmetic.h"

namespace pinrise {

class PlayerMatchData : public platform::Behaviour<PlayerMatchData> {
 public:
  // The single live record, or nullptr before one is created.
  static PlayerMatchData* matchInstance;

  int32_t matchCoins = 0;      // the match's coins at the last level exit
  int32_t matchGems = 0;
  int32_t matchScore = 0;
  float matchLives = 0;
  int32_t currentLevel = 0;    // level scenes this match has entered (1 in the first)
  int32_t skippedLevels = 0;   // the match's first level number minus 1; 40 past level 40
  int32_t earnedCases = 0;     // chests earned in this match
  int32_t caseProgress = 0;    // level exits counted toward the next chest
  int32_t maxCaseProgress = 10;
  int32_t currentBackground = 0;
  int32_t powerupsCollected = 0;
  int32_t introScreenSeen = 0;  // 0 or 1
  bool playAgain = false;
  bool sfxMuted = false;
  bool musicMuted = false;

  // The level number the player sees.
  int32_t shownLevel() const { return saturatingAdd(currentLevel, skippedLevels); }

  // When the menu starts: the match counters, matchCoins through caseProgress, go back to 0.
  void resetForMenu();
  // At the end of a match: the takings, lives and chest counters go back to 0.
  void clearForMatchEnd();

 protected:
  void onCreate() override;
  void onDestroy() override;
};

}  // namespace pinrise
