// Lives: the allowance, the drain and the end of the match.

#include <gtest/gtest.h>

#include "MatchTable.h"

namespace {

using namespace match_test;

TEST(Lives, GainsStopAtTheAllowanceAndLossesStopAtZero) {
  // The allowance decides whether a gain is given, not where it ends: at 2 of 3 lives a gain of 2
  // gives 4. At 4 of 3 a gain does nothing, but the extra life is not taken away either. A loss of
  // 5 from 1 stops at 0.
  const struct {
    float left, allowance;
    int32_t change;
    float after;
  } cases[] = {
      {3, 3, 1, 3}, {2, 3, 1, 3}, {0, 3, 1, 1},  {0, 3, -1, 0}, {2, 3, -1, 1},
      {2, 3, 0, 2}, {4, 3, 1, 4}, {4, 3, -1, 3}, {2, 3, 2, 4},  {1, 3, -5, 0},
  };
  for (const auto& c : cases) {
    MatchTable t;
    t.prefs.set(profile::keys::livesValue, c.allowance);
    t.start();
    // Set after `start`, which fills the lives from the allowance.
    t.gm().livesLeft = c.left;
    t.gm().modifyLives(c.change);
    EXPECT_EQ(t.gm().livesLeft, c.after) << c.left << " of " << c.allowance << " lives, change " << c.change;
  }
}

TEST(Lives, ADrainedBallComesBackWhileLivesRemainAndTheLastOneEndsTheMatch) {
  MatchTable t;
  t.start();
  GameManager& gm = t.gm();
  ASSERT_EQ(gm.livesLeft, 3) << "a match starts with the allowance";
  t.h.stepSeconds(2);  // the first launch is over

  LevelLose& drain = *t.engine.findWithTag("LoseZone")->getComponent<LevelLose>();
  t.park({0, 0});
  enterTrigger(drain, t.ballCollider());
  EXPECT_EQ(gm.livesLeft, 2);
  t.h.stepSeconds(0.9);
  EXPECT_EQ(t.ballBody().position(), (Vec2{0, 0})) << "the relaunch waits a second";
  t.h.stepSeconds(0.2);
  EXPECT_NEAR(t.ballBody().position().x, 100, 10) << "back on the launcher";

  gm.livesLeft = 1;
  // Lets the relaunch finish its 0.35 s without collisions before the ball is parked again.
  t.h.stepSeconds(1);
  t.park({0, 0});
  enterTrigger(drain, t.ballCollider());
  EXPECT_EQ(gm.livesLeft, 0);
  EXPECT_TRUE(t.hud().gameOverScreen->activeSelf());
  EXPECT_EQ(t.engine.time().timeScale, 0);
  // Launch delays run on game time, so with time stopped a wrongly planned launch would never
  // show.
  t.engine.time().timeScale = 1;
  t.h.stepSeconds(1.5);
  EXPECT_EQ(t.ballBody().position(), (Vec2{0, 0})) << "no ball after the last life";
}

}  // namespace
