#pragma once
// A 2D rigid body. The body lives in the engine's physics world while the component is enabled
// on an active object; colliders on the same object shape it. Positions are world units, angles
// degrees counter-clockwise, velocities units (degrees) per second.
//
// The body and the object's Transform follow each other: a step writes the body's place into the
// transform, and a transform moved by code (a teleport) moves the body before the next step.
// Bodies are meant to sit at the scene's roots or under unrotated, unscaled holders.

#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

enum class BodyType { Dynamic, Kinematic, Static };

struct BodyState;  // the world's side of a body

class Rigidbody2D final : public Behaviour<Rigidbody2D> {
 public:
  Rigidbody2D();
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  // Configuration, read when the body is made (set before the object is created, or re-enable).
  BodyType bodyType = BodyType::Dynamic;
  float gravityScale = 1.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.0f;
  bool fixedRotation = false;
  // Continuous collision against moving bodies too, for fast small things like the ball.
  bool bullet = false;
  // A speed the body never exceeds (units per second); 0 is no limit.
  float maxSpeed = 0.0f;

  Vec2 position() const;
  void setPosition(Vec2 world);
  float rotation() const;
  void setRotation(float degrees);
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  // An instant change of momentum, in mass x units per second.
  void addImpulse(Vec2 impulse);
  // Mass from the colliders' densities (per square unit); 1 without a solid collider.
  float mass() const;
  bool hasBody() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  friend class HingeJoint2D;
  // What is kept while there is no body: the values a new body starts from.
  Vec2 pendingVelocity_{};
  float pendingAngularVelocity_ = 0;
  std::unique_ptr<BodyState> state_;
};

}  // namespace platform
