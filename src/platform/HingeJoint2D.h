#pragma once
// A hinge: pins this object's Rigidbody2D to a point of another body (or of the world) about
// which it turns, with an optional motor and angle limits. Angles are the body's turn relative to
// the connected body, 0 where it was when the joint was made, counter-clockwise in degrees.

#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {

class Rigidbody2D;
struct JointState;

struct JointMotor2D {
  float motorSpeed = 0;       // degrees per second
  float maxMotorTorque = 0;   // mass x units^2 per second^2
};

struct JointAngleLimits2D {
  float min = 0, max = 0;  // degrees
};

class HingeJoint2D final : public Behaviour<HingeJoint2D> {
 public:
  HingeJoint2D();
  HingeJoint2D(const HingeJoint2D& other);
  ~HingeJoint2D() override;

  // The pivot in this object's local units.
  Vec2 anchor{};
  // The other body; empty means the world, and then the pivot stays where it was in the world.
  Ref<Rigidbody2D> connectedBody;
  bool useMotor = false;
  bool useLimits = false;
  JointAngleLimits2D limits;

  JointMotor2D motor() const { return motor_; }
  void setMotor(JointMotor2D m);
  // The turn now, and its speed.
  float jointAngle() const;
  float jointSpeed() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct WorldState;
  friend class Rigidbody2D;
  void make();
  void unmake();
  JointMotor2D motor_;
  std::unique_ptr<JointState> state_;
};

}  // namespace platform
