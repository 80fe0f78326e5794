/*
 * Runs the Box2D world and turns its contacts into component callbacks. A step pushes transforms
 * moved by other code into their bodies, runs the solver, writes awake bodies back to their
 * transforms, and only then delivers the contacts that the listener queued while solving. The
 * synced version and placement kept with each body are what tell an outside move from the step's
 * own write-back, so they have to be updated together.
 */
#include "platform/PhysicsWorld.h"

#include <algorithm>

#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HingeJoint2D.h"
#include "platform/PhysicsInternal.h"
#include "platform/Rigidbody2D.h"
#include "platform/Transform.h"

namespace platform {

// Gravity is scaled like any length: 9.81 world units per second squared become 0.981 in Box2D.
WorldState::WorldState(Engine& e) : engine(e), world(b2Vec2(0, -9.81f * kMeters)) {
  world.SetContactListener(this);
  world.SetDestructionListener(this);
  b2BodyDef def;
  ground = world.CreateBody(&def);
}

// The world member outlives this body, so it must not keep pointing at a listener that is being
// torn down.
WorldState::~WorldState() {
  world.SetContactListener(nullptr);
  world.SetDestructionListener(nullptr);
}

// The collider travels as an integer in the fixture's user data; zero comes back as null, which
// callers check for.
Collider2D* colliderOf(const b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

void WorldState::BeginContact(b2Contact* contact) { record(contact, true); }

// Contacts that end because a collider left the world are not news: only those of a step count.
void WorldState::EndContact(b2Contact* contact) {
  if (stepping) record(contact, false);
}

void WorldState::record(b2Contact* contact, bool began) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = colliderOf(fa);
  Collider2D* b = colliderOf(fb);
  if (!a || !b) return;
  // One sensor is enough to make the pair a trigger.
  const bool trigger = fa->IsSensor() || fb->IsSensor();
  ContactEvent e{};
  e.kind = trigger ? (began ? ContactEvent::TriggerEnter : ContactEvent::TriggerExit)
                   : (began ? ContactEvent::CollisionEnter : ContactEvent::CollisionExit);
  e.a = a;
  e.b = b;
  // The collider pointers own nothing; the tokens let step find out whether either died before
  // delivery.
  e.aLife = a->lifeToken();
  e.bLife = b->lifeToken();
  // Before the solver has answered the contact, so these are the velocities of the approach.
  e.velocityA = fromBox(fa->GetBody()->GetLinearVelocity());
  e.velocityB = fromBox(fb->GetBody()->GetLinearVelocity());
  // With no manifold points, as when the shapes have parted, point and normal keep their initial
  // values.
  if (!trigger && contact->GetManifold()->pointCount > 0) {
    b2WorldManifold m;
    contact->GetWorldManifold(&m);
    // A manifold can hold two points; only the first is reported. The normal is a direction, so it
    // is not scaled.
    e.point = fromBox(m.points[0]);
    e.normal = {m.normal.x, m.normal.y};
  }
  events.push_back(std::move(e));
}

// Box2D calls this when destroying a body takes its joints along; the hinge must not keep the dead
// pointer.
void WorldState::SayGoodbye(b2Joint* joint) {
  if (auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) hinge->state_->joint = nullptr;
}

// Likewise for fixtures that go with their body: the collider's list drops the pointer before it
// dangles.
void WorldState::SayGoodbye(b2Fixture* fixture) {
  if (Collider2D* c = colliderOf(fixture)) {
    auto& list = c->state_->fixtures;
    list.erase(std::remove(list.begin(), list.end(), fixture), list.end());
  }
}

WorldState& worldOf(Engine& engine) { return engine.physics().state(); }

// Summing up the parent chain makes a moved ancestor count too: 3 for the object and 5 for its
// parent give 8, and a change to either gives 9.
uint64_t placementVersion(const GameObject& object) {
  uint64_t v = 0;
  for (const GameObject* o = &object; o; o = o->parent())
    if (Transform* t = Transform::of(*o)) v += t->version();
  return v;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), state_(std::make_unique<WorldState>(engine)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const { return fromBox(state_->world.GetGravity()); }
void PhysicsWorld::setGravity(Vec2 g) { state_->world.SetGravity(toBox(g)); }
// Leaves out the ground body made in the constructor.
int PhysicsWorld::bodyCount() const { return state_->world.GetBodyCount() - 1; }
uint64_t PhysicsWorld::stepsTaken() const { return state_->steps; }

namespace {

struct Placement {
  Vec2 position;
  float rotation;
};

Placement placementOf(const GameObject& object) {
  if (Transform* t = Transform::of(object)) return {t->position().xy(), t->rotation()};
  return {matrixOf(object).apply({0, 0}), 0};
}

// Exact comparison works because step stores the very values placementOf returned.
bool moved(const Placement& now, Vec2 position, float rotation) {
  return now.position != position || now.rotation != rotation;
}

// Who hears of a contact of `own`: the components of its object, and of its body's object when
// the body sits elsewhere.
template <class Deliver>
void tell(Engine& engine, Collider2D& own, Deliver&& deliver) {
  auto visit = [&](GameObject& object) {
    // Copied: a handler may add components.
    std::vector<Component*> listeners;
    for (auto& c : object.components()) listeners.push_back(c.get());
    for (Component* c : listeners) {
      // Checked right before each call, since an earlier handler may have disabled or destroyed
      // this component.
      if (!c->isActiveAndEnabled() || c->destroyPending()) continue;
      engine.callComponent(*c, deliver, "contact");
    }
  };
  visit(own.gameObject());
  Rigidbody2D* body = own.attachedRigidbody();
  if (body && &body->gameObject() != &own.gameObject()) visit(body->gameObject());
}

}  // namespace

void PhysicsWorld::step(float seconds) {
  WorldState& s = *state_;
  // Code that moved an object's transform meant to move its body there.
  for (Rigidbody2D* rb : s.bodies) {
    BodyState& b = *rb->state_;
    const uint64_t version = placementVersion(rb->gameObject());
    // The version is the cheap test; a changed version with an unchanged placement still leaves
    // the body alone.
    if (version == b.syncedVersion) continue;
    b.syncedVersion = version;
    const Placement p = placementOf(rb->gameObject());
    if (moved(p, b.syncedPosition, b.syncedRotation)) {
      b.body->SetTransform(toBox(p.position), degToRad(p.rotation));
      // SetTransform does not wake a sleeping body, and a sleeping one would be neither simulated
      // nor written back.
      b.body->SetAwake(true);
      b.syncedPosition = p.position;
      b.syncedRotation = p.rotation;
    }
  }
  for (Collider2D* c : s.ownBodyColliders) {
    FixtureState& f = *c->state_;
    const uint64_t version = placementVersion(c->gameObject());
    if (version == f.syncedVersion) continue;
    f.syncedVersion = version;
    const Placement p = placementOf(c->gameObject());
    if (moved(p, f.syncedPosition, f.syncedRotation)) {
      f.ownBody->SetTransform(toBox(p.position), degToRad(p.rotation));
      f.syncedPosition = p.position;
      f.syncedRotation = p.rotation;
    }
  }

  // Values below 1 count as 1; 0.02 seconds in 4 substeps gives a dt of 0.005.
  const int n = std::max(1, substeps);
  const float dt = seconds / static_cast<float>(n);
  s.stepping = true;
  for (int i = 0; i < n; ++i) {
    s.world.Step(dt, velocityIterations, positionIterations);
    for (Rigidbody2D* rb : s.bodies) {
      // Zero or less means no limit.
      if (rb->maxSpeed <= 0) continue;
      b2Body* body = rb->state_->body;
      const b2Vec2 v = body->GetLinearVelocity();
      const float limit = rb->maxSpeed * kMeters;
      // Keeps the direction: with maxSpeed 50 the limit is 5, so (6, 8) of length 10 is halved to
      // (3, 4). Clamping inside the loop lets the next substep start from the limited speed.
      if (v.LengthSquared() > limit * limit) body->SetLinearVelocity((limit / v.Length()) * v);
    }
  }
  s.stepping = false;
  ++s.steps;

  for (Rigidbody2D* rb : s.bodies) {
    BodyState& b = *rb->state_;
    if (rb->bodyType == BodyType::Static || !b.body->IsAwake()) continue;
    const Vec2 p = fromBox(b.body->GetPosition());
    const float r = radToDeg(b.body->GetAngle());
    if (Transform* t = Transform::of(rb->gameObject())) {
      const Vec3 old = t->position();
      t->setPosition({p.x, p.y, old.z});
      t->setRotation(r);
      // Read back after both writes, so the next step does not take them for a teleport.
      const Placement now = placementOf(rb->gameObject());
      b.syncedPosition = now.position;
      b.syncedRotation = now.rotation;
      b.syncedVersion = placementVersion(rb->gameObject());
    }
  }

  // Handlers may switch colliders off or on, which records nothing; new contacts wait a step.
  std::vector<ContactEvent> events = std::move(s.events);
  s.events.clear();
  for (const ContactEvent& e : events) {
    if (!e.aLife->target || !e.bLife->target) continue;
    const bool trigger = e.kind == ContactEvent::TriggerEnter || e.kind == ContactEvent::TriggerExit;
    const bool enter = e.kind == ContactEvent::TriggerEnter || e.kind == ContactEvent::CollisionEnter;
    for (int side = 0; side < 2; ++side) {
      // The first side's handlers may have destroyed either collider.
      if (!e.aLife->target || !e.bLife->target) break;
      Collider2D& own = side == 0 ? *e.a : *e.b;
      Collider2D& other = side == 0 ? *e.b : *e.a;
      if (trigger) {
        tell(engine_, own, [&](Component& c) { enter ? c.onTriggerEnter2D(other) : c.onTriggerExit2D(other); });
        continue;
      }
      Collision2D info;
      info.collider = &other;
      info.otherCollider = &own;
      info.gameObject = &other.gameObject();
      info.rigidbody = other.attachedRigidbody();
      info.velocity = side == 0 ? e.velocityA : e.velocityB;
      // The other's velocity as seen from own: with A at (5, 0) and B at rest, A is told (-5, 0)
      // and B (5, 0).
      info.relativeVelocity = side == 0 ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
      info.point = e.point;
      info.normal = side == 0 ? e.normal : e.normal * -1.0f;
      tell(engine_, own, [&](Component& c) { enter ? c.onCollisionEnter2D(info) : c.onCollisionExit2D(info); });
    }
  }
}

const std::string& Collision2D::otherTag() const {
  // Static, so the returned reference stays valid when there is no object.
  static const std::string none;
  return gameObject ? gameObject->tag() : none;
}

}  // namespace platform
