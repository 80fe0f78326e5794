// The ball's contact rules, the pickups and the shadow.

#include <gtest/gtest.h>

#include <cmath>

#include "match/CoinPickup.h"
#include "match/GemPickup.h"
#include "match/PowerupPickUp.h"
#include "platform/Animator.h"
#include "MatchTable.h"

namespace {

using namespace match_test;

// Follows one running score. A coin pays 10 coins and 500 points. Double coins adds 2000 points,
// then the next coin pays 20 coins but still 500 points, giving 3000. Triple score applies to its
// own 2000, adding 6000, and the gem's 3000 becomes 9000, for 18000.
TEST(Contacts, CoinsGemsAndPowerUpsPayThroughTheMultipliers) {
  MatchTable t;
  t.start();
  GameManager& gm = t.gm();
  t.ballEnters(t.area("SingleCoin"));
  EXPECT_EQ(gm.coins, 10);
  EXPECT_EQ(gm.score, 500);

  t.ballEnters(t.area("DoubleCoins"));
  EXPECT_EQ(gm.score, 2500) << "double coins leaves its own points alone";
  t.ballEnters(t.area("SingleCoin"));
  EXPECT_EQ(gm.coins, 30);
  EXPECT_EQ(gm.score, 3000);

  t.ballEnters(t.area("TripleScore"));
  EXPECT_EQ(gm.score, 9000) << "triple score is on before its own points";
  t.ballEnters(t.area("SingleGem"));
  EXPECT_EQ(gm.gems, 1);
  EXPECT_EQ(gm.score, 18000);
  EXPECT_EQ(t.record().powerupsCollected, 2);
}

// Each pickup pays 2000 * 3 = 6000. The second comes while the first still runs, so 12000 shows
// that the factors don't stack to 9, and the time left returns to 9 instead of growing past it.
TEST(Contacts, ASecondTripleScoreSetsTheFullTimeAgain) {
  MatchTable t;
  t.start();
  GameManager& gm = t.gm();
  t.ballEnters(t.area("TripleScore"));
  t.h.stepSeconds(3.5);
  t.ballEnters(t.area("TripleScore"));
  EXPECT_EQ(gm.score, 12000);
  EXPECT_EQ(gm.specialScoreTimeLeft, 9);
}

// Lives stop at the allowance of 3, but the 5000 points and the power-up count don't depend on a
// life being gained.
TEST(Contacts, AnExtraLifeAtTheAllowanceStillPaysAndCounts) {
  MatchTable t;
  t.start();
  GameManager& gm = t.gm();
  ASSERT_EQ(gm.livesLeft, 3);
  t.ballEnters(t.area("ExtraLife"));
  EXPECT_EQ(gm.livesLeft, 3);
  EXPECT_EQ(gm.score, 5000);
  EXPECT_EQ(t.record().powerupsCollected, 1);

  // One below the allowance, the same contact does add a life.
  gm.livesLeft = 2;
  t.ballEnters(t.area("ExtraLife"));
  EXPECT_EQ(gm.livesLeft, 3);
}

TEST(Contacts, BumpersAndUnknownAreasShakeTheCameraPickupsAndZonesDoNot) {
  MatchTable t;
  t.start();
  for (const char* tag : {"SingleCoin", "SingleGem", "ExtraLife", "DoubleCoins", "TripleScore", "GreenPortal",
                          "BluePortal", "RedPortal", "WinZone", "LoseZone"}) {
    t.ballEnters(t.area(tag));
    EXPECT_EQ(t.shake().activeShakes(), 0) << tag;
  }
  // The count adds up: the bumper's shake is still active when the spinner starts a second one.
  t.ballEnters(t.area("Bumper"));
  EXPECT_EQ(t.shake().activeShakes(), 1);
  t.ballEnters(t.area("Spinner"));
  EXPECT_EQ(t.shake().activeShakes(), 2);
}

// The scale is 1 plus the larger of the two absolute speeds over 100, capped at 2. So {-40, 20}
// gives 1 + 0.4 = 1.4, and -250 would give 3.5 but stops at 2. The alpha is 0.5 divided by the
// scale, about 0.36 for 1.4.
TEST(Contacts, TheShadowGrowsWithTheFasterDirectionUpToTwice) {
  MatchTable t;
  t.start();
  const struct {
    Vec2 velocity;
    float scale;
  } cases[] = {{{0, 0}, 1}, {{30, -250}, 2}, {{-40, 20}, 1.4f}, {{0, -100}, 2}, {{-60, 0}, 1.6f}};
  for (const auto& c : cases) {
    t.ballBody().setVelocity(c.velocity);
    // The shadow follows the velocity only when a frame runs, so the step has to come between
    // setting and reading.
    t.h.step();
    const Vec3 scale = Transform::of(*t.ball().child(0))->localScale();
    EXPECT_NEAR(scale.x, c.scale, 1e-4f) << c.velocity.x << ", " << c.velocity.y;
    EXPECT_EQ(scale.x, scale.y);
    // Spread wider, it is fainter.
    EXPECT_NEAR(t.ball().child(0)->getComponent<SpriteRenderer>()->color.a, 0.5f / c.scale, 1e-4f);
  }
}

// The light does not spin with the ball: the shadow keeps its place beside it, and its picture
// stays upright, whichever way the ball has turned.
TEST(Contacts, TheShadowKeepsItsOffsetWhileTheBallSpins) {
  MatchTable t;
  t.start();
  for (float turn : {0.0f, 90.0f, 200.0f, -45.0f}) {
    t.ballBody().setRotation(turn);
    t.ballBody().setVelocity({0, 0});
    t.h.step();
    const Vec3 ball = Transform::of(t.ball())->position();
    const Vec3 shadow = Transform::of(*t.ball().child(0))->position();
    EXPECT_NEAR(shadow.x - ball.x, 0.6f, 1e-3f) << turn;
    EXPECT_NEAR(shadow.y - ball.y, -0.8f, 1e-3f) << turn;
    // The shadow has to turn back by as much as the ball has turned. Folding the sum by 360 lets a
    // full turn count as upright, just like 0.
    const float upright = Transform::of(t.ball())->rotation() + Transform::of(*t.ball().child(0))->rotation();
    EXPECT_NEAR(std::remainder(upright, 360.0f), 0, 1e-3f) << turn;
  }
}

// A pickup as a level has it: a trigger area, the component and a collect animation whose last
// frame calls the component.
std::shared_ptr<const AnimatorController> collectAnimation(const std::string& trigger, const std::string& event) {
  auto pop = std::make_shared<AnimationClip>();
  pop->length = 1;
  pop->event(1, event);
  auto c = std::make_shared<AnimatorController>();
  c->triggers = {trigger};
  AnimatorLayer& base = c->layers.emplace_back();
  base.states = {{"Idle", nullptr}, {"Collect", pop}};
  base.transitions = {{.from = AnimatorTransition::anyState, .to = "Collect", .trigger = trigger}};
  return c;
}

// The tag selects the contact rule that pays, while the component starts the animation through the
// trigger and is called back by the event. Both names must match what the component uses, or the
// pickup never goes away.
template <class Pickup>
GameObject& placePickup(MatchTable& t, const std::string& tag, const std::string& trigger, const std::string& event,
                        Vec2 at) {
  GameObject& o = t.area(tag, at);
  o.addComponent<Pickup>();
  o.addComponent<Animator>(collectAnimation(trigger, event));
  return o;
}

TEST(Contacts, APickupPaysOnceThoughTheBallBouncesInItAgainWhileItsAnimationPlays) {
  MatchTable t;
  t.start();
  t.h.stepSeconds(1.5);  // the first launch is behind us
  GameManager& gm = t.gm();
  // Ref and not a plain reference, because the objects are destroyed before the last check reads
  // them.
  Ref<GameObject> coin = placePickup<CoinPickup>(t, "SingleCoin", "CollectCoin", "CollectCoin", {54, 60});
  Ref<GameObject> gem = placePickup<GemPickup>(t, "SingleGem", "CollectGem", "CollectGem", {74, 60});
  Ref<GameObject> life = placePickup<PowerupPickUp>(t, "ExtraLife", "CollectPUP", "CollectPowerUp", {94, 60});
  // Starting at 1 keeps a second payment visible: it would give 3, which the allowance of 3
  // doesn't cut off.
  gm.livesLeft = 1;

  // Each visit parks the ball inside the area and then 20 units above it, so the second pass is a
  // new entry and not a continued contact. All of this ends before the one-second clips do.
  for (int pass = 0; pass < 2; ++pass)
    for (float x : {54.0f, 74.0f, 94.0f}) {
      t.park({x, 60});
      t.h.step(2);
      t.park({x, 80});
      t.h.step(2);
    }
  EXPECT_EQ(gm.coins, 10);
  EXPECT_EQ(gm.gems, 1);
  EXPECT_EQ(gm.livesLeft, 2);
  EXPECT_EQ(gm.score, 500 + 3000 + 5000);
  EXPECT_TRUE(coin && gem && life) << "still playing their animations";

  t.h.stepSeconds(1);
  EXPECT_FALSE(coin || gem || life) << "each animation's end removed its pickup";
}

}  // namespace
