/*
 * Answers the ball's physics callbacks and pays through the match controller, which is looked up
 * by tag at start. A solid contact is either a kicker strike, which builds the bumper multiplier,
 * or plain wall, which cancels it; a trigger contact is sorted by the element's tag. Each frame
 * the shadow child is scaled, faded and turned back from the offset and alphas stored at start.
 */
#include "match/Ball.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "match/GameManager.h"
#include "match/Kicker.h"
#include "platform/Animator.h"
#include "platform/CameraShake.h"
#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "profile/Profile.h"
#include "shared/AudioManager.h"
#include "shared/GameNames.h"
#include "shared/MatchArithmetic.h"
#include "shared/PlayerMatchData.h"

namespace pinrise {

namespace {

// Trigger areas that are collected or passed through quietly; every other one (bumpers above all)
// shakes the camera.
constexpr std::array<std::string_view, 10> quietTags = {"GreenPortal", "ExtraLife",  "DoubleCoins", "BluePortal",
                                                        "TripleScore", "SingleGem",  "WinZone",     "SingleCoin",
                                                        "LoseZone",    "RedPortal"};

// What a bumper or a kicker gives when struck.
void shake(platform::Engine& engine) {
  if (auto* camera = platform::CameraShake::onMainCamera(engine)) camera->shakeOnce(2, 3, 0.1f, 0.5f);
}

void trigger(platform::GameObject& element, std::string_view name) {
  if (auto* animator = element.getComponent<platform::Animator>()) animator->setTrigger(name);
}

}  // namespace

void Ball::onStart() {
  if (platform::GameObject* manager = engine().findWithTag("GameManager"))
    gameManager = manager->getComponent<GameManager>();
  ballShadow = gameObject().child(0);
  // Read once, before the first update: onUpdate overwrites the local position each frame, so an
  // offset read later would already carry a turn.
  if (auto* t = ballShadow ? platform::Transform::of(*ballShadow) : nullptr) shadowOffset_ = t->localPosition();
  auto* own = gameObject().getComponent<platform::SpriteRenderer>();
  auto* shadow = ballShadow ? ballShadow->getComponent<platform::SpriteRenderer>() : nullptr;
  if (own && shadow) shadow->sprite = own->sprite;
  // The resting alphas are kept because onUpdate writes alpha / s into the same colours. Dividing
  // the current alpha instead would fade the shadow further with each frame.
  if (ballShadow)
    for (auto* shade : ballShadow->getComponentsInChildren<platform::SpriteRenderer>(true))
      shadowShades_.emplace_back(shade, shade->color.a);
}

void Ball::onUpdate() {
  if (ballShadow) {
    platform::Vec2 v{};
    if (auto* body = gameObject().getComponent<platform::Rigidbody2D>()) v = body->velocity();
    // The larger velocity component sets the size: (30, -50) gives 1 + 50 / 100 = 1.5, and a shade
    // of alpha 0.6 drops to 0.4. From 100 upwards the scale stays at 2 and the alpha at half.
    // Without a body the velocity is zero and the scale 1.
    const float s = std::clamp(1.0f + std::max(std::abs(v.x), std::abs(v.y)) / 100.0f, 1.0f, 2.0f);
    if (auto* t = platform::Transform::of(*ballShadow)) {
      t->setLocalScale({s, s, 1});
      // The light does not turn with the ball: undo its spin on the shadow's place.
      const platform::Transform* own = platform::Transform::of(gameObject());
      const float spin = own ? own->rotation() : 0;
      // As a child, the shadow has its local place turned along with the ball, so the offset is
      // turned the other way first. With the ball a quarter turn counter-clockwise, (1, -1) is
      // stored as (-1, -1), which the ball's own turn brings back to (1, -1).
      const platform::Vec2 at = platform::Affine::rotate(-spin).applyVector({shadowOffset_.x, shadowOffset_.y});
      t->setLocalPosition({at.x, at.y, shadowOffset_.z});
      t->setRotation(-spin);
    }
    for (auto& [shade, alpha] : shadowShades_)
      if (platform::SpriteRenderer* r = shade.get()) r->color.a = alpha / s;
  }
  if (engine().devKeys && engine().input().keyWentUp(platform::Key::Space) && gameManager) gameManager->launchBall(1);
}

void Ball::onCollisionEnter2D(const platform::Collision2D& collision) {
  // A kicker's face kicks like a bumper and counts as one; its ends and corners are plain wall.
  if (collision.otherTag() == "Kicker" && collision.gameObject) {
    const auto* kicker = collision.gameObject->getComponent<Kicker>();
    const auto* body = gameObject().getComponent<platform::Rigidbody2D>();
    const auto* shape = dynamic_cast<const platform::CircleCollider2D*>(collision.otherCollider);
    // The second argument is the ball's diameter. If the kicker, the body or the circle shape is
    // missing, or no kick direction comes back, the contact falls through and is treated as wall.
    if (kicker && body && shape && kicker->kickDirection(body->position(), 2 * shape->radius)) {
      shake(engine());
      if (gameManager) gameManager->addBumperMultiplier(2);
      playSound(names::sound::bouncer);
      // Leaving here matters: the code below would cancel the multiplier that was just raised.
      return;
    }
  }
  // The streak ends however soft the touch is; only the sound depends on speed. A contact at (1.5,
  // -2) is silent, since neither part exceeds 2.
  if (gameManager) gameManager->cancelBumperMultiplier();
  // Near-resting touches stay quiet.
  if (std::abs(collision.velocity.y) > 2 || std::abs(collision.velocity.x) > 2) playSound(names::sound::bounce);
}

void Ball::onTriggerEnter2D(platform::Collider2D& other) {
  platform::GameObject& element = other.gameObject();
  const std::string& tag = element.tag();
  // This comes before the controller check, so the camera shakes even when no controller was
  // found. A tag missing from the list shakes too, whether or not a branch below handles it.
  if (std::find(quietTags.begin(), quietTags.end(), tag) == quietTags.end()) shake(engine());

  GameManager* gm = gameManager.get();
  // The branches below, and collectPowerUp with its unchecked use of gameManager, rely on this
  // return.
  if (!gm) return;
  profile::Profile p(engine());
  if (tag == "Bumper") {
    gm->addBumperMultiplier(2);
    trigger(element, "HitBumper");
    playSound(names::sound::bouncer);
  } else if (tag == "SingleCoin") {
    gm->modifyCurrency(names::coins, 10, false);
    gm->modifyCurrency(names::score, 500, false);
    playSound(names::sound::coin);
    trigger(element, "CollectCoin");
  } else if (tag == "SingleGem") {
    gm->modifyCurrency(names::gems, 1, false);
    gm->modifyCurrency(names::score, 3000, false);
    playSound(names::sound::gem);
    trigger(element, "CollectGem");
  } else if (tag == "ExtraLife") {
    gm->modifyLives(1);
    collectPowerUp(element, 5000);
  } else if (tag == "DoubleCoins") {
    gm->addSpecialCoinsMultiplier(2, p.readClamped(profile::ranged::doubleCoinsValue));
    collectPowerUp(element, 2000);
  } else if (tag == "TripleScore") {
    gm->addSpecialScoreMultiplier(3, p.readClamped(profile::ranged::tripleScoreValue));
    collectPowerUp(element, 2000);
  } else if (tag == "WinZone" || tag == "LoseZone") {
    // Reaching either zone only ends the streak here; nothing is paid and no sound is played.
    gm->cancelBumperMultiplier();
  }
}

// Call only with gameManager set. The points are paid in any case, while the pickup is counted
// only if a match record exists.
void Ball::collectPowerUp(platform::GameObject& pickup, int32_t points) {
  gameManager->modifyCurrency(names::score, points, false);
  if (PlayerMatchData* record = PlayerMatchData::matchInstance)
    record->powerupsCollected = saturatingAdd(record->powerupsCollected, 1);
  playSound(names::sound::pup);
  trigger(pickup, "CollectPUP");
}

}  // namespace pinrise
