#pragma once
// The physics world's own side of bodies, fixtures and joints. Included only by the physics
// sources of the platform layer.
//
// Box2D works best with objects of 0.1 to 10 of its units and moves a body at most 2 of them per
// step. Our world units are a tenth of that (the ball's radius is about 3), so everything crosses
// the boundary scaled by `kMeters`: at 120 steps a second a body can then reach 2400 units/s.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {

class Collider2D;
class Engine;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;

inline constexpr float kMeters = 0.1f;  // Box2D units per world unit

inline b2Vec2 toBox(Vec2 v) { return {v.x * kMeters, v.y * kMeters}; }
inline Vec2 fromBox(b2Vec2 v) { return {v.x / kMeters, v.y / kMeters}; }
inline float radToDeg(float r) { return r * 180.0f / b2_pi; }

struct BodyState {
  b2Body* body = nullptr;
  // Where the transform was when the world last agreed with it; a difference is a teleport.
  Vec2 syncedPosition{};
  float syncedRotation = 0;
  uint64_t syncedVersion = 0;
};

struct FixtureState {
  std::vector<b2Fixture*> fixtures;
  b2Body* ownBody = nullptr;  // a static body of the collider's own, when there is no Rigidbody2D
  Vec2 syncedPosition{};
  float syncedRotation = 0;
  uint64_t syncedVersion = 0;
};

struct JointState {
  b2RevoluteJoint* joint = nullptr;
};

struct ContactEvent {
  enum Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit } kind;
  Collider2D* a;
  Collider2D* b;
  std::shared_ptr<LifeToken> aLife, bLife;
  Vec2 velocityA, velocityB;
  Vec2 point, normal;  // normal from a towards b
};

struct WorldState final : b2ContactListener, b2DestructionListener {
  explicit WorldState(Engine& e);
  ~WorldState() override;

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

  void record(b2Contact* contact, bool began);

  Engine& engine;
  b2World world;
  b2Body* ground = nullptr;  // what hinges without a connected body hold on to
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> ownBodyColliders;
  std::vector<ContactEvent> events;
  bool stepping = false;
  uint64_t steps = 0;
};

WorldState& worldOf(Engine& engine);
// The change counts of an object's transform and its ancestors' together: equal means unmoved.
uint64_t placementVersion(const GameObject& object);
Collider2D* colliderOf(const b2Fixture* fixture);

}  // namespace platform
