/*
 * Checks how tweens change an object's scale, rotation and anchored position as the engine is
 * stepped by hand. The fixture gives each test its own harness and engine, and the tests start
 * tweens, advance a few quarter-second frames and compare the transform with values worked out
 * beforehand. Tweens are set up before the step that should first move them, since values change
 * only as frames run.
 */
#include <gtest/gtest.h>

#include "platform/Transform.h"
#include "platform/Tween.h"
#include "support/Harness.h"

using platform::Ease;
using platform::GameObject;
using platform::RectTransform;
using platform::Tween;
using platform::Vec2;
using platform::Vec3;
using testing_support::Harness;

namespace {

// Frames of a quarter second keep the arithmetic exact.
constexpr float kQuarter = 0.25f;

class Tweens : public ::testing::Test {
 protected:
  GameObject& make(const char* name) {
    GameObject& o = engine.createObject(name);
    o.addComponent<RectTransform>();
    return o;
  }
  // Dereferences without a check, so the object must have a RectTransform, as those from make()
  // do.
  static RectTransform& rect(GameObject& o) { return *o.getComponent<RectTransform>(); }
  static float scaleX(GameObject& o) { return rect(o).localScale().x; }

  Harness h;
  // Bound to the engine inside h, so h must stay declared above it: members are initialized in
  // declaration order.
  platform::Engine& engine = *h.engine;
};

TEST_F(Tweens, PropertiesRunTogetherAlongTheirEasesToTheTargetAndCallBackOnce) {
  GameObject& o = make("Badge");
  int done = 0;
  Tween::scale(o, {2, 2, 1}, 1).ease(Ease::OutQuad).onComplete([&] { ++done; });
  Tween::rotate(o, {0, 0, 360}, 0.5f);
  Tween::moveAnchored(o, {100, -40}, 1).ease(Ease::InQuad);

  h.step(1, kQuarter);
  // A quarter of the way, OutQuad gives 1 - 0.75² = 0.4375, added to the starting scale of 1.
  EXPECT_FLOAT_EQ(scaleX(o), 1.4375f);
  EXPECT_FLOAT_EQ(rect(o).rotation(), 180);
  // InQuad gives 0.25² = 0.0625 of the way to (100, -40).
  EXPECT_EQ(rect(o).anchoredPosition, (Vec2{6.25f, -2.5f}));
  h.step(3, kQuarter);
  EXPECT_EQ(rect(o).localScale(), (Vec3{2, 2, 1}));
  // The angle stays at 360 rather than wrapping to 0, though this tween ended two frames earlier.
  EXPECT_EQ(rect(o).rotation(), 360);
  EXPECT_EQ(rect(o).anchoredPosition, (Vec2{100, -40}));
  // Another second past the end would expose a repeated callback.
  h.step(4, kQuarter);
  EXPECT_EQ(done, 1);
}

TEST_F(Tweens, StartValueIsReadWhenTheDelayIsOverSoDelayedTweensChain) {
  GameObject& o = make("Popup");
  Tween::scale(o, {0.5f, 0.5f, 1}, 0.5f).delay(0.25f);
  Tween::scale(o, {0, 0, 1}, 0.5f).delay(1.0f);
  rect(o).setLocalScale({3, 3, 1});  // after the tweens were made: the first one starts from here
  std::vector<float> xs;
  for (int i = 0; i < 7; ++i) {
    h.step(1, kQuarter);
    xs.push_back(scaleX(o));
  }
  // The first tween spends frame one on its delay, then halves the way from 3 to 0.5, giving 1.75.
  // The second starts from 0.5 at one second, so frame four still shows 0.5.
  EXPECT_EQ(xs, (std::vector<float>{3, 1.75f, 0.5f, 0.5f, 0.25f, 0, 0}));
}

TEST_F(Tweens, LaterTweenOfTheSamePropertyWinsWhileBothRun) {
  GameObject& o = make("Contested");
  Tween::scale(o, {2, 2, 1}, 1);
  Tween::scale(o, {0, 0, 1}, 1);
  h.step(1, kQuarter);
  // The later one starts from what the earlier one wrote this frame, 1.25, and writes last.
  EXPECT_FLOAT_EQ(scaleX(o), 0.9375f);
  h.step(3, kQuarter);
  EXPECT_EQ(scaleX(o), 0);
}

TEST_F(Tweens, RealTimeTweensGoOnAtTimeScaleZeroGameTimeOnesWait) {
  GameObject& game = make("Game");
  GameObject& real = make("Real");
  Tween::scale(game, {2, 2, 1}, 1);
  Tween::scale(real, {2, 2, 1}, 1).realTime();
  engine.time().timeScale = 0;
  h.step(4, kQuarter);
  EXPECT_EQ(scaleX(game), 1);
  EXPECT_EQ(scaleX(real), 2);
  engine.time().timeScale = 1;
  h.step(2, kQuarter);
  EXPECT_FLOAT_EQ(scaleX(game), 1.5f);
}

TEST_F(Tweens, CompletionCanStartTheNextTweenOnTheSameObject) {
  GameObject& o = make("Pulse");
  Tween::scale(o, {2, 2, 1}, kQuarter).onComplete([&] { Tween::scale(o, {1, 1, 1}, 0.5f); });
  h.step(1, kQuarter);
  EXPECT_EQ(scaleX(o), 2);
  h.step(1, kQuarter);
  // Halfway from 2 to 1: the new tween starts from the finished scale and first advances in the
  // following frame.
  EXPECT_FLOAT_EQ(scaleX(o), 1.5f);
}

TEST_F(Tweens, DestroyedDeactivatedAndCancelledTweensStopWithoutCallingBack) {
  GameObject& destroyed = make("Destroyed");
  GameObject& hidden = make("Hidden");
  GameObject& kept = make("Kept");
  int callbacks = 0;
  Tween gone = Tween::scale(destroyed, {2, 2, 1}, 1).onComplete([&] { ++callbacks; });
  Tween::scale(hidden, {2, 2, 1}, 1).onComplete([&] { ++callbacks; });
  Tween cancelled = Tween::scale(kept, {2, 2, 1}, 1).onComplete([&] { ++callbacks; });
  h.step(1, kQuarter);
  EXPECT_TRUE(cancelled.isRunning());

  destroyed.destroy();
  hidden.setActive(false);
  cancelled.cancel();
  EXPECT_FALSE(cancelled.isRunning());
  h.step(1, kQuarter);
  EXPECT_FALSE(gone.isRunning());
  gone.delay(1).cancel();  // a handle outliving its object is harmless
  hidden.setActive(true);  // shown again: the old tween does not resume
  // Two seconds would outlast any tween still running, so a scale held at 1.25 proves it stopped.
  h.step(8, kQuarter);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FLOAT_EQ(scaleX(hidden), 1.25f);
  EXPECT_FLOAT_EQ(scaleX(kept), 1.25f);
}

TEST_F(Tweens, AnchoredMoveWithoutARectangleSaysSoAndDoesNothing) {
  GameObject& plain = engine.createObject("Plain");
  Tween t = Tween::moveAnchored(plain, {1, 1}, 1).delay(1);
  EXPECT_FALSE(t.isRunning());
  EXPECT_EQ(h.logLines(), (std::vector<std::string>{"(Tween) /Plain has no RectTransform: the tween does nothing"}));
  EXPECT_EQ(plain.components().size(), 0u);
}

}  // namespace
