// The match's way through the level scenes: level exits, the next scene, the match end, the
// replay and the in-match tutorial.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

#include "match/ButtonReferenceManager.h"
#include "platform/Input.h"
#include "MatchTable.h"

namespace {

using namespace match_test;
namespace keys = profile::keys;

// Each exit is 10 wide, around x 20 and x 30, so they meet at 25 and a ball of radius 1.4 touches
// both. Counting both would give a progress of 2 and a score of 20700; one exit gives 700 + 10000
// = 10700.
TEST(LevelFlow, TwoExitsReachedInOneStepFinishTheLevelOnce) {
  MatchTable t;
  t.start();
  // Past the launch at 1 s and the 0.35 s without collisions. Before that the ball's collider is
  // off and the exits would not notice it.
  t.h.stepSeconds(1.5);
  t.gm().score = 700;
  t.gm().coins = 40;
  t.gm().livesLeft = 2;
  t.park({25, 160});  // on the edge between the two exits
  t.h.step();
  EXPECT_EQ(t.engine.activeSceneName(), "Level2");
  EXPECT_EQ(t.record().caseProgress, 1);
  EXPECT_EQ(t.prefs.get(keys::chestProgress), 1);
  EXPECT_EQ(t.record().matchScore, 10700);

  // The new scene has its own `GameManager`, so these values can only have come through the match
  // record, which outlives the load.
  t.h.step();  // the next level's first frame carries the match on
  EXPECT_EQ(t.record().currentLevel, 2);
  EXPECT_EQ(t.gm().score, 10700);
  EXPECT_EQ(t.gm().coins, 40);
  EXPECT_EQ(t.gm().livesLeft, 2);
  EXPECT_EQ(t.hud().levelText->text(), "2");
}

// The key goes down and up before a single frame has run, so a quick tap must still count. The
// second frame would show a repeat as more progress or a score above 10000.
TEST(LevelFlow, TheSkipKeyFinishesTheLevelOnceAndOnlyWithDevelopmentKeys) {
  for (bool devKeys : {false, true}) {
    MatchTable t;
    t.engine.devKeys = devKeys;
    t.start();
    t.engine.input().keyDown(Key::N);
    t.engine.input().keyUp(Key::N);
    t.h.step(2);
    EXPECT_EQ(t.engine.activeSceneName(), devKeys ? "Level2" : "Level1");
    EXPECT_EQ(t.record().caseProgress, devKeys ? 1 : 0);
    EXPECT_EQ(t.record().matchScore, devKeys ? 10000 : 0);
  }
}

// A chest takes ten segments: 9 stored plus this one fills the bar, which goes back to 0.
TEST(LevelFlow, TheTenthSegmentEarnsAChest) {
  MatchTable t;
  t.prefs.set(keys::chestProgress, 9);
  t.start();
  // Hands the contact straight to the exit, with no need to move the ball. It runs inside a frame
  // because the scene load waits for the frame's end.
  t.inFrame([&] { enterTrigger(*t.engine.findWithTag("WinZone")->getComponent<LevelClear>(), t.ballCollider()); });
  EXPECT_EQ(t.record().earnedCases, 1);
  EXPECT_EQ(t.record().caseProgress, 0);
  EXPECT_TRUE(t.h.log.saw("CHEST OBTAINED! CURRENT AMOUNT OF CHESTS : 1"));
}

TEST(LevelFlow, PastTheLastTableTheNextSceneIsARandomOtherOne) {
  MatchTable t;
  t.start();
  t.inFrame([&] {
    // The level number is the sum of the two counters: 3 + 36 = 39, so the next is 40, the last
    // one with a table.
    t.record().currentLevel = 3;
    t.record().skippedLevels = 36;
    t.gm().loadNextScene();
  });
  EXPECT_EQ(t.engine.activeSceneName(), "Level40");

  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    const std::string before = t.engine.activeSceneName();
    // Gives the newly loaded scene its first frame before the counters are set again.
    t.h.step();
    t.inFrame([&] {
      // 3 + 37 = 40, so the next level would be 41, which has no scene of its own. Setting both on
      // each pass keeps every draw in the random case.
      t.record().currentLevel = 3;
      t.record().skippedLevels = 37;
      t.gm().loadNextScene();
    });
    const std::string now = t.engine.activeSceneName();
    ASSERT_NE(now, before);
    const int number = std::stoi(now.substr(5));
    ASSERT_TRUE(now.rfind("Level", 0) == 0 && number >= 1 && number <= 40) << now;
    seen.insert(now);
  }
  // Sixty even draws from forty scenes would show about 31 different ones, so 20 leaves room for
  // chance but catches a draw stuck on a few.
  EXPECT_GT(seen.size(), 20u);
}

TEST(LevelFlow, TheMatchEndStoresTheTakingsAndTheStatisticsAndGoesHome) {
  MatchTable t;
  t.prefs.set(keys::availableCoins, 100);
  t.prefs.set(keys::playerHighscore, 5000);
  t.prefs.set(keys::chestOffset, 2);
  t.prefs.set(keys::gamesPlayedStat, 4);
  t.start();
  GameManager& gm = t.gm();
  // `currentLevel` starts at 1, so 3 means two cleared segments, and with the 4 skipped the level
  // reached is 7.
  t.record().currentLevel = 3;  // two levels cleared
  t.record().skippedLevels = 4;
  t.record().earnedCases = 2;
  t.record().powerupsCollected = 5;
  gm.coins = 30;
  gm.gems = 7;
  gm.score = 8000;
  gm.magmaShards = 3;
  // The sums to expect are 100 + 30 coins, 4 + 1 games and 8000 as the highscore, since it beats
  // 5000. The takings feed both the balances and the statistics.
  t.inFrame([&] { t.gm().saveMatchResults(false); });

  EXPECT_EQ(t.engine.activeSceneName(), "MainMenu");
  const struct {
    profile::IntPref key;
    int32_t value;
  } stored[] = {
      {keys::levelReached, 7},           {keys::availableCoins, 130},       {keys::availableGems, 7},
      {keys::availableMagmaShards, 3},   {keys::playerHighscore, 8000},     {keys::chestOffset, 1},
      {keys::gamesPlayedStat, 5},        {keys::gemsEarnedStat, 7},         {keys::gemsCollectedStat, 7},
      {keys::coinsCollectedStat, 30},    {keys::segmentsCompletedStat, 2},  {keys::segmentsFinishedStat, 2},
      {keys::powerupsCollectedStat, 5},  {keys::pupsCollectedStat, 5},
  };
  for (const auto& s : stored) EXPECT_EQ(t.prefs.get(s.key), s.value) << s.key.key;
  // The record outlives the scene, so what has been paid out is cleared here and cannot be counted
  // again in the next match.
  EXPECT_EQ(t.record().earnedCases, 0);
  EXPECT_EQ(t.record().powerupsCollected, 0);
  EXPECT_EQ(t.record().matchScore, 0);
}

// Each sum here passes the `int32_t` limit of 2147483647. The coins would come to 2147483600 + 50
// = 2147483650, three too many, and are stored as the limit.
TEST(LevelFlow, TheMatchEndAddsUpToTheTopInsteadOfWrapping) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  MatchTable t;
  t.prefs.set(keys::availableCoins, 2147483600);
  t.prefs.set(keys::availableGems, -5);  // a damaged balance counts from 0
  t.prefs.set(keys::coinsCollectedStat, kMax - 10);
  t.prefs.set(keys::gamesPlayedStat, kMax);
  t.start();
  t.record().currentLevel = kMax;
  // The level reached is a sum too, the limit plus 40, and must stop at the top in the same way.
  t.record().skippedLevels = 40;
  t.gm().coins = 50;
  t.gm().gems = 7;
  t.inFrame([&] { t.gm().saveMatchResults(false); });

  EXPECT_EQ(t.prefs.get(keys::availableCoins), kMax);
  EXPECT_EQ(t.prefs.get(keys::availableGems), 7);
  EXPECT_EQ(t.prefs.get(keys::coinsCollectedStat), kMax);
  EXPECT_EQ(t.prefs.get(keys::gamesPlayedStat), kMax);
  EXPECT_EQ(t.prefs.get(keys::levelReached), kMax);
}

// Every number the match takes from the profile, each one out of its range.
TEST(LevelFlow, ADamagedProfileIsPlayedInsideTheRangesAndKeptUntilTheMatchWritesIt) {
  MatchTable t;
  // Capture has to begin before `start`, because the first frame already reads and reports the
  // damaged values.
  t.h.log.startCapture();
  t.prefs.set(keys::livesValue, 1e30f);
  t.prefs.set(keys::scoreMultiplierValue, 2e30f);
  t.prefs.set(keys::coinsMultiplierValue, -3.0f);
  t.prefs.set(keys::chestProgress, 13);
  t.prefs.set(keys::ballSkin, 998);
  t.prefs.set(keys::pinSkin, -4);
  t.prefs.set(keys::availableGems, -6);
  t.start();
  GameManager& gm = t.gm();
  EXPECT_EQ(gm.livesLeft, 5);
  EXPECT_EQ(gm.getMultiplier("score"), 10);
  EXPECT_EQ(gm.getMultiplier("coins"), 1);
  EXPECT_EQ(t.hud().scoreMultiplierText->text(), "x10");
  EXPECT_EQ(t.record().caseProgress, 9);
  SkinManager& skins = *t.managerObject().getComponent<SkinManager>();
  EXPECT_EQ(skins.ballSkin, 1);
  EXPECT_EQ(skins.pinSkin, 1);
  for (const char* line : {"(profile) livesValue OUT OF RANGE: 1e+30, USING 5",
                           "(profile) scoreMultiplierValue OUT OF RANGE: 2e+30, USING 10",
                           "(profile) coinsMultiplierValue OUT OF RANGE: -3, USING 1",
                           "(profile) chestProgress OUT OF RANGE: 13, USING 9",
                           "(profile) ballSkin OUT OF RANGE: 998, USING 1", "(profile) pinSkin OUT OF RANGE: -4, USING 1"})
    EXPECT_TRUE(t.h.log.saw(line)) << line;

  // Lives are at 5 and the stored allowance is still 1e30. Read raw, it would let this gain
  // through and give 6.
  gm.modifyLives(1);
  EXPECT_EQ(gm.livesLeft, 5) << "the allowance is read inside its range too";
  gm.livesLeft = 1;
  // Losing the last life opens the card. It shows 0 for the stored -6 gems.
  gm.modifyLives(-1);
  EXPECT_TRUE(t.hud().gameOverScreen->activeSelf());
  EXPECT_EQ(t.hud().totalGemsText->text(), "0");
  auto& carryOn = t.engine.createObject("gameOverAd").addComponent<pinrise::ButtonReferenceManager>("gameOverAd");
  // Gives the new handler a frame before it is used.
  t.h.step();
  carryOn.ManageButton();
  t.h.step();
  EXPECT_TRUE(t.hud().gameOverScreen->activeSelf()) << "no gems to pay a continue with";

  EXPECT_EQ(t.prefs.get(keys::ballSkin), 998) << "reading leaves the store alone";
  EXPECT_EQ(t.prefs.get(keys::livesValue), 1e30f);
  // Writes the values in use, not the stored ones, so this is the point where 998, -4 and 13 are
  // replaced in the profile.
  gm.saveMatchData();  // a level exit writes the skins and the bar
  EXPECT_EQ(t.prefs.get(keys::ballSkin), 1);
  EXPECT_EQ(t.prefs.get(keys::pinSkin), 1);
  EXPECT_EQ(t.prefs.get(keys::chestProgress), 9);
  EXPECT_EQ(t.prefs.get(keys::livesValue), 1e30f) << "a key the match never writes keeps its value";

  t.inFrame([&] { gm.saveMatchResults(false); });
  EXPECT_EQ(t.prefs.get(keys::availableGems), 0);
  // The card, its continue button and the match end each read the gems: one line tells it.
  const auto& lines = t.h.log.captured();
  // Counts the lines that name the key and not just whether one exists, so a repeated report fails
  // the test.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("availableGems") != std::string::npos; }),
            1);
}

TEST(LevelFlow, AReplayStartsAFreshMatchOnTheSameLevel) {
  // A replay folds the cleared levels into `skippedLevels` and puts `currentLevel` back to 1,
  // which keeps the sum: 3 + 4 becomes 1 + 6. The exception is 4 + 39 = 43, which comes back as
  // 41, so `skippedLevels` stops at 40. There is no Level41, so that case plays a random scene and
  // its name is not checked.
  const struct {
    int32_t currentLevel, skippedLevels;
    bool randomScene;
    int32_t shownAfter;
  } cases[] = {{1, 39, false, 40}, {3, 4, false, 7}, {4, 39, true, 41}, {1, 0, false, 1}};
  for (const auto& c : cases) {
    MatchTable t;
    t.prefs.set(keys::livesValue, 4);
    t.start();
    t.record().currentLevel = c.currentLevel;
    t.record().skippedLevels = c.skippedLevels;
    t.gm().score = 900;
    t.gm().livesLeft = 0;
    // The game-over screen leaves time stopped, and the replay has to start it again.
    t.engine.time().timeScale = 0;
    t.inFrame([&] { t.gm().saveMatchResults(true); });
    const std::string scene = t.engine.activeSceneName();
    if (!c.randomScene) {
      EXPECT_EQ(scene, "Level" + std::to_string(c.shownAfter));
    }
    t.h.step();
    EXPECT_EQ(t.record().currentLevel + t.record().skippedLevels, c.shownAfter);
    EXPECT_EQ(t.record().currentLevel, 1) << "no cleared levels carried into the replay";
    EXPECT_EQ(t.hud().levelText->text(), std::to_string(c.shownAfter));
    // A fresh allowance from the profile, not the 0 lives the last match ended with.
    EXPECT_EQ(t.gm().livesLeft, 4);
    EXPECT_EQ(t.gm().score, 0);
    EXPECT_EQ(t.engine.time().timeScale, 1);
    EXPECT_EQ(t.prefs.get(keys::playerHighscore), 900);
  }
}

TEST(LevelFlow, TheFirstMatchWaitsForBothFlippersThenLaunchesAndTheStepIsStoredAtOnce) {
  // Step 0 is a player who has not yet done the flipper tutorial, which holds the launch back.
  MatchTable t(0);
  t.start();
  GameManager& gm = t.gm();
  GameObject& hands = *t.hud().hinthand;
  EXPECT_TRUE(hands.activeSelf());
  t.park({5, 5});
  gm.tutorialLeftPinChecked = true;
  // Three seconds is well past the usual delay of one, so a ball still in place is held by the
  // missing flipper and not by the wait.
  t.h.stepSeconds(3);
  EXPECT_EQ(t.ballBody().position(), (Vec2{5, 5})) << "one flipper is not enough";
  EXPECT_EQ(t.prefs.get(keys::tutorialStep), 0);

  gm.tutorialRightPinChecked = true;
  // The two waits of 1.05 s each pass a one-second mark: first the step is stored and the hands
  // go, then the ball is launched.
  t.h.stepSeconds(1.05);
  EXPECT_EQ(t.prefs.get(keys::tutorialStep), 1);
  EXPECT_FALSE(hands.activeSelf());
  EXPECT_EQ(t.ballBody().position(), (Vec2{5, 5})) << "the launch comes a second later";
  t.h.stepSeconds(1.05);
  EXPECT_NEAR(t.ballBody().position().x, 100, 5);
}

TEST(LevelFlow, TheTutorialGoalsOfTheMatchesAreCheckedAtTheMatchEnd) {
  // The segments cleared are `currentLevel` - 1. In the first case 1 + 2 = 3 meets the goal, so
  // the step moves on and its progress returns to 0; in the second 0 + 1 is kept for later
  // matches. In the cases of step 4 the match itself only reaches level 1, so the goal is judged
  // by the level stored in the profile.
  const struct {
    int32_t step, progress, currentLevel, levelReached;
    int32_t stepAfter, progressAfter;
  } cases[] = {
      {2, 1, 3, 0, 3, 0},  // two more cleared levels make three
      {2, 0, 2, 0, 2, 1},
      {4, 2, 1, 7, 5, 0},  // level 7 reached
      {4, 2, 1, 6, 4, 2},
      {3, 2, 5, 9, 3, 2},  // a lesson of the menu: nothing to do here
  };
  for (const auto& c : cases) {
    MatchTable t(c.step);
    t.prefs.set(keys::tutorialProgress, c.progress);
    t.prefs.set(keys::levelReached, c.levelReached);
    t.start();
    t.record().currentLevel = c.currentLevel;
    t.inFrame([&] { t.gm().saveMatchResults(false); });
    EXPECT_EQ(t.prefs.get(keys::tutorialStep), c.stepAfter) << "step " << c.step;
    EXPECT_EQ(t.prefs.get(keys::tutorialProgress), c.progressAfter) << "step " << c.step;
  }
}

}  // namespace
