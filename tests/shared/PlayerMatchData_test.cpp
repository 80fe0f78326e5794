/*
 * Checks the record that carries a match's numbers from scene to scene through one static
 * instance. The first record made stays through later loads and drops duplicates, and it is
 * cleared when its engine goes. Two resets are compared field by field, since each must leave
 * certain values for what comes next.
 */
#include "shared/PlayerMatchData.h"

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "support/Harness.h"

using pinrise::PlayerMatchData;
using testing_support::Harness;

namespace {

class MatchRecord : public ::testing::Test {
 protected:
  MatchRecord() {
    // The scene that holds the record, loaded again each time the game returns to it.
    engine.registerScene("Startup", [](platform::Engine& e) {
      auto& holder = e.createObject("MatchData");
      holder.addComponent<PlayerMatchData>();
      e.createObject("Other");
    });
    engine.registerScene("Level1", [](platform::Engine& e) { e.createObject("Table"); });
  }
  // The harness must be declared before the reference below, which is bound from it.
  Harness h;
  platform::Engine& engine = *h.engine;
};

TEST_F(MatchRecord, FirstRecordWinsAndSurvivesSceneLoadsWithItsFlags) {
  EXPECT_EQ(PlayerMatchData::matchInstance, nullptr);
  engine.loadScene("Startup");
  PlayerMatchData* first = PlayerMatchData::matchInstance;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->maxCaseProgress, 10);
  first->introScreenSeen = 1;
  first->currentBackground = 3;
  first->sfxMuted = true;
  first->musicMuted = true;

  // Loading "Startup" again builds another record each time; the first one must win with its
  // changed fields intact.
  for (const char* scene : {"Level1", "Startup", "Startup"}) {
    engine.loadScene(scene);
    h.step();
  }
  EXPECT_EQ(PlayerMatchData::matchInstance, first);
  EXPECT_EQ(engine.findAllWithTag("Untagged").size(), 2u);  // the record's object and "Other"
  int records = 0;
  for (auto* root : engine.roots()) records += root->getComponent<PlayerMatchData>() != nullptr;
  EXPECT_EQ(records, 1);
  EXPECT_EQ(first->introScreenSeen, 1);
  EXPECT_EQ(first->currentBackground, 3);
  EXPECT_TRUE(first->sfxMuted && first->musicMuted);
}

// The static pointer must not outlive the engine that owns the record, or the next test would
// start with a dangling one.
TEST_F(MatchRecord, RecordGoesWithTheEngine) {
  {
    Harness other;
    other.engine->createObject("M").addComponent<PlayerMatchData>();
    EXPECT_NE(PlayerMatchData::matchInstance, nullptr);
  }
  EXPECT_EQ(PlayerMatchData::matchInstance, nullptr);
}

TEST_F(MatchRecord, MenuResetAndMatchEndClearTouchExactlyTheirFields) {
  PlayerMatchData& m = engine.createObject("M").addComponent<PlayerMatchData>();
  // Every field gets a nonzero value, so a field that is wrongly cleared or wrongly kept shows up
  // in the comparison.
  auto fill = [&] {
    m.matchCoins = 1, m.matchGems = 2, m.matchScore = 3, m.matchLives = 4, m.currentLevel = 5;
    m.skippedLevels = 6, m.earnedCases = 7, m.caseProgress = 8, m.maxCaseProgress = 9;
    m.currentBackground = 2, m.powerupsCollected = 11, m.introScreenSeen = 1;
    m.playAgain = m.sfxMuted = m.musicMuted = true;
  };
  using Fields = std::tuple<int, int, int, float, int, int, int, int, int, int, int, int, bool, bool, bool>;
  auto fields = [&] {
    return Fields{m.matchCoins, m.matchGems, m.matchScore, m.matchLives, m.currentLevel, m.skippedLevels,
                  m.earnedCases, m.caseProgress, m.maxCaseProgress, m.currentBackground, m.powerupsCollected,
                  m.introScreenSeen, m.playAgain, m.sfxMuted, m.musicMuted};
  };
  fill();
  m.resetForMenu();
  EXPECT_EQ(fields(), (Fields{0, 0, 0, 0, 0, 0, 0, 0, 9, 2, 11, 1, true, true, true}));
  fill();
  m.clearForMatchEnd();
  // Unlike the menu reset, this one keeps the level and the skipped levels but clears the
  // collected powerups.
  EXPECT_EQ(fields(), (Fields{0, 0, 0, 0, 5, 6, 0, 0, 9, 2, 0, 1, true, true, true}));
  // The shown level adds the two that were kept: 5 + 6 = 11.
  EXPECT_EQ(m.shownLevel(), 11);
}

}  // namespace
