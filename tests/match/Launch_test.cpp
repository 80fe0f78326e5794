// The launch: the wait, the place, the draw of the sideways speed, and the 0.35 s without
// collisions or drain.

#include <gtest/gtest.h>

#include <cmath>

#include "MatchTable.h"
#include "shared/AudioManager.h"
#include "platform/AudioSource.h"

namespace {

using namespace match_test;

// Dereferences both lookups unchecked, so a level scene must have been started first.
BallLauncher& launcher(MatchTable& t) { return *t.engine.findWithTag("BallLauncher")->getComponent<BallLauncher>(); }

TEST(Launch, PutsTheBallOnTheLauncherAfterTheDelayAndShootsItThroughEverythingFor035s) {
  MatchTable t;
  t.start();  // launches after 1 s
  t.park({5, 5});
  t.h.stepSeconds(0.9);
  EXPECT_EQ(t.ballBody().position(), (Vec2{5, 5}));
  // Now 1.1 s in, about 0.1 s after the launch. At 30 units a second at most, the ball has drifted
  // some 3 units from the launcher's x of 100, well inside the tolerance of 10.
  t.h.stepSeconds(0.2);
  const Vec2 v = t.ballBody().velocity();
  EXPECT_EQ(v.y, 200);
  EXPECT_TRUE(v.x <= -10 || v.x >= 10);
  EXPECT_NEAR(t.ballBody().position().x, 100, 10);
  EXPECT_FALSE(t.ballCollider().enabled());
  // The launch has switched the drain off, so the lookup has to include inactive objects.
  GameObject* drain = t.engine.findWithTagIncludingInactive("LoseZone");
  EXPECT_FALSE(drain->activeSelf());

  t.engine.time().timeScale = 0;
  t.h.stepSeconds(1);
  EXPECT_FALSE(t.ballCollider().enabled()) << "paused time does not count";
  t.engine.time().timeScale = 1;
  // About 0.1 s before the pause and 0.3 s after it make 0.4 s of game time, just past the 0.35 s.
  t.h.stepSeconds(0.3);
  EXPECT_TRUE(t.ballCollider().enabled());
  EXPECT_TRUE(drain->activeSelf());
}

TEST(Launch, TheShotSoundsWhenTheBallLeavesNotDuringTheWait) {
  MatchTable t;
  GameObject& audio = t.engine.createObject("AudioManager");
  auto& manager = audio.addComponent<pinrise::AudioManager>();
  auto& shot = t.engine.createObject("ballLaunch", &audio).addComponent<AudioSource>();
  // The clip must still be playing when it is checked, a moment after the launch.
  shot.setClip(AudioClip::silence(5));
  manager.ballLaunch = shot;
  t.start();
  t.h.stepSeconds(0.9);
  EXPECT_FALSE(shot.isPlaying());
  t.h.stepSeconds(0.2);
  EXPECT_TRUE(shot.isPlaying());
}

TEST(Launch, TheSidewaysSpeedIsNeverInsideTheExclusionAndBothSidesComeOut) {
  MatchTable t;
  t.start();
  // Lets the first launch at 1 s and its 0.35 s without collisions pass before the draws begin.
  t.h.stepSeconds(1.5);
  int left = 0, right = 0;
  for (int i = 0; i < 400; ++i) {
    t.gm().launchBall(0);
    t.h.step();
    const float vx = t.ballBody().velocity().x;
    ASSERT_TRUE((vx >= -30 && vx <= -10) || (vx >= 10 && vx <= 30)) << vx;
    (vx < 0 ? left : right) += 1;
  }
  // With even sides about 200 of the 400 draws fall on each. A limit of 100 is ten standard
  // deviations away, so chance does not fail this.
  EXPECT_GT(left, 100);
  EXPECT_GT(right, 100);
}

TEST(Launch, TheEndsOfTheRangeAreIncludedAndTheExclusionIsOpen) {
  MatchTable t;
  t.start();
  t.h.stepSeconds(1.5);
  // Only the two ends lie outside (-30, 30): the draw goes on until one of them comes out.
  BallLauncher& l = launcher(t);
  l.min_exclude_x = -30;
  l.max_exclude_x = 30;
  t.gm().launchBall(0);
  t.h.step();
  // Either end may come out, so the sign is dropped. An exclusion that took in its own limits
  // would reject both.
  EXPECT_EQ(std::abs(t.ballBody().velocity().x), 30);
}

TEST(Launch, ARangeThatIsAllExcludedIsLoggedInsteadOfDrawnForever) {
  MatchTable t;
  t.start();
  t.h.stepSeconds(1.5);
  BallLauncher& l = launcher(t);
  // From -31 to 31 covers the whole range of -30 to 30, ends included, so no draw could ever pass.
  l.min_exclude_x = -31;
  l.max_exclude_x = 31;
  t.gm().launchBall(0);
  t.h.step();
  EXPECT_TRUE(t.h.log.saw("(launchUp) EVERY LAUNCH SPEED IS EXCLUDED!"));
  // The ball is still sent upwards, so a bad setup does not leave the match without a launch.
  EXPECT_EQ(t.ballBody().velocity().y, 200);
}

}  // namespace
