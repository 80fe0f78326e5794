#pragma once
// What a component hears about a contact of its object with another.

#include <string>

#include "platform/Math.h"

namespace platform {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Collision2D {
  Collider2D* collider = nullptr;       // the other object's collider
  Collider2D* otherCollider = nullptr;  // this object's collider
  GameObject* gameObject = nullptr;     // the other object
  Rigidbody2D* rigidbody = nullptr;     // the other object's body, if it has one
  // This object's own velocity just before the contact, and the velocity of the other relative
  // to it (units per second).
  Vec2 velocity{};
  Vec2 relativeVelocity{};
  Vec2 point{};   // where they touch, world units
  Vec2 normal{};  // from this object towards the other

  const std::string& otherTag() const;
};

}  // namespace platform
