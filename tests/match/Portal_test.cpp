// Portals: the jump to the exit, the exit's half second off, the spin on real time.

#include <gtest/gtest.h>

#include "match/Portal.h"
#include "MatchTable.h"

namespace {

using namespace match_test;

// The area brings the collider and this adds the Portal. The exit is an ordinary object that needs
// no Portal of its own, unless the way back is wanted too.
Portal& portal(MatchTable& t, Vec2 at, GameObject& exit, const std::string& tag = "GreenPortal") {
  GameObject& o = t.area(tag, at);
  auto& p = o.addComponent<Portal>();
  p.portalExitRef = exit;
  return p;
}

TEST(Portal, SendsTheBallToTheExitAtItsSpeedAndSwitchesTheExitOffForHalfAGameSecond) {
  MatchTable t;
  t.start();
  GameObject& exit = t.area("GreenPortal", {80, 150});
  Portal& entry = portal(t, {-60, -60}, exit);
  t.h.step();
  auto& exitArea = *exit.getComponent<CircleCollider2D>();

  // Two different values with opposite signs, so that a swapped, mirrored or zeroed axis would
  // show after the jump.
  t.ballBody().setVelocity({12, -34});
  // The trigger is called by hand with no physics step after it, which is why position and
  // velocity can be compared exactly.
  enterTrigger(entry, t.ballCollider());
  EXPECT_EQ(t.gm().score, 300);
  EXPECT_EQ(t.ballBody().position(), (Vec2{80, 150}));
  EXPECT_EQ(t.ballBody().velocity(), (Vec2{12, -34}));
  EXPECT_FALSE(exitArea.enabled());

  // Game time adds up to 0.3, then 0.45 after the pause, then 0.55, so the exit must come back
  // between the last two checks. The 2 paused seconds would have passed the half second long
  // before.
  t.h.stepSeconds(0.3);
  t.engine.time().timeScale = 0;
  t.h.stepSeconds(2);
  EXPECT_FALSE(exitArea.enabled()) << "paused time does not count";
  t.engine.time().timeScale = 1;
  t.h.stepSeconds(0.15);
  EXPECT_FALSE(exitArea.enabled());
  t.h.stepSeconds(0.1);
  EXPECT_TRUE(exitArea.enabled());
}

TEST(Portal, AnObjectWithoutABodyIsMovedByItsTransform) {
  MatchTable t;
  t.start();
  GameObject& exit = t.area("BluePortal", {10, 20});
  Portal& entry = portal(t, {-60, -60}, exit, "BluePortal");
  t.h.step();
  GameObject& crate = t.area("Crate", {-60, -60});
  // The crate has a collider but no body, so the jump has to go through its transform.
  enterTrigger(entry, *crate.getComponent<Collider2D>());
  EXPECT_EQ(Transform::of(crate)->position(), (Vec3{10, 20, 0}));
}

TEST(Portal, TwoPortalsThatLeadIntoEachOtherDoNotBounceTheBallBack) {
  MatchTable t;
  t.start();
  t.h.stepSeconds(1.5);  // past the first launch
  GameObject& b = t.area("RedPortal", {90, 150});
  GameObject& a = t.area("RedPortal", {20, 40});
  b.addComponent<Portal>().portalExitRef = a;
  a.addComponent<Portal>().portalExitRef = b;
  // The ball starts 10 below b's centre and moves up at 40 a second, so it reaches b within the
  // 0.3 seconds stepped below. It then appears inside a, whose own exit is b.
  t.park({90, 140});
  t.ballBody().setVelocity({0, 40});  // rolls into b
  t.h.stepSeconds(0.3);
  const Vec2 at = t.ballBody().position();
  EXPECT_NEAR(at.x, 20, 0.5f) << "came out of a";
  EXPECT_GT(at.y, 40) << "and rolls on from there";
  // Each jump pays 300, so a bounce back through a would show here as 600 or more.
  EXPECT_EQ(t.gm().score, 300) << "one jump only";
}

TEST(Portal, SpinsOnRealTimeWhilePaused) {
  MatchTable t;
  t.start();
  GameObject& exit = t.area("GreenPortal", {80, 150});
  Portal& entry = portal(t, {-60, -60}, exit);
  entry.rotationSpeed = 90;
  t.engine.time().timeScale = 0;
  t.h.stepSeconds(1);
  // One real second at 90 degrees a second, with some room for frame rounding. Counted in game
  // time the angle would still be 0.
  EXPECT_NEAR(Transform::of(entry.gameObject())->rotation(), 90, 2);
}

}  // namespace
