#pragma once
// A small level scene for the match tests: the controller with a bare HUD, a ball, a launcher,
// the drain and two exits, registered as "Level1" to "Level40" so that the flow can move between
// levels. No gravity; nothing touches anything until a test puts it there. Contacts can be
// delivered by the physics world or handed to a component directly (`enterTrigger`, `collide`).

#include <functional>
#include <string>

#include "content/GameManagerObject.h"
#include "economy/ChestProgressManager.h"
#include "match/Ball.h"
#include "match/BallLauncher.h"
#include "match/GameManager.h"
#include "match/GameUIManager.h"
#include "match/LevelClear.h"
#include "match/LevelLose.h"
#include "shared/PlayerMatchData.h"
#include "platform/Camera.h"
#include "platform/CameraShake.h"
#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "profile/Profile.h"
#include "progression/SkinManager.h"
#include "support/Harness.h"
#include "HudSkeleton.h"

namespace match_test {

using namespace platform;
using namespace pinrise;

// Calls a component's protected contact callbacks as the physics world would.
template <class C>
struct ContactAccess : C {
  static void trigger(C& c, Collider2D& other) { (c.*(&ContactAccess::onTriggerEnter2D))(other); }
  static void collision(C& c, const Collision2D& contact) { (c.*(&ContactAccess::onCollisionEnter2D))(contact); }
};
template <class C>
void enterTrigger(C& component, Collider2D& other) {
  ContactAccess<C>::trigger(component, other);
}
template <class C>
void collide(C& component, const Collision2D& contact) {
  ContactAccess<C>::collision(component, contact);
}

// Runs an action inside the next frame's update, where a scene load waits for the frame's end.
class InFrame : public Behaviour<InFrame> {
 public:
  std::function<void()> action;

 protected:
  void onUpdate() override {
    if (auto a = std::move(action)) {
      action = nullptr;
      a();
    }
  }
};

inline GameObject& placedObject(Engine& e, const std::string& name, const std::string& tag, Vec2 at,
                                GameObject* parent = nullptr) {
  GameObject& o = e.createObject(name, parent);
  if (!tag.empty()) o.setTag(tag);
  o.addComponent<Transform>().setLocalPosition({at.x, at.y, 0});
  return o;
}

inline Text& hudLabel(Engine& e, GameObject& parent, const std::string& name) {
  return e.createObject(name, &parent).addComponent<Text>();
}

// `withHud` false leaves the overlay to the caller.
inline void buildMatchTable(Engine& e, bool withHud = true) {
  e.physics().setGravity({0, 0});
  e.createObject("Record").addComponent<PlayerMatchData>();
  GameObject& camera = placedObject(e, "Main Camera", "MainCamera", {54, 96});
  camera.addComponent<Camera>();
  camera.addComponent<CameraShake>();

  GameObject& manager = content::buildGameManagerObject(e);
  auto& hud = *manager.getComponent<GameUIManager>();
  if (withHud) {
    GameObject& canvas = HudSkeleton::build(e);
    // The scene names the hands' holder, which the tutorial shows before the HUD's first frame.
    hud.hinthand = pinrise::layout::resolve(&canvas, pinrise::layout::hud::canvas::hintHands);
  }

  GameObject& launcher = placedObject(e, "BallLauncher", "BallLauncher", {100, 20});
  auto& l = launcher.addComponent<BallLauncher>();
  l.min_x_boost = -30;
  l.max_x_boost = 30;
  l.y_boost = 200;
  l.min_exclude_x = -10;
  l.max_exclude_x = 10;

  GameObject& ball = placedObject(e, "Ball", "Ball", {54, 100});
  ball.addComponent<Rigidbody2D>().bullet = true;
  ball.addComponent<CircleCollider2D>(1.4f);
  ball.addComponent<SpriteRenderer>();
  placedObject(e, "BallShadow", "", {0.6f, -0.8f}, &ball).addComponent<SpriteRenderer>().color.a = 0.5f;
  ball.addComponent<Ball>();

  GameObject& drain = placedObject(e, "Drain", "LoseZone", {54, -40});
  drain.addComponent<BoxCollider2D>(Vec2{100, 10}).isTrigger = true;
  drain.addComponent<LevelLose>();
  for (float x : {20.0f, 30.0f}) {
    GameObject& exit = placedObject(e, "Exit", "WinZone", {x, 160});
    exit.addComponent<BoxCollider2D>(Vec2{10, 10}).isTrigger = true;
    exit.addComponent<LevelClear>();
  }
}

class MatchTable {
 public:
  // A profile past the flipper tutorial, unless a test asks for the first match.
  explicit MatchTable(int32_t tutorialStep = 1) {
    prefs.set(profile::keys::tutorialStep, tutorialStep);
    for (int level = 1; level <= 40; ++level) engine.registerScene("Level" + std::to_string(level), [](Engine& e) { buildMatchTable(e); });
    engine.registerScene("MainMenu", [](Engine& e) { e.createObject("Menu"); });
  }

  // Loads a level scene and runs its first frame.
  void start(const std::string& scene = "Level1") {
    engine.loadScene(scene);
    h.step();
  }

  // Runs `action` inside the next frame.
  void inFrame(std::function<void()> action) {
    GameObject* host = engine.findWithTag("GameManager");
    host->addComponent<InFrame>().action = std::move(action);
    h.step();
  }

  GameObject& managerObject() const { return *engine.findWithTag("GameManager"); }
  GameManager& gm() const { return *managerObject().getComponent<GameManager>(); }
  GameUIManager& hud() const { return *managerObject().getComponent<GameUIManager>(); }
  GameObject& ball() const { return *engine.findWithTag("Ball"); }
  Rigidbody2D& ballBody() const { return *ball().getComponent<Rigidbody2D>(); }
  CircleCollider2D& ballCollider() const { return *ball().getComponent<CircleCollider2D>(); }
  Ball& ballRules() const { return *ball().getComponent<Ball>(); }
  CameraShake& shake() const { return *engine.findWithTag("MainCamera")->getComponent<CameraShake>(); }
  PlayerMatchData& record() const { return *PlayerMatchData::matchInstance; }
  const std::string& text(const Ref<Text>& label) const { return label->text(); }

  // Puts the ball somewhere at rest.
  void park(Vec2 at) {
    ballBody().setPosition(at);
    ballBody().setVelocity({0, 0});
  }
  // A trigger area with `tag` at a place the ball never goes by itself.
  GameObject& area(const std::string& tag, Vec2 at = {-100, -100}) {
    // In a batch: a collider takes its configuration into the world when it is created.
    engine.beginCreationBatch();
    GameObject& o = placedObject(engine, tag, tag, at);
    o.addComponent<CircleCollider2D>(2).isTrigger = true;
    engine.endCreationBatch();
    return o;
  }
  // The ball enters `element`'s trigger area, as far as the ball's own rules are concerned.
  void ballEnters(GameObject& element) { enterTrigger(ballRules(), *element.getComponent<Collider2D>()); }

  testing_support::Harness h;
  Engine& engine = *h.engine;
  profile::Profile prefs{*h.prefs};
};

}  // namespace match_test
