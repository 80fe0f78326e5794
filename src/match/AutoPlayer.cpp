#include "match/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "match/FlipperAim.h"
#include "match/GameManager.h"
#include "match/PinControlsLeft.h"
#include "match/PinControlsRight.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/HingeJoint2D.h"
#include "platform/Input.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody2D.h"
#include "platform/Transform.h"

namespace pinrise {

using platform::GameObject;

namespace {

// Long enough for a flipper to come all the way up before the autoplayer looks at what it did.
constexpr float kRiseTime = 0.08f;
// A stroke that has not sent the ball away by then is over.
constexpr float kLongestStroke = 0.8f;
// How long a cradled ball lies still before it is dropped to be shot.
constexpr float kCradleTime = 0.6f;
constexpr float kLongestDrop = 0.4f;
// The first match's lesson: both flippers pressed briefly once a second until it is passed.
constexpr float kLessonPeriod = 1.0f, kLessonPress = 0.15f;

// The ball waits off the table (left of it) between a drain and the next launch.
bool offTable(platform::Vec2 p) { return p.x < 0; }

}  // namespace

void AutoPlayer::onDisable() { letGo(); }

void AutoPlayer::onLateUpdate() {
  if (handedBack_) return;
  if (playerTookOver()) {
    handedBack_ = true;
    letGo();
    return;
  }
  const bool lost = !ballBody_ || std::any_of(flippers_.begin(), flippers_.end(), [](const Flipper& f) {
    return !f.object || !f.hinge || !f.body;
  });
  if (lost && !findTable()) return;
  const float dt = engine().time().deltaTime;
  if (dt <= 0) return;  // paused: nothing moves, so nothing to decide
  play(dt);
}

bool AutoPlayer::playerTookOver() const {
  if (!yieldsToInput) return false;
  const platform::Input& input = engine().input();
  for (const platform::Touch& t : input.touches())
    if (t.phase == platform::TouchPhase::Began) return true;
  for (auto b : {platform::MouseButton::Left, platform::MouseButton::Right, platform::MouseButton::Middle})
    if (input.mouseButtonDown(b)) return true;
  return input.anyKeyWentDown();
}

bool AutoPlayer::findTable() {
  platform::Engine& e = engine();
  flippers_.clear();
  exits_.clear();
  ball_ = e.findWithTag("Ball");
  ballBody_ = ball_ ? ball_->getComponent<platform::Rigidbody2D>() : nullptr;
  ballCollider_ = ball_ ? ball_->getComponent<platform::CircleCollider2D>() : nullptr;
  if (!ballBody_ || !ballCollider_) return false;
  GameObject* manager = e.findWithTag("GameManager");
  gameManager_ = manager ? manager->getComponent<GameManager>() : nullptr;
  for (GameObject* pin : e.findAllWithTag("Pin")) {
    Flipper f;
    f.object = pin;
    f.hinge = pin->getComponent<platform::HingeJoint2D>();
    f.body = pin->getComponent<platform::Rigidbody2D>();
    f.left = pin->getComponent<PinControlsLeft>();
    f.right = pin->getComponent<PinControlsRight>();
    if (!f.hinge || !f.body || (!f.left && !f.right)) continue;
    // The tip is the round end away from the pivot.
    for (platform::CircleCollider2D* c : pin->getComponents<platform::CircleCollider2D>()) {
      if (c->offset.x > f.length) {
        f.length = c->offset.x;
        f.tipRadius = c->radius;
      }
    }
    if (f.length <= 0) continue;
    // A left flipper turns up counter-clockwise to its upper limit, a right one clockwise to its lower.
    f.turnSense = f.left ? 1.0f : -1.0f;
    f.travel = f.left ? f.hinge->limits.max : -f.hinge->limits.min;
    flippers_.push_back(std::move(f));
  }
  for (GameObject* zone : e.findAllWithTag("WinZone")) exits_.emplace_back(zone);
  return true;
}

bool AutoPlayer::shape(const Flipper& f, FlipperShape& out) const {
  const float speed = f.left ? f.left->startingMotorSpeed : f.right->startingMotorSpeed;
  if (speed == 0) return false;  // its control has not started yet
  const float joint = f.hinge->jointAngle();
  out.pivot = f.body->position();
  out.length = f.length;
  out.tipRadius = f.tipRadius;
  out.restAngle = f.body->rotation() - joint;
  out.travel = f.travel;
  out.turnSense = f.turnSense;
  out.riseSpeed = std::abs(speed);
  out.raised = std::clamp(f.turnSense * joint, 0.0f, f.travel);
  return true;
}

void AutoPlayer::hold(Flipper& f, bool held) {
  if (PinControlsLeft* c = f.left.get()) c->heldByAutoPlayer = held;
  if (PinControlsRight* c = f.right.get()) c->heldByAutoPlayer = held;
}

void AutoPlayer::letGo() {
  for (Flipper& f : flippers_) {
    hold(f, false);
    f.mode = Mode::Idle;
  }
}

void AutoPlayer::play(float dt) {
  const platform::Vec2 at = ballBody_->position();
  if (GameManager* gm = gameManager_.get(); gm && !gm->tutorialPassed) {
    lessonTime_ += dt;
    const bool press = std::fmod(lessonTime_, kLessonPeriod) < kLessonPress;
    for (Flipper& f : flippers_) hold(f, press);
    return;
  }
  if (offTable(at)) {
    letGo();
    return;
  }
  std::vector<platform::Vec2> targets;
  for (const auto& zone : exits_)
    if (zone && zone->activeInHierarchy()) targets.push_back(platform::Transform::of(*zone)->position().xy());
  const FlipperAim aim(engine().physics().gravity(), std::move(targets));
  const BallFlight ball{at, ballBody_->velocity(), ballCollider_->radius};

  for (Flipper& f : flippers_) {
    FlipperShape s;
    if (!shape(f, s)) continue;
    f.modeTime += dt;
    switch (f.mode) {
      case Mode::Idle:
        if (aim.shouldFlip(s, ball, dt)) {
          f.mode = Mode::Striking;
          f.modeTime = 0;
          ++strikes_;
        }
        break;
      case Mode::Striking:
        if (f.modeTime < kRiseTime) break;
        if (FlipperAim::cradled(s, ball)) {
          f.mode = Mode::Cradling;
          f.modeTime = 0;
        } else if (!FlipperAim::inReach(s, ball.position, ball.radius) || f.modeTime > kLongestStroke) {
          f.mode = Mode::Idle;
        }
        break;
      case Mode::Cradling:
        if (!FlipperAim::inReach(s, ball.position, ball.radius)) {
          f.mode = Mode::Idle;
        } else if (f.modeTime >= kCradleTime) {
          f.mode = Mode::Dropping;
          f.modeTime = 0;
        }
        break;
      case Mode::Dropping:
        if (s.raised < 2 || f.modeTime > kLongestDrop) f.mode = Mode::Idle;
        break;
    }
    hold(f, f.mode == Mode::Striking || f.mode == Mode::Cradling);
  }
}

}  // namespace pinrise
