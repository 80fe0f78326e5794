// The autoplayer: when to flip and where the shot goes, worked out on its own; then in a level
// scene, where it plays through the flippers' own controls and hands the game back to the first
// touch, click or key; and attract mode, which carries the game from one match to the next.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/LevelScene.h"
#include "content/Scenes.h"
#include "match/AttractMode.h"
#include "match/AutoPlayer.h"
#include "match/FlipperAim.h"
#include "match/PinControlsLeft.h"
#include "match/PinControlsRight.h"
#include "platform/CultureFormat.h"
#include "platform/HingeJoint2D.h"
#include "platform/Input.h"
#include "platform/Rigidbody2D.h"
#include "profile/Profile.h"
#include "support/Harness.h"

using namespace platform;
using pinrise::BallFlight;
using pinrise::FlipperAim;
using pinrise::FlipperShape;

namespace {

// Level 1's flippers.
FlipperShape leftFlipper() { return {.pivot = {34, 26}, .length = 15, .tipRadius = 1.1f, .restAngle = -28}; }
FlipperShape rightFlipper() {
  return {.pivot = {74, 26}, .length = 15, .tipRadius = 1.1f, .restAngle = 208, .turnSense = -1};
}

// A point `along` the lowered flipper from its pivot and `above` its centre line.
Vec2 onFlipper(const FlipperShape& f, float along, float above) {
  const float a = degToRad(f.restAngle);
  const Vec2 dir{std::cos(a), std::sin(a)};
  const Vec2 up = f.turnSense > 0 ? Vec2{-dir.y, dir.x} : Vec2{dir.y, -dir.x};
  return f.pivot + dir * along + up * above;
}

TEST(FlipperAim, FlipsOnlyForABallItCanStrikeNow) {
  const FlipperAim aim({0, -320}, {});
  struct Case {
    const char* what;
    bool left;
    Vec2 position, velocity;
    bool flip;
  } cases[] = {
      {"resting on the left flipper", true, onFlipper(leftFlipper(), 10, 4.2f), {0, 0}, true},
      {"resting on the right flipper", false, onFlipper(rightFlipper(), 10, 4.2f), {0, 0}, true},
      {"rolling to the left tip", true, onFlipper(leftFlipper(), 13, 4.2f), {30, -15}, true},
      {"falling from high above", true, {44, 120}, {0, -50}, false},
      {"on its way up from the flipper", true, onFlipper(leftFlipper(), 10, 6), {0, 250}, false},
      {"under the lowered flipper", true, onFlipper(leftFlipper(), 8, -6), {0, -20}, false},
      {"past the tip, dropping", true, onFlipper(leftFlipper(), 19, 0), {20, -80}, false},
      {"on the other flipper", true, onFlipper(rightFlipper(), 10, 4.2f), {0, 0}, false},
  };
  for (const Case& c : cases) {
    const FlipperShape f = c.left ? leftFlipper() : rightFlipper();
    EXPECT_EQ(aim.shouldFlip(f, {c.position, c.velocity}, 1.0f / 60), c.flip) << c.what;
  }
}

TEST(FlipperAim, AStrikeLeavesAtRightAnglesToTheFlipperTowardTheNearerExit) {
  for (bool left : {true, false}) {
    const FlipperShape f = left ? leftFlipper() : rightFlipper();
    const auto s = FlipperAim({0, -320}, {}).strike(f, {onFlipper(f, 10, 4.2f), {0, 0}}, 1.0f / 60);
    ASSERT_TRUE(s) << (left ? "left" : "right");
    // Struck near rest (the flipper turns 12.5 degrees a step): up and across the table.
    EXPECT_LT(s->turned, 15);
    EXPECT_NEAR(s->leaveAngle, left ? 62 : 118, 15);
    const FlipperAim acrossAim({0, -320}, {{left ? 100.0f : 8.0f, 160}});
    const FlipperAim sameSideAim({0, -320}, {{left ? 8.0f : 100.0f, 160}});
    EXPECT_LT(acrossAim.aimError(*s), sameSideAim.aimError(*s)) << (left ? "left" : "right");
  }
}

TEST(FlipperAim, TheLaunchAngleCarriesTheBallThroughItsTarget) {
  const Vec2 g{0, -320};
  for (Vec2 to : {Vec2{30, 100}, Vec2{-40, 120}, Vec2{0, 100}, Vec2{60, -10}}) {
    const auto angle = FlipperAim::launchAngle({0, 0}, to, 300, g);
    ASSERT_TRUE(angle) << to.x << ", " << to.y;
    const Vec2 v{300 * std::cos(degToRad(*angle)), 300 * std::sin(degToRad(*angle))};
    // Where the flight passes the target's x (or, straight up, its height on the way up).
    const float t = std::abs(v.x) > 1e-3f ? to.x / v.x : (v.y - std::sqrt(v.y * v.y + 2 * g.y * to.y)) / -g.y;
    EXPECT_NEAR(v.y * t + 0.5f * g.y * t * t, to.y, 0.5f) << to.x << ", " << to.y;
  }
  EXPECT_FALSE(FlipperAim::launchAngle({0, 0}, {0, 200}, 300, g)) << "out of reach: 300 units/s climbs 140";
}

// A level scene past the flipper lesson, with the autoplayer on an object of its own.
struct AutoPlayedLevel {
  explicit AutoPlayedLevel(int tutorialStep = 6) {
    pinrise::profile::Profile(h.engine->prefs()).set(pinrise::profile::keys::tutorialStep, tutorialStep);
    pinrise::content::registerLevelScenes(*h.engine);
    h.engine->loadScene("Level1");
    player = &h.engine->createObject("AutoPlay").addComponent<pinrise::AutoPlayer>();
    h.step(3);
    ball = h.engine->findWithTag("Ball")->getComponent<Rigidbody2D>();
    for (GameObject* pin : h.engine->findAllWithTag("Pin")) {
      if (auto* c = pin->getComponent<pinrise::PinControlsLeft>()) left = c, leftHinge = pin->getComponent<HingeJoint2D>();
      if (auto* c = pin->getComponent<pinrise::PinControlsRight>()) right = c;
    }
  }

  // The ball laid on the lowered left flipper, still: it must be struck before it rolls off.
  void ballOnLeftFlipper() {
    ball->setPosition(onFlipper(leftFlipper(), 9, 4.0f));
    ball->setVelocity({0, 0});
  }

  testing_support::Harness h;
  pinrise::AutoPlayer* player = nullptr;
  Rigidbody2D* ball = nullptr;
  pinrise::PinControlsLeft* left = nullptr;
  pinrise::PinControlsRight* right = nullptr;
  HingeJoint2D* leftHinge = nullptr;
};

TEST(AutoPlayer, StrikesABallOnAFlipperUpTheTableThroughTheFlippersControl) {
  AutoPlayedLevel level;
  level.ballOnLeftFlipper();
  bool held = false;
  float raised = 0, highest = 0;
  for (int frame = 0; frame < 40; ++frame) {  // before the first launch, a second in
    level.h.step(1);
    held = held || level.left->heldByAutoPlayer;
    raised = std::max(raised, level.leftHinge->jointAngle());
    highest = std::max(highest, level.ball->position().y);
  }
  EXPECT_TRUE(held);
  EXPECT_GT(raised, 50);
  EXPECT_GT(highest, pinrise::content::kTableHeight / 2);
  EXPECT_GE(level.player->strikes(), 1);
  EXPECT_FALSE(level.right->heldByAutoPlayer) << "the right flipper has nothing to strike";
}

TEST(AutoPlayer, AnyTouchClickOrKeyHandsTheGameBackForGood) {
  for (const std::string input : {"touch", "click", "key"}) {
    SCOPED_TRACE(input);
    AutoPlayedLevel level;
    Input& in = level.h.engine->input();
    // Over the middle of the table, where no flipper is held by a touch.
    if (input == "touch") in.touchDown(0, {540, 1000}), in.touchUp(0);
    if (input == "click") in.mouseDown(MouseButton::Middle, {540, 1000}), in.mouseUp(MouseButton::Middle, {540, 1000});
    if (input == "key") in.keyDown(Key::Space), in.keyUp(Key::Space);
    level.h.step(3);
    EXPECT_TRUE(level.player->handedBack());
    level.ballOnLeftFlipper();
    float raised = 0;
    for (int frame = 0; frame < 30; ++frame) {
      level.h.step(1);
      EXPECT_FALSE(level.left->heldByAutoPlayer || level.right->heldByAutoPlayer);
      raised = std::max(raised, level.leftHinge->jointAngle());
    }
    EXPECT_LT(raised, 5);
  }
}

TEST(AutoPlayer, PassesTheFlipperLessonOfAFirstMatch) {
  AutoPlayedLevel level(0);
  level.h.stepSeconds(3);
  EXPECT_EQ(pinrise::profile::Profile(level.h.engine->prefs()).get(pinrise::profile::keys::tutorialStep), 1);
}

// From the start-up scene as the program runs it, with one life a match and a chest one level
// exit away, so the first matches go through the game over, the results and the chest screens.
TEST(AttractMode, GoesFromMatchToMatchThroughThePlayersButtons) {
  testing_support::Harness h(3);
  platform::Engine& e = *h.engine;
  pinrise::profile::Profile p(e.prefs());
  p.set(pinrise::profile::keys::livesValue, 1.0f);
  p.set(pinrise::profile::keys::chestProgress, 9);
  // Today's shop offers are drawn already, so the menu takes no random numbers before the matches
  // that the seed was chosen for.
  p.set(pinrise::profile::keys::generatedOffers, "coinOffer,gemOffer,coinOffer,gemOffer,coinOffer,gemOffer");
  p.set(pinrise::profile::keys::lastGeneratedOffers,
        platform::formatGeneralDateTime(h.clock.localNow(), platform::currentCulture()));
  pinrise::content::registerScenes(e);
  GameObject& autoplay = e.createObject("AutoPlay");
  autoplay.markSurvivesSceneLoad();
  autoplay.addComponent<pinrise::AutoPlayer>();
  autoplay.addComponent<pinrise::AttractMode>().startMatch = [&e] { pinrise::content::startMatch(e, 1); };
  e.loadScene(pinrise::content::startScene);
  for (int minute = 0; minute < 20 && pinrise::profile::Profile(e.prefs()).get(pinrise::profile::keys::gamesPlayedStat) < 3;
       ++minute)
    h.stepSeconds(60);
  EXPECT_GE(pinrise::profile::Profile(e.prefs()).get(pinrise::profile::keys::gamesPlayedStat), 3);
  EXPECT_NE(e.activeSceneName().find("Level"), std::string::npos) << e.activeSceneName();
  bool chest = false;
  for (const std::string& line : h.logLines()) chest = chest || line.find("CHEST OBTAINED") != std::string::npos;
  EXPECT_TRUE(chest) << "no match of these earned a chest: the chest screens went untried";
}

}  // namespace
