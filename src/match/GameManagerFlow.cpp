// The match controller's flow: restoring the carried values when a level scene starts, saving
// them at a level exit, choosing the next level scene, the match end with everything it adds to
// the profile, the replay, and the in-match part of the first-play tutorial.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "economy/ChestProgressManager.h"
#include "match/GameManager.h"
#include "match/GameUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PictureRequests.h"
#include "platform/Random.h"
#include "profile/Profile.h"
#include "progression/SkinManager.h"
#include "shared/GameNames.h"
#include "shared/LedgerLine.h"
#include "shared/MatchArithmetic.h"
#include "shared/PlayerMatchData.h"

namespace pinrise {

using platform::Task;
namespace keys = profile::keys;
namespace ranged = profile::ranged;

namespace {

// The level scenes are Level1 to Level40. Random draws pass 41 as the upper bound so that table 40
// can come up too.
constexpr int32_t levelSceneCount = 40;

std::string levelSceneName(int32_t number) { return "Level" + std::to_string(number); }

// The number in a scene name once every "Level" is taken out ("Level12" -> 12); none when the rest
// is not exactly one 32-bit integer (spaces around it and a sign allowed).
std::optional<int32_t> sceneNumber(std::string name) {
  for (std::size_t at; (at = name.find("Level")) != std::string::npos;) name.erase(at, 5);
  std::string_view rest = name;
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
  // from_chars does not accept a leading plus, so it is taken off here. In "+-5" it stays, and the
  // parse fails instead of giving -5.
  if (rest.size() > 1 && rest.front() == '+' && rest[1] != '-') rest.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  // from_chars stops at the first character that is not part of the number, so "12b" is only
  // caught by comparing the end; a number too large for 32 bits comes back as an error.
  if (rest.empty() || error != std::errc{} || end != rest.data() + rest.size()) return std::nullopt;
  return value;
}

// A stored counter or balance grows by `amount` and stays inside its range.
void addToPref(profile::Profile& p, const profile::RangedIntPref& ranged, int32_t amount) {
  // The sum is held at the integer limits first and then at the pref's range: with a range of 0 to
  // 999, for example, 990 plus 20 stores 999.
  p.set(ranged.pref, std::clamp(saturatingAdd(p.readClamped(ranged), amount), ranged.lo, ranged.hi));
}

}  // namespace

void GameManager::loadMatchData() {
  PlayerMatchData* record = PlayerMatchData::matchInstance;
  // Without a record the counters keep their starting values and no text is refreshed.
  if (!record) return;
  profile::Profile p(engine());
  gems = record->matchGems;
  coins = record->matchCoins;
  // The first level of a match and a replay take their lives from the profile; later levels carry
  // over what was left. The replay flag is dropped at once, so that the level after it carries
  // lives again.
  if (record->currentLevel == 1 || record->playAgain) {
    livesLeft = p.readClamped(ranged::livesValue);
    refreshText("lives");
    record->playAgain = false;
  } else {
    livesLeft = record->matchLives;
  }
  score = record->matchScore;
  // Base multipliers are read from the profile in each level scene; saveMatchData does not carry
  // over what modifyMultiplier added in the last one.
  coinsMultiplier = p.readClamped(ranged::coinsMultiplierValue);
  scoreMultiplier = p.readClamped(ranged::scoreMultiplierValue);
  // The chest progress goes from the profile into the record before the bar is redrawn, and
  // saveMatchData writes it back.
  record->caseProgress = p.readClamped(ranged::chestProgress);
  if (auto* bar = gameObject().getComponent<ChestProgressManager>()) bar->UpdateChestProgressUI();
  for (const char* text : {"coins", "gems", "score", "lives", "level", "scoreMultiplier", "coinsMultiplier"})
    refreshText(text);
  if (SkinManager* skins = skinManager.get()) {
    skins->ChangeSkin("pin", p.readClamped(ranged::pinSkin));
    skins->ChangeSkin("ball", p.readClamped(ranged::ballSkin));
  }
}

void GameManager::saveMatchData() {
  profile::Profile p(engine().prefs());
  if (PlayerMatchData* record = PlayerMatchData::matchInstance) {
    // These are the values loadMatchData reads in the next scene, so this has to run before that
    // scene is loaded.
    record->matchGems = gems;
    record->matchCoins = coins;
    record->matchLives = livesLeft;
    record->matchScore = score;
    p.set(keys::chestProgress, record->caseProgress);
  }
  // Sets the skins without saving, so it must come before the save.
  saveSkins(p);
  p.save();
}

void GameManager::clearMatchData() {
  if (PlayerMatchData* record = PlayerMatchData::matchInstance) record->clearForMatchEnd();
}

void GameManager::loadNextScene() {
  PlayerMatchData* record = PlayerMatchData::matchInstance;
  if (!record) {
    // With no record there is no level number to continue from, so a fixed scene is loaded.
    engine().loadScene("TestNewScene2");
    return;
  }
  const int32_t next = saturatingAdd(record->shownLevel(), 1);
  // Shown level 39 leads to Level40; from 40 on, the next number is 41 or more and a random table
  // is drawn.
  if (next <= levelSceneCount) {
    engine().loadScene(levelSceneName(next));
    return;
  }
  // Past the last table the level number keeps counting on a random table, never the same twice
  // in a row.
  platform::Random& random = engine().random();
  int32_t r = random.range(1, levelSceneCount + 1);
  if (const auto current = sceneNumber(engine().activeSceneName())) {
    while (r == *current) r = random.range(1, levelSceneCount + 1);
  } else {
    // Without a current number the first draw stands, and the same table may come up again.
    log().write("(loadNextScene) INCORRECT LEVEL NAME - DOES NOT CONTAIN NUMBER!");
  }
  engine().loadScene(levelSceneName(r));
}

void GameManager::prepareNextScene() {
  PlayerMatchData* record = PlayerMatchData::matchInstance;
  if (!record) return;
  // Must work out the number the way loadNextScene does, or pictures of the wrong scene are
  // requested.
  const int32_t next = saturatingAdd(record->shownLevel(), 1);
  if (next <= levelSceneCount) engine().pictures().prepareScene(levelSceneName(next), next);
}

void GameManager::loadMainMenu() { engine().loadScene("MainMenu"); }

void GameManager::saveMatchResults(bool continueGame) {
  PlayerMatchData* record = PlayerMatchData::matchInstance;
  profile::Profile p(engine());
  // Read before anything below clears or changes the record; the replay still needs the shown
  // level at the end.
  const int32_t shownLevel = record ? record->shownLevel() : 0;
  // The current level is the one being played and not yet cleared: a match that ends on level 4
  // has cleared 3.
  const int32_t levelsCleared = record ? saturatingAdd(record->currentLevel, -1) : 0;
  const int32_t powerups = record ? record->powerupsCollected : 0;

  // Comes before saveTutorialProgress, whose step 4 checks this stored level.
  if (p.readClamped(ranged::levelReached) < shownLevel) p.set(keys::levelReached, shownLevel);
  saveTutorialProgress();

  LedgerLine takings("match", "-");
  const auto store = [&](const profile::RangedIntPref& balance, const char* currency, int32_t amount) {
    // The ledger gets the real change of the balance, not the amount earned: if a balance has room
    // for only 30 more, 50 earned coins are noted as 30. The 64-bit type keeps the subtraction
    // from overflowing.
    const int64_t before = p.readClamped(balance);
    addToPref(p, balance, amount);
    takings.add(currency, p.readClamped(balance) - before);
  };
  store(ranged::availableCoins, names::coins, coins);
  store(ranged::availableGems, names::gems, gems);
  store(ranged::availableGlassShards, names::glassShards, glassShards);
  store(ranged::availablePirateShards, names::pirateShards, pirateShards);
  store(ranged::availableMagmaShards, names::magmaShards, magmaShards);
  store(ranged::availableCyberShards, names::cyberShards, cyberShards);
  if (p.readClamped(ranged::playerHighscore) < score) p.set(keys::playerHighscore, score);

  // The chest grades go round from match to match.
  p.set(keys::chestOffset, saturatingAdd(p.readClamped(ranged::chestOffset), record ? record->earnedCases : 0) % 3);

  saveSkins(p);

  // The statistics grow by the match's full amounts, even where a balance above stopped at its
  // limit; each is clamped only to its own range.
  addToPref(p, ranged::gamesPlayedStat, 1);
  addToPref(p, ranged::gemsEarnedStat, gems);
  addToPref(p, ranged::gemsCollectedStat, gems);
  addToPref(p, ranged::coinsCollectedStat, coins);
  addToPref(p, ranged::segmentsCompletedStat, levelsCleared);
  addToPref(p, ranged::segmentsFinishedStat, levelsCleared);
  addToPref(p, ranged::powerupsCollectedStat, powerups);
  addToPref(p, ranged::pupsCollectedStat, powerups);
  p.save();
  // Written after the save, when the changes it lists have been handed to storage.
  takings.write(log());

  if (!continueGame) {
    clearMatchData();
    loadMainMenu();
    return;
  }

  // Play the same level again: fresh lives, nothing carried over.
  engine().time().timeScale = 1;
  int32_t n = shownLevel;
  if (record) {
    // Makes loadMatchData take fresh lives from the profile.
    record->playAgain = true;
    record->currentLevel -= 1;
  }
  clearMatchData();
  // Past the last table there is no scene for the number, so the replay gets a random table and
  // the record counts all 40 levels as skipped.
  if (n > levelSceneCount) {
    if (record) {
      record->currentLevel = 0;
      record->skippedLevels = levelSceneCount;
    }
    n = engine().random().range(1, levelSceneCount + 1);
  } else {
    // Without a record the shown level is 0, and the replay starts on Level1.
    if (n <= 0) n = 1;
    // The replay is a new match that starts on this level: it must not count the levels the
    // ended match cleared a second time.
    if (record) {
      // Replaying level 7 stores 6 skipped levels and a current level of 0. The new scene's first
      // update raises that to 1, so the cleared count starts again from 0.
      record->skippedLevels = n - 1;
      record->currentLevel = 0;
    }
  }
  engine().loadScene(levelSceneName(n));
}

// --- tutorial ----------------------------------------------------------------------------------

Task GameManager::startTutorial() {
  if (GameUIManager* ui = gameUImanager.get(); ui && ui->hinthand) ui->hinthand->setActive(true);
  while (!(tutorialLeftPinChecked && tutorialRightPinChecked)) co_await platform::waitSeconds(1);
  // Must be set before saveTutorialProgress, which leaves step 0 only when this is true.
  tutorialPassed = true;
  saveTutorialProgress();
  if (GameUIManager* ui = gameUImanager.get()) {
    if (ui->hinthand) ui->hinthand->setActive(false);
  }
  // Makes up for the launch that the first update left out while the tutorial was pending. The pin
  // flags are polled once a second, so it can start up to a second after the second pin.
  launchBall(1);
  if (GameUIManager* ui = gameUImanager.get()) ui->FlashChestProgressBar();
}

void GameManager::saveSkins(profile::Profile& p) {
  // With no skin manager the stored skins stay unchanged.
  if (SkinManager* skins = skinManager.get()) {
    p.set(keys::pinSkin, skins->pinSkin);
    p.set(keys::ballSkin, skins->ballSkin);
  }
}

void GameManager::saveTutorialProgress() {
  profile::Profile p(engine());
  // A call moves the tutorial on by at most one step, from 0 to 1, 2 to 3 or 4 to 5; at any other
  // step it changes nothing.
  switch (p.get(keys::tutorialStep)) {
    case 0:
      if (tutorialPassed) p.set(keys::tutorialStep, 1);
      break;
    case 2:
      // Cleared levels add up over several matches: a progress of 1 and a match that ended on
      // level 3 give 1 + 2 = 3, which completes the step and resets the progress.
      if (PlayerMatchData* record = PlayerMatchData::matchInstance)
        p.set(keys::tutorialProgress,
              saturatingAdd(p.get(keys::tutorialProgress), saturatingAdd(record->currentLevel, -1)));
      if (p.get(keys::tutorialProgress) >= 3) {
        p.set(keys::tutorialStep, 3);
        p.set(keys::tutorialProgress, 0);
      }
      break;
    case 4:
      // Uses the best level ever reached, so a player who got to level 7 earlier passes this step
      // at the next match end.
      if (p.readClamped(ranged::levelReached) >= 7) {
        p.set(keys::tutorialStep, 5);
        p.set(keys::tutorialProgress, 0);
      }
      break;
    default:
      break;
  }
}

}  // namespace pinrise
