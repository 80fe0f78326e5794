#include <gtest/gtest.h>

#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/HingeJoint2D.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody2D.h"
#include "platform/Transform.h"
#include "support/Harness.h"

using namespace platform;
using testing_support::Harness;

namespace {

// Writes down what its object hears of contacts.
class ContactLog : public Behaviour<ContactLog> {
 public:
  std::vector<std::string> heard;
  std::vector<Vec2> velocities;

 protected:
  void onCollisionEnter2D(const Collision2D& c) override {
    heard.push_back("hit " + c.otherTag());
    velocities.push_back(c.velocity);
  }
  void onTriggerEnter2D(Collider2D& other) override { heard.push_back("entered " + other.gameObject().tag()); }
};

// Objects are made in a creation batch, as scene builds make them, so that their configuration is
// in place before their bodies and fixtures are.
class Physics : public ::testing::Test {
 protected:
  Harness h;
  Engine& engine = *h.engine;
  void SetUp() override { engine.beginCreationBatch(); }
  void TearDown() override { done(); }
  void done() {
    if (open_) engine.endCreationBatch();
    open_ = false;
  }
  bool open_ = true;

  GameObject& object(const std::string& tag, Vec2 at) {
    GameObject& o = engine.createObject(tag);
    o.setTag(tag);
    o.addComponent<Transform>().setLocalPosition({at.x, at.y, 0});
    return o;
  }
  GameObject& ball(Vec2 at, Vec2 velocity = {}) {
    GameObject& o = object("Ball", at);
    auto& body = o.addComponent<Rigidbody2D>();
    body.bullet = true;
    body.setVelocity(velocity);
    o.addComponent<CircleCollider2D>(2.8f);
    o.addComponent<ContactLog>();
    return o;
  }
  GameObject& wall(const std::string& tag, std::vector<Vec2> points) {
    GameObject& o = object(tag, {0, 0});
    o.addComponent<EdgeCollider2D>(std::move(points));
    o.addComponent<ContactLog>();
    return o;
  }
  GameObject& area(const std::string& tag, Vec2 at, float radius) {
    GameObject& o = object(tag, at);
    o.addComponent<CircleCollider2D>(radius).isTrigger = true;
    o.addComponent<ContactLog>();
    return o;
  }
  static std::vector<std::string>& heard(GameObject& o) { return o.getComponent<ContactLog>()->heard; }
};

TEST_F(Physics, BodiesFallInWorldUnitsAndStandStillAtTimeScaleZero) {
  engine.physics().setGravity({0, -300});
  GameObject& b = ball({50, 100});
  done();
  h.stepSeconds(0.5);
  // s = g t^2 / 2 = 37.5 units, give or take the step.
  EXPECT_NEAR(Transform::of(b)->position().y, 100 - 37.5f, 1.5f);
  EXPECT_NEAR(b.getComponent<Rigidbody2D>()->velocity().y, -150, 3);

  engine.time().timeScale = 0;
  const Vec3 before = Transform::of(b)->position();
  h.stepSeconds(1);
  EXPECT_EQ(Transform::of(b)->position(), before);
}

TEST_F(Physics, ContactsReachBothObjectsWithTheOtherTagAndTheApproachVelocity) {
  engine.physics().setGravity({0, 0});
  GameObject& b = ball({50, 50}, {0, -80});
  GameObject& coin = area("SingleCoin", {50, 35}, 2);
  GameObject& floor = wall("Wall", {{0, 20}, {100, 20}});
  done();
  h.stepSeconds(1);
  EXPECT_EQ(heard(b), (std::vector<std::string>{"entered SingleCoin", "hit Wall"}));
  EXPECT_EQ(heard(coin), (std::vector<std::string>{"entered Ball"}));
  EXPECT_EQ(heard(floor), (std::vector<std::string>{"hit Ball"}));
  // What the ball had just before it struck the floor, not what the bounce left it with.
  ASSERT_EQ(b.getComponent<ContactLog>()->velocities.size(), 1u);
  EXPECT_NEAR(b.getComponent<ContactLog>()->velocities[0].y, -80, 1);
}

TEST_F(Physics, ASwitchedOffColliderLetsTheBallThroughAndReportsAnewWhenBackOn) {
  engine.physics().setGravity({0, 0});
  GameObject& b = ball({50, 50}, {0, -60});
  auto* collider = b.getComponent<CircleCollider2D>();
  collider->setEnabled(false);
  GameObject& floor = wall("Wall", {{0, 20}, {100, 20}});
  GameObject& zone = area("LoseZone", {50, 5}, 6);
  done();
  h.stepSeconds(0.6);  // passes y = 20 with no collider
  EXPECT_TRUE(heard(floor).empty());
  EXPECT_LT(Transform::of(b)->position().y, 20);
  // Switched on again inside the zone: that counts as entering it.
  b.getComponent<Rigidbody2D>()->setVelocity({0, 0});
  b.getComponent<Rigidbody2D>()->setPosition({50, 5});
  collider->setEnabled(true);
  h.step(2);
  EXPECT_EQ(heard(zone), (std::vector<std::string>{"entered Ball"}));
  // An inactive object takes its colliders out too.
  zone.setActive(false);
  EXPECT_FALSE(zone.getComponent<CircleCollider2D>()->inWorld());
}

TEST_F(Physics, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  engine.physics().setGravity({0, 0});
  GameObject& b = ball({10, 10}, {5, 0});
  done();
  h.step(1);
  Transform::of(b)->setPosition({80, 90, 0});
  h.step(1);
  auto* body = b.getComponent<Rigidbody2D>();
  EXPECT_NEAR(body->position().x, 80, 0.2f);
  EXPECT_NEAR(body->position().y, 90, 0.01f);
  EXPECT_NEAR(body->velocity().x, 5, 0.01f);
}

TEST_F(Physics, AFastBulletDoesNotTunnelThroughAThinWallAndSpeedIsCapped) {
  engine.physics().setGravity({0, 0});
  GameObject& b = ball({50, 60}, {0, -2000});
  b.getComponent<Rigidbody2D>()->maxSpeed = 460;
  wall("Wall", {{0, 20}, {100, 20}});
  for (int i = 0; i < 60; ++i) {
  done();
    h.step(1);
    EXPECT_GT(Transform::of(b)->position().y, 20) << "frame " << i;
    EXPECT_LE(b.getComponent<Rigidbody2D>()->velocity().length(), 460.5f);
  }
}

TEST_F(Physics, AHingeMotorTurnsTheBodyToItsLimitAndHoldsItThere) {
  engine.physics().setGravity({0, -300});
  GameObject& pin = object("Pin", {30, 30});
  auto& body = pin.addComponent<Rigidbody2D>();
  auto& blade = pin.addComponent<BoxCollider2D>(Vec2{16, 3});
  blade.offset = {8, 0};
  auto& hinge = pin.addComponent<HingeJoint2D>();
  hinge.useMotor = true;
  hinge.useLimits = true;
  hinge.limits = {0, 60};
  hinge.setMotor({900, 5e6f});
  done();
  h.stepSeconds(0.5);
  EXPECT_NEAR(hinge.jointAngle(), 60, 1.5f);
  EXPECT_NEAR(body.rotation(), 60, 1.5f);
  // The pivot stays put.
  EXPECT_NEAR(body.position().x, 30, 0.05f);
  EXPECT_NEAR(body.position().y, 30, 0.05f);
  // Reading and writing the motor keeps the torque.
  JointMotor2D m = hinge.motor();
  m.motorSpeed = -225;
  hinge.setMotor(m);
  EXPECT_EQ(hinge.motor().maxMotorTorque, 5e6f);
  h.stepSeconds(1);
  EXPECT_NEAR(hinge.jointAngle(), 0, 1.5f);
}

}  // namespace
