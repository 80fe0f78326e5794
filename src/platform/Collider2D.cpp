#include "platform/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicsInternal.h"
#include "platform/Rigidbody2D.h"
#include "platform/Transform.h"

namespace platform {

Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      isTrigger(other.isTrigger),
      offset(other.offset),
      density(other.density),
      friction(other.friction),
      bounciness(other.bounciness) {}

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

Rigidbody2D* Collider2D::attachedRigidbody() const {
  Rigidbody2D* rb = gameObject().getComponent<Rigidbody2D>();
  return rb && rb->hasBody() ? rb : nullptr;
}

bool Collider2D::inWorld() const { return state_ && !state_->fixtures.empty(); }

void Collider2D::onEnable() { addToWorld(); }
void Collider2D::onDisable() { removeFromWorld(); }

namespace {

b2Vec2 local(Vec2 p) { return toBox(p); }

// The Box2D shapes of one collider, in its body's space.
template <class Add>
void shapesOf(const Collider2D& c, Log& log, Add&& add) {
  if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
    b2CircleShape s;
    s.m_p = local(c.offset);
    s.m_radius = circle->radius * kMeters;
    add(s);
  } else if (auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
    b2PolygonShape s;
    s.SetAsBox(box->size.x * 0.5f * kMeters, box->size.y * 0.5f * kMeters, local(c.offset), degToRad(box->angle));
    add(s);
  } else if (auto* poly = dynamic_cast<const PolygonCollider2D*>(&c)) {
    const auto& pts = poly->points;
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) {
      log.write("(PolygonCollider2D) " + c.gameObject().path() + ": a polygon needs 3 to 8 corners, has " +
                std::to_string(pts.size()));
      return;
    }
    b2Vec2 v[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < pts.size(); ++i) v[i] = local(pts[i] + c.offset);
    // Box2D quietly turns a degenerate outline into a unit box, so refuse it here.
    float area2 = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const Vec2 p = pts[i], q = pts[(i + 1) % pts.size()];
      area2 += p.x * q.y - q.x * p.y;
    }
    b2PolygonShape s;
    if (std::abs(area2) < 0.02f) {
      log.write("(PolygonCollider2D) " + c.gameObject().path() + ": the corners enclose no area");
      return;
    }
    s.Set(v, static_cast<int32>(pts.size()));
    add(s);
  } else if (auto* edge = dynamic_cast<const EdgeCollider2D*>(&c)) {
    // Box2D refuses corners closer than its slop; drop them rather than the whole chain.
    std::vector<b2Vec2> v;
    for (Vec2 p : edge->points) {
      const b2Vec2 q = local(p + c.offset);
      if (!v.empty() && b2DistanceSquared(v.back(), q) <= b2_linearSlop * b2_linearSlop) continue;
      v.push_back(q);
    }
    if (edge->closed && v.size() > 1 && b2DistanceSquared(v.front(), v.back()) <= b2_linearSlop * b2_linearSlop)
      v.pop_back();
    if (v.size() < 2 || (edge->closed && v.size() < 3)) {
      log.write("(EdgeCollider2D) " + c.gameObject().path() + ": too few distinct points");
      return;
    }
    if (!edge->closed && v.size() == 2) {
      b2EdgeShape e;
      e.SetTwoSided(v[0], v[1]);
      add(e);
      return;
    }
    // Box2D's chains collide from one side only (their right). Walls are solid from both, so
    // each chain goes in twice, once each way round; either copy keeps its joints smooth.
    const bool oneSided = edge->closed && edge->insideOnly;
    if (oneSided) {
      // Solid on the right of each segment: inside for a loop that runs clockwise.
      float area2 = 0;
      for (std::size_t i = 0; i < v.size(); ++i) area2 += b2Cross(v[i], v[(i + 1) % v.size()]);
      if (area2 > 0) std::reverse(v.begin(), v.end());
    }
    for (int pass = 0; pass < (oneSided ? 1 : 2); ++pass) {
      if (pass == 1) std::reverse(v.begin(), v.end());
      b2ChainShape s;
      if (edge->closed) {
        s.CreateLoop(v.data(), static_cast<int32>(v.size()));
      } else {
        // Ghost vertices continue the ends straight on, so a ball rolls smoothly off them.
        const b2Vec2 prev = v[0] + (v[0] - v[1]);
        const b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
        s.CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
      }
      add(s);
    }
    // The chains do not stop a ball that meets an open end head on, so the ends get a cap.
    if (!edge->closed)
      for (b2Vec2 end : {v.front(), v.back()}) {
        b2CircleShape cap;
        cap.m_p = end;
        cap.m_radius = 0.15f * kMeters;
        add(cap);
      }
  }
}

}  // namespace

void Collider2D::addToWorld() {
  if (!state_) state_ = std::make_unique<FixtureState>();
  if (inWorld()) return;
  WorldState& w = worldOf(engine());
  b2Body* body = nullptr;
  if (Rigidbody2D* rb = gameObject().getComponent<Rigidbody2D>()) {
    if (!rb->isActiveAndEnabled()) {
      // The body is switched off: the collider waits for it rather than standing alone.
      if (rb->enabled()) return;
    } else if (!rb->hasBody()) {
      return;  // the body is on its way and picks this collider up
    } else {
      body = rb->state_->body;
    }
  }
  if (!body) {
    b2BodyDef def;
    def.type = b2_staticBody;
    Vec2 p{};
    float r = 0;
    if (Transform* t = Transform::of(gameObject())) {
      p = t->position().xy();
      r = t->rotation();
    } else {
      p = matrixOf(gameObject()).apply({0, 0});
    }
    def.position = toBox(p);
    def.angle = degToRad(r);
    state_->ownBody = body = w.world.CreateBody(&def);
    state_->syncedPosition = p;
    state_->syncedRotation = r;
    state_->syncedVersion = placementVersion(gameObject());
    w.ownBodyColliders.push_back(this);
  }
  b2FixtureDef def;
  def.density = density / (kMeters * kMeters);
  def.friction = friction;
  def.restitution = bounciness;
  def.isSensor = isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  shapesOf(*this, log(), [&](const b2Shape& shape) {
    def.shape = &shape;
    state_->fixtures.push_back(body->CreateFixture(&def));
  });
  if (state_->fixtures.empty() && state_->ownBody) {
    w.world.DestroyBody(std::exchange(state_->ownBody, nullptr));
    w.ownBodyColliders.erase(std::remove(w.ownBodyColliders.begin(), w.ownBodyColliders.end(), this),
                             w.ownBodyColliders.end());
  }
}

void Collider2D::removeFromWorld() {
  if (!state_) return;
  WorldState& w = worldOf(engine());
  if (state_->ownBody) {
    state_->fixtures.clear();
    w.world.DestroyBody(std::exchange(state_->ownBody, nullptr));
    w.ownBodyColliders.erase(std::remove(w.ownBodyColliders.begin(), w.ownBodyColliders.end(), this),
                             w.ownBodyColliders.end());
    return;
  }
  for (b2Fixture* f : std::exchange(state_->fixtures, {})) {
    f->GetUserData().pointer = 0;
    f->GetBody()->DestroyFixture(f);
  }
}

bool Collider2D::overlapPoint(Vec2 world) const {
  if (!state_) return false;
  for (b2Fixture* f : state_->fixtures)
    if (f->TestPoint(toBox(world))) return true;
  return false;
}

}  // namespace platform
