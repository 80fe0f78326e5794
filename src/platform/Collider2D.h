#pragma once
// Collider shapes. A collider shapes the Rigidbody2D on its own object, or, without one, a static
// body of its own at the object's place. Switching a collider off (setEnabled(false), or an
// inactive object) takes it out of the world at once; switching it on puts it back, and anything
// it then overlaps is reported as a new contact at the next step.
//
// A trigger area reports what enters it (onTriggerEnter2D on both objects) and stops nothing; a
// solid collider reports collisions (onCollisionEnter2D on both objects). Shapes are in the
// object's local units, unscaled.

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

struct FixtureState;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger = false;
  Vec2 offset{};
  float density = 1.0f;
  float friction = 0.2f;
  float bounciness = 0.0f;

  // The body this collider shapes, or nullptr for a collider with a static body of its own.
  Rigidbody2D* attachedRigidbody() const;
  // Whether the collider is in the world now.
  bool inWorld() const;
  // Whether a world point lies inside the shape (edge chains have no inside).
  bool overlapPoint(Vec2 world) const;

 protected:
  Collider2D();
  Collider2D(const Collider2D& other);
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct WorldState;
  friend class Rigidbody2D;
  // Adds this collider's fixtures to the world (no-op when there already are some).
  void addToWorld();
  void removeFromWorld();
  std::unique_ptr<FixtureState> state_;
};

class CircleCollider2D final : public Behaviour<CircleCollider2D, Collider2D> {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float r) : radius(r) {}
  CircleCollider2D(const CircleCollider2D&) = default;
  float radius = 0.5f;
};

class BoxCollider2D final : public Behaviour<BoxCollider2D, Collider2D> {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 s, float degrees = 0) : size(s), angle(degrees) {}
  BoxCollider2D(const BoxCollider2D&) = default;
  Vec2 size{1, 1};
  float angle = 0;  // turned about its centre (the offset), degrees
};

// A convex polygon of 3 to 8 corners; larger or concave outlines are split by their author.
class PolygonCollider2D final : public Behaviour<PolygonCollider2D, Collider2D> {
 public:
  PolygonCollider2D() = default;
  explicit PolygonCollider2D(std::vector<Vec2> p) : points(std::move(p)) {}
  PolygonCollider2D(const PolygonCollider2D&) = default;
  std::vector<Vec2> points;
};

// A chain of segments; a closed chain is a loop. Solid from both sides, with smooth joints.
class EdgeCollider2D final : public Behaviour<EdgeCollider2D, Collider2D> {
 public:
  EdgeCollider2D() = default;
  explicit EdgeCollider2D(std::vector<Vec2> p, bool loop = false) : points(std::move(p)), closed(loop) {}
  EdgeCollider2D(const EdgeCollider2D&) = default;
  std::vector<Vec2> points;
  bool closed = false;
  // A closed chain that only has to keep things in (a table's outline) can be solid from the
  // inside alone, which halves the work of everything moving near it.
  bool insideOnly = false;
};

}  // namespace platform
