/*
 * Keeps a Box2D revolute joint in step with a component that can be enabled and disabled. make()
 * copies the fields into a joint definition, converting degrees to radians and lengths to Box2D's
 * scale, and unmake() destroys the joint. Of the methods here, only setMotor() passes a later
 * change on to a live joint. While there is no joint, the angle and speed read 0.
 */
#include "platform/HingeJoint2D.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PhysicsInternal.h"
#include "platform/Rigidbody2D.h"

namespace platform {

namespace {
// Torque is mass x length^2 / time^2, so it crosses the boundary with the square of the scale.
float torqueToBox(float t) { return t * kMeters * kMeters; }
}  // namespace

// `state_` is left out: a copy starts without a joint and gets its own from make().
HingeJoint2D::HingeJoint2D(const HingeJoint2D& other)
    : Behaviour(other),
      anchor(other.anchor),
      connectedBody(other.connectedBody),
      useMotor(other.useMotor),
      useLimits(other.useLimits),
      limits(other.limits),
      motor_(other.motor_) {}

HingeJoint2D::HingeJoint2D() = default;
HingeJoint2D::~HingeJoint2D() = default;

void HingeJoint2D::onEnable() { make(); }
void HingeJoint2D::onDisable() { unmake(); }

void HingeJoint2D::make() {
  if (!state_) state_ = std::make_unique<JointState>();
  if (state_->joint) return;
  Rigidbody2D* own = gameObject().getComponent<Rigidbody2D>();
  if (!own || !own->hasBody()) return;  // made when the body arrives
  WorldState& w = worldOf(engine());
  b2Body* other = w.ground;
  if (Rigidbody2D* c = connectedBody.get()) {
    // Waits for the connected body instead of pinning to the ground in its place.
    if (!c->hasBody()) return;
    other = c->state_->body;
  }
  b2Body* body = own->state_->body;
  b2RevoluteJointDef def;
  def.bodyA = other;
  def.bodyB = body;
  def.localAnchorB = toBox(anchor);
  // The pivot is carried through world space from the current poses, so both anchors coincide at
  // creation and the joint doesn't yank the bodies together.
  def.localAnchorA = other->GetLocalPoint(body->GetWorldPoint(def.localAnchorB));
  // Makes the present pose angle 0: with the body at 90 degrees and the other at 30, the reference
  // is 60, and turning to 100 reads as 10.
  def.referenceAngle = body->GetAngle() - other->GetAngle();
  def.enableMotor = useMotor;
  def.motorSpeed = degToRad(motor_.motorSpeed);
  def.maxMotorTorque = torqueToBox(motor_.maxMotorTorque);
  def.enableLimit = useLimits;
  def.lowerAngle = degToRad(limits.min);
  def.upperAngle = degToRad(limits.max);
  def.collideConnected = false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  state_->joint = static_cast<b2RevoluteJoint*>(w.world.CreateJoint(&def));
}

void HingeJoint2D::unmake() {
  if (!state_ || !state_->joint) return;
  worldOf(engine()).world.DestroyJoint(std::exchange(state_->joint, nullptr));
}

void HingeJoint2D::setMotor(JointMotor2D m) {
  motor_ = m;
  if (!state_ || !state_->joint) return;
  b2RevoluteJoint* j = state_->joint;
  // Setting the same motor again must not wake a sleeping body.
  if (j->GetMotorSpeed() == degToRad(m.motorSpeed) && j->GetMaxMotorTorque() == torqueToBox(m.maxMotorTorque)) return;
  j->SetMotorSpeed(degToRad(m.motorSpeed));
  j->SetMaxMotorTorque(torqueToBox(m.maxMotorTorque));
  j->GetBodyB()->SetAwake(true);
}

float HingeJoint2D::jointAngle() const {
  return state_ && state_->joint ? radToDeg(state_->joint->GetJointAngle()) : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
  return state_ && state_->joint ? radToDeg(state_->joint->GetJointSpeed()) : 0.0f;
}

}  // namespace platform
