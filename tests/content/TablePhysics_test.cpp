// The tables as physics: the ball never leaves the table or passes through a wall, a flipper or
// a bumper, flippers shoot and cradle, nothing jitters, and the ball never sits stuck.
//
// These drive the physics world directly (two steps per 1/60 s) with the flippers' motors set by
// hand, so thousands of launches stay quick; contacts still reach every component of the scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/LevelScene.h"
#include "content/TableFile.h"
#include "match/GameManager.h"
#include "match/PinControlsLeft.h"
#include "match/PinControlsRight.h"
#include "platform/Assets.h"
#include "platform/Collider2D.h"
#include "platform/HingeJoint2D.h"
#include "platform/Input.h"
#include "platform/PhysicsWorld.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/Transform.h"
#include "support/Harness.h"
#include "support/TableProof.h"

using namespace platform;
using pinrise::content::Table;

namespace {

constexpr float kStep = 1.0f / 120.0f;
constexpr int kLaunchOffSteps = 42;  // 0.35 s with the ball's collider off
// Farther than the ball flies in one step at any speed it reaches: only a portal moves it so far.
constexpr float kPortalJump = 20;

using testing_support::Segment;

class TableRig {
 public:
  explicit TableRig(int level, uint64_t seed = 7) : h(seed), rng(seed) {
    pinrise::content::registerLevelScenes(engine());
    std::vector<std::string> errors;
    table = *pinrise::content::loadTable(pinrise::content::tableFileForLevel(engine().assets().root(), level), errors);
    engine().loadScene("Level" + std::to_string(level));
    h.step(1);
    ball = engine().findWithTag("Ball");
    body = ball->getComponent<Rigidbody2D>();
    collider = ball->getComponent<CircleCollider2D>();
    for (GameObject* pin : engine().findAllWithTag("Pin")) {
      // The test holds the flippers itself.
      if (auto* c = pin->getComponent<pinrise::PinControlsLeft>()) c->setEnabled(false);
      if (auto* c = pin->getComponent<pinrise::PinControlsRight>()) c->setEnabled(false);
      const bool left = pin->name() == "LeftPin";
      (left ? leftPins : rightPins).push_back(pin->getComponent<HingeJoint2D>());
      for (Collider2D* c : pin->getComponents<Collider2D>()) flipperShapes.push_back(c);
    }
    // Plenty of lives, so the drain never ends the match under the test.
    engine().findWithTag("GameManager")->getComponent<pinrise::GameManager>()->livesLeft = 1e6f;
    walls = testing_support::wallSegments(table);
    hold(true, false);
    hold(false, false);
  }

  Engine& engine() { return *h.engine; }

  // The motor speeds the flipper controls set, with S as the scene gives it.
  void hold(bool left, bool held) {
    for (const auto& f : table.flippers) {
      if (f.left != left) continue;
      const float s = -f.speed;
      for (HingeJoint2D* hinge : left ? leftPins : rightPins) {
        JointMotor2D m = hinge->motor();
        m.motorSpeed = left ? (held ? -s : 0.25f * s) : (held ? s : -0.25f * s);
        hinge->setMotor(m);
      }
    }
  }

  // As the game launches: at the launcher, the drawn speed, collisions off for 0.35 s.
  void launch() {
    const auto& l = table.launcher;
    float vx;
    do vx = rng.range(l.min_x_boost, l.max_x_boost);
    while (l.min_exclude_x < vx && vx < l.max_exclude_x);
    body->setPosition(l.position);
    body->setRotation(0);
    body->setVelocity({vx, l.y_boost});
    collider->setEnabled(false);
    offSteps = kLaunchOffSteps;
  }

  void step() {
    const Vec2 before = body->position();
    const bool ghost = !collider->inWorld();
    engine().physics().step(kStep);
    if (offSteps > 0 && --offSteps == 0) collider->setEnabled(true);
    check(before, body->position(), ghost);
  }

  // While its collider is off the ball passes through everything, as a launch wants; the tables
  // are laid out so that it does not pass through a wall even then.
  void check(Vec2 before, Vec2 after, bool ghost) {
    // A portal moves the ball to its exit in one step, across whatever lies between.
    if ((after - before).length() > kPortalJump) return;
    if (ghost) {
      for (const Segment& s : walls)
        if (testing_support::segmentsCross(before, after, s.a, s.b)) ++ghostCrossings;
      return;
    }
    const auto* outline = table.outline();
    if (!pinrise::content::insidePolygon(outline->points, after)) ++escapes;
    for (const Segment& s : walls)
      if (testing_support::segmentsCross(before, after, s.a, s.b)) ++throughWalls;
    // The ball's centre inside a flipper means it went (or is going) through it.
    for (Collider2D* c : flipperShapes)
      if (c->overlapPoint(after)) ++throughFlippers;
    for (const auto& b : table.bumpers)
      if ((after - b.position).length() < b.radius * 0.85f) ++throughBumpers;
  }

  // In an exit the match would have gone on to the next table.
  bool inExit() const {
    const Vec2 p = body->position();
    for (const auto& e : table.exits)
      if (std::abs(p.x - e.center.x) < e.size.x / 2 && std::abs(p.y - e.center.y) < e.size.y / 2) return true;
    return false;
  }

  bool drained() const {
    const auto& d = table.drain;
    const Vec2 p = body->position();
    return std::abs(p.x - d.center.x) < d.size.x / 2 && std::abs(p.y - d.center.y) < d.size.y / 2;
  }

  testing_support::Harness h;
  Random rng;
  Table table;
  GameObject* ball = nullptr;
  Rigidbody2D* body = nullptr;
  CircleCollider2D* collider = nullptr;
  std::vector<HingeJoint2D*> leftPins, rightPins;
  std::vector<Collider2D*> flipperShapes;
  std::vector<Segment> walls;
  int offSteps = 0;
  int escapes = 0, throughWalls = 0, throughFlippers = 0, throughBumpers = 0, ghostCrossings = 0;
};

// A player who flips at random: each flipper held for 0.08 to 0.5 s, then let go for 0.1 to 1.2 s.
struct RandomFlipper {
  bool held = false;
  int stepsLeft = 0;
  void tick(TableRig& rig, bool left) {
    if (--stepsLeft > 0) return;
    held = !held;
    stepsLeft = static_cast<int>((held ? rig.rng.range(0.08f, 0.5f) : rig.rng.range(0.1f, 1.2f)) / kStep);
    rig.hold(left, held);
  }
};

// Launches with random flipping on every table, one table per test so they run side by side. The
// suite shares ten thousand launches among the tables (at least 250 each), so forty tables cost
// what three did; `make soak` gives every table 3333.
class ManyLaunches : public ::testing::TestWithParam<int> {};

int launchesPerTable() {
  if (std::getenv("PINRISE_SOAK")) return 3333;
  const std::size_t tables = testing_support::levelsWithTables(platform::Assets::defaultRoot()).size();
  return std::max(250, static_cast<int>(10000 / std::max<std::size_t>(tables, 1)));
}

TEST_P(ManyLaunches, WithRandomFlippingNeverLoseTheBall) {
  const int level = GetParam();
  TableRig rig(level, 100 + level);
  RandomFlipper left, right;
  const int launches = launchesPerTable();
  for (int n = 0; n < launches; ++n) {
    rig.launch();
    // Up, down onto the flippers and usually a hit or two: 3.5 seconds, or until it drains.
    for (int s = 0; s < 420 && !(s > kLaunchOffSteps && rig.drained()); ++s) {
      left.tick(rig, true);
      right.tick(rig, false);
      rig.step();
    }
  }
  EXPECT_EQ(rig.escapes, 0);
  EXPECT_EQ(rig.throughWalls, 0);
  EXPECT_EQ(rig.throughFlippers, 0);
  EXPECT_EQ(rig.throughBumpers, 0);
  EXPECT_EQ(rig.ghostCrossings, 0);
}

INSTANTIATE_TEST_SUITE_P(Tables, ManyLaunches,
                         ::testing::ValuesIn(testing_support::levelsWithTables(platform::Assets::defaultRoot())),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(TablePhysics, FlippersRestLoweredFromTheFirstFrame) {
  testing_support::Harness h;
  pinrise::content::registerLevelScenes(*h.engine);
  h.engine->loadScene("Level1");
  for (int frame = 0; frame < 3; ++frame) {
    h.step(1);
    for (GameObject* pin : h.engine->findAllWithTag("Pin"))
      EXPECT_NEAR(pin->getComponent<HingeJoint2D>()->jointAngle(), 0, 0.5f) << pin->name() << " frame " << frame;
  }
}

// The scene's flippers answer a finger, the mouse and the keys alike: each lifts them off their rest.
TEST(TablePhysics, TheScenesFlippersRiseForATouchTheMouseAndTheKeys) {
  const auto raised = [](testing_support::Harness& h) {
    bool all = true;
    for (GameObject* pin : h.engine->findAllWithTag("Pin"))
      all = all && std::abs(pin->getComponent<HingeJoint2D>()->jointAngle()) > 20;
    return all;
  };
  for (const char* input : {"touch", "mouse", "keys", "touch and mouse"}) {
    testing_support::Harness h;
    pinrise::content::registerLevelScenes(*h.engine);
    h.engine->loadScene("Level1");
    h.step(3);
    Input& in = h.engine->input();
    const std::string how = input;
    if (how.find("touch") != std::string::npos) {
      in.touchDown(0, {200, 1500});
      in.touchDown(1, {880, 1500});
    }
    if (how.find("mouse") != std::string::npos) {
      in.mouseDown(MouseButton::Left, {540, 1500});
      in.mouseDown(MouseButton::Right, {540, 1500});
    }
    if (how == "keys") {
      in.keyDown(Key::Left);
      in.keyDown(Key::Right);
    }
    h.step(12);
    EXPECT_TRUE(raised(h)) << input;
  }
}

// The ball laid on the lowered flipper by its tip.
void restAtTip(TableRig& rig, HingeJoint2D& hinge, bool left) {
  const auto& f = *std::find_if(rig.table.flippers.begin(), rig.table.flippers.end(),
                                [&](const auto& x) { return x.left == left; });
  const float a = degToRad(f.restAngle);
  const Vec2 along{std::cos(a), std::sin(a)};
  const Vec2 up = left ? Vec2{-along.y, along.x} : Vec2{along.y, -along.x};
  const Vec2 at = f.pivot + along * (f.length * 0.85f) + up * (pinrise::content::kBallRadius + 1.8f);
  (void)hinge;
  rig.body->setPosition(at);
  rig.body->setVelocity({0, 0});
}

TEST(TablePhysics, AHeldFlipperSendsABallAtItsTipIntoTheUpperHalf) {
  for (int level = 1; level <= 3; ++level)
    for (bool left : {true, false}) {
      TableRig rig(level);
      HingeJoint2D& hinge = *(left ? rig.leftPins : rig.rightPins).front();
      restAtTip(rig, hinge, left);
      for (int s = 0; s < 3; ++s) rig.step();
      rig.hold(left, true);
      float highest = 0;
      for (int s = 0; s < 240; ++s) {
        rig.step();
        highest = std::max(highest, rig.body->position().y);
      }
      EXPECT_GT(highest, pinrise::content::kTableHeight / 2) << "level " << level << (left ? " left" : " right");
    }
}

TEST(TablePhysics, AHeldFlipperCradlesTheBallAndNothingJittersAtRest) {
  for (int level = 1; level <= 3; ++level)
    for (bool left : {true, false}) {
      SCOPED_TRACE("level " + std::to_string(level) + (left ? " left" : " right"));
      TableRig rig(level);
      HingeJoint2D& hinge = *(left ? rig.leftPins : rig.rightPins).front();
      HingeJoint2D& other = *(left ? rig.rightPins : rig.leftPins).front();
      rig.hold(left, true);
      for (int s = 0; s < 30; ++s) rig.step();
      // Dropped from above the middle of the raised flipper.
      const auto& f = *std::find_if(rig.table.flippers.begin(), rig.table.flippers.end(),
                                    [&](const auto& x) { return x.left == left; });
      const float a = degToRad(f.raisedAngle);
      rig.body->setPosition(f.pivot + Vec2{std::cos(a), std::sin(a)} * (f.length * 0.6f) + Vec2{0, 8});
      rig.body->setVelocity({0, 0});
      for (int s = 0; s < 360; ++s) rig.step();
      const Vec2 settled = rig.body->position();
      const float otherAngle = other.jointAngle();
      float wander = 0, flutter = 0;
      for (int s = 0; s < 120; ++s) {
        rig.step();
        wander = std::max(wander, (rig.body->position() - settled).length());
        flutter = std::max(flutter, std::abs(other.jointAngle() - otherAngle));
      }
      // Still on the flipper, between its pivot and its tip, and still.
      EXPECT_LT((settled - f.pivot).length(), f.length + 3);
      EXPECT_GT(settled.y, f.pivot.y - 3);
      EXPECT_LT(wander, 0.05f);
      EXPECT_LT(flutter, 0.1f);
      EXPECT_LT(rig.body->velocity().length(), 0.5f);
      (void)hinge;
    }
}

// The early tables, where a new player must never wait on a ball that will not come back.
TEST(TablePhysics, TheBallNeverSitsStuckForMoreThanAFewSeconds) {
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    TableRig rig(level, 900 + level);
    RandomFlipper left, right;
    rig.launch();
    std::vector<Vec2> window;  // the last four seconds, one sample a tenth of a second
    int stuck = 0;
    float worst = 1e9f;
    for (int s = 0; s < 120 * 60 * 8; ++s) {  // eight minutes of play
      left.tick(rig, true);
      right.tick(rig, false);
      rig.step();
      if (s % 12 != 0) continue;
      if ((rig.drained() || rig.inExit()) && rig.offSteps == 0) {
        rig.launch();
        window.clear();
        continue;
      }
      window.push_back(rig.body->position());
      if (window.size() > 40) window.erase(window.begin());
      if (window.size() < 40) continue;
      float reach = 0;
      for (Vec2 p : window) reach = std::max(reach, (p - window.front()).length());
      worst = std::min(worst, reach);
      if (reach < 2) {
        ++stuck;
        window.clear();
        rig.launch();  // as a player would shake it loose; counted all the same
      }
    }
    EXPECT_EQ(stuck, 0) << "least movement over four seconds: " << worst << ", last at (" << rig.body->position().x
                        << ", " << rig.body->position().y << ")";
  }
}

// A table with nothing but a kicker in the middle of the open field; the rest is far below it.
constexpr const char* kKickerTable = R"({
  "background": 1,
  "walls": [{"outer": true, "closed": true, "points": [[2, 2], [106, 2], [106, 190], [2, 190]]}],
  "kickers": [{"points": [[34, 80], [70, 110]], "push": 150}],
  "flippers": [
    {"side": "left", "pivot": [34, 12], "length": 15, "restAngle": -28, "raisedAngle": 30, "speed": 1500, "maxTorque": 30000000},
    {"side": "right", "pivot": [74, 12], "length": 15, "restAngle": 208, "raisedAngle": 150, "speed": 1500, "maxTorque": 30000000}
  ],
  "launcher": {"position": [54, 30], "min_x_boost": -90, "max_x_boost": 90, "y_boost": 260, "min_exclude_x": -30, "max_exclude_x": 30},
  "drain": {"center": [54, 4], "size": [34, 2]},
  "exits": [{"center": [54, 170], "size": [16, 10]}]
})";

// Thrown at a kicker's face from either side, at angles from head on to glancing and at slow and
// fast speeds, the ball leaves across the face at the kicker's push, away from the side it
// struck, keeping about the speed it had along the face; it never gets through.
TEST(TablePhysics, AKickerSendsTheBallAwayFromTheFaceItStruckAtItsPush) {
  testing_support::Harness h;
  std::vector<std::string> errors;
  const auto table = pinrise::content::readTable("tables/level07.json", kKickerTable, errors);
  ASSERT_TRUE(table) << (errors.empty() ? "" : errors.front());
  h.engine->registerScene("Level1", [&](Engine& e) { pinrise::content::buildLevel(e, *table); });
  h.engine->loadScene("Level1");
  h.step(1);
  h.engine->physics().setGravity({0, 0});
  auto* body = h.engine->findWithTag("Ball")->getComponent<Rigidbody2D>();

  const Vec2 a{34, 80}, b{70, 110};
  const Vec2 along = (b - a) * (1.0f / (b - a).length());
  const Vec2 normal{-along.y, along.x};
  const float push = table->kickers[0].push;
  for (float side : {1.0f, -1.0f})
    for (float angle : {-60.0f, -30.0f, 0.0f, 30.0f, 60.0f})
      for (float speed : {80.0f, 250.0f}) {
        SCOPED_TRACE("side " + std::to_string(side) + ", " + std::to_string(angle) + " degrees, " +
                     std::to_string(speed) + " units per second");
        const Vec2 out = normal * side;
        const float r = degToRad(angle);
        // Towards the face, turned by `angle` from head on.
        const Vec2 in = out * -std::cos(r) + along * std::sin(r);
        const Vec2 aim = a + (b - a) * 0.5f;
        body->setPosition(aim - in * 14);
        body->setVelocity(in * speed);
        // Until it is back where it started from, before it can reach the outline.
        float nearest = 1e9f, away = 0;
        for (int s = 0; s < 120 && !(nearest < 6 && away > 14); ++s) {
          h.engine->physics().step(kStep);
          away = dot(body->position() - a, out);
          nearest = std::min(nearest, away);
        }
        const Vec2 v = body->velocity();
        EXPECT_GT(nearest, pinrise::content::kBallRadius * 0.8f) << "the ball reached into the face";
        EXPECT_NEAR(dot(v, out), push, push * 0.05f);
        EXPECT_NEAR(dot(v, along), dot(in * speed, along), 0.12f * speed + 2);
      }

  // Met end on, the kicker is a post: the ball bounces off it without a kick.
  body->setPosition(a - along * 14);
  body->setVelocity(along * 150);
  for (int s = 0; s < 30; ++s) h.engine->physics().step(kStep);
  EXPECT_LT(dot(body->velocity(), along), 0);
  EXPECT_LT(std::abs(dot(body->velocity(), normal)), push * 0.25f);
}

}  // namespace
