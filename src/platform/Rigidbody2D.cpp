/*
 * Ties a Box2D body to the time the component is enabled. Enabling builds the body from the
 * configuration fields, the transform and the pending velocities, then attaches the object's
 * colliders and hinges; disabling saves the velocities and destroys the body. The accessors work
 * on the live body and fall back to the transform or the pending velocities when there is none.
 * Moves made here go to both body and transform, and are noted in BodyState as already synced.
 */
#include "platform/Rigidbody2D.h"

#include <algorithm>

#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HingeJoint2D.h"
#include "platform/PhysicsInternal.h"
#include "platform/PhysicsWorld.h"
#include "platform/Transform.h"

namespace platform {

// The copy gets no BodyState, so it starts without a body even when the source has one. It takes
// the source's speed through velocity(), which reads the live body if there is one.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Behaviour(other),
      bodyType(other.bodyType),
      gravityScale(other.gravityScale),
      linearDamping(other.linearDamping),
      angularDamping(other.angularDamping),
      fixedRotation(other.fixedRotation),
      bullet(other.bullet),
      maxSpeed(other.maxSpeed),
      pendingVelocity_(other.velocity()),
      pendingAngularVelocity_(other.angularVelocity()) {}

Rigidbody2D::Rigidbody2D() = default;
// The header only forward-declares BodyState, and the unique_ptr needs the full type to delete it,
// so the destructor has to be defined here.
Rigidbody2D::~Rigidbody2D() = default;

// The struct outlives the body: onDisable() clears the pointer but keeps state_, so both are
// tested.
bool Rigidbody2D::hasBody() const { return state_ && state_->body; }

void Rigidbody2D::onEnable() {
  WorldState& w = worldOf(engine());
  if (!state_) state_ = std::make_unique<BodyState>();
  b2BodyDef def;
  def.type = bodyType == BodyType::Dynamic ? b2_dynamicBody : bodyType == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody;
  Vec2 p{};
  float r = 0;
  // An object without a transform gets its body at the origin, unturned.
  if (Transform* t = Transform::of(gameObject())) {
    p = t->position().xy();
    r = t->rotation();
  }
  def.position = toBox(p);
  def.angle = degToRad(r);
  def.linearVelocity = toBox(pendingVelocity_);
  def.angularVelocity = degToRad(pendingAngularVelocity_);
  def.gravityScale = gravityScale;
  def.linearDamping = linearDamping;
  def.angularDamping = angularDamping;
  def.fixedRotation = fixedRotation;
  def.bullet = bullet;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  state_->body = w.world.CreateBody(&def);
  state_->syncedPosition = p;
  state_->syncedRotation = r;
  state_->syncedVersion = placementVersion(gameObject());
  w.bodies.push_back(this);
  // Colliders switched on before the body was there wait for it (or stood on a body of their own).
  for (Collider2D* c : gameObject().getComponents<Collider2D>()) {
    if (!c->isActiveAndEnabled()) continue;
    // Removing first keeps a collider that already stands on a static body of its own from being
    // in the world twice.
    c->removeFromWorld();
    c->addToWorld();
  }
  for (HingeJoint2D* h : gameObject().getComponents<HingeJoint2D>())
    if (h->isActiveAndEnabled()) h->make();
}

void Rigidbody2D::onDisable() {
  if (!hasBody()) return;
  WorldState& w = worldOf(engine());
  // Read before the pointer is cleared: without a body, velocity() would just hand back the old
  // pending value.
  pendingVelocity_ = velocity();
  pendingAngularVelocity_ = angularVelocity();
  w.bodies.erase(std::remove(w.bodies.begin(), w.bodies.end(), this), w.bodies.end());
  // Cleared before the destruction, so hasBody() is already false while the listener runs.
  b2Body* body = std::exchange(state_->body, nullptr);
  // Joints and fixtures go with the body; the destruction listener tells their owners.
  w.world.DestroyBody(body);
  // Colliders that stay switched on stand on a static body of their own until the body returns.
  if (!gameObject().destroyPending() && gameObject().activeInHierarchy())
    for (Collider2D* c : gameObject().getComponents<Collider2D>())
      if (c->isActiveAndEnabled()) c->addToWorld();
}

Vec2 Rigidbody2D::position() const {
  if (hasBody()) return fromBox(state_->body->GetPosition());
  if (Transform* t = Transform::of(gameObject())) return t->position().xy();
  return {};
}

void Rigidbody2D::setPosition(Vec2 world) {
  Transform* t = Transform::of(gameObject());
  if (t) t->setPosition({world.x, world.y, t->position().z});
  if (!hasBody()) return;
  state_->body->SetTransform(toBox(world), state_->body->GetAngle());
  state_->body->SetAwake(true);
  // Notes the transform's own reading where there is one, so the synced place equals what the
  // transform reports.
  state_->syncedPosition = t ? t->position().xy() : world;
  state_->syncedVersion = placementVersion(gameObject());
}

float Rigidbody2D::rotation() const {
  if (hasBody()) return radToDeg(state_->body->GetAngle());
  if (Transform* t = Transform::of(gameObject())) return t->rotation();
  return 0;
}

void Rigidbody2D::setRotation(float degrees) {
  if (Transform* t = Transform::of(gameObject())) t->setRotation(degrees);
  if (!hasBody()) return;
  state_->body->SetTransform(state_->body->GetPosition(), degToRad(degrees));
  state_->syncedRotation = degrees;
  state_->syncedVersion = placementVersion(gameObject());
}

Vec2 Rigidbody2D::velocity() const {
  return hasBody() ? fromBox(state_->body->GetLinearVelocity()) : pendingVelocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
  if (!hasBody()) {
    pendingVelocity_ = v;
    return;
  }
  state_->body->SetLinearVelocity(toBox(v));
  // Box2D's setter wakes a body just for a non-zero velocity; this wakes it for zero too.
  state_->body->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
  return hasBody() ? radToDeg(state_->body->GetAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (!hasBody()) {
    pendingAngularVelocity_ = degreesPerSecond;
    return;
  }
  state_->body->SetAngularVelocity(degToRad(degreesPerSecond));
  state_->body->SetAwake(true);
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
  // Without a body the impulse is dropped, not added to the pending velocity.
  if (!hasBody()) return;
  state_->body->ApplyLinearImpulseToCenter(toBox(impulse), true);
}

float Rigidbody2D::mass() const { return hasBody() ? state_->body->GetMass() : 1.0f; }

}  // namespace platform
