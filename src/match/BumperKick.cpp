#include "match/BumperKick.h"

#include <algorithm>
#include <cmath>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/Transform.h"

namespace pinrise {

using platform::dot;
using platform::Vec2;

// Physics reports the entry a step after the ball crossed the area's edge, and a fast ball has
// gone further in by then. So the kick is worked out where the ball crossed the edge, and the
// ball is put back there: it bounces off the bumper's rim, never through its middle.
void BumperKick::onTriggerEnter2D(platform::Collider2D& other) {
  if (!other.gameObject().compareTag("Ball")) return;
  platform::Rigidbody2D* ball = other.attachedRigidbody();
  platform::Transform* self = platform::Transform::of(gameObject());
  auto* area = gameObject().getComponent<platform::CircleCollider2D>();
  auto* ballShape = dynamic_cast<platform::CircleCollider2D*>(&other);
  if (!ball || !self || !area || !ballShape) return;

  const Vec2 centre = self->position().xy() + area->offset;
  const float rim = area->radius + ballShape->radius;
  const Vec2 p = ball->position();
  const Vec2 v = ball->velocity();

  // Back along the path to where it met the rim: |p - v s - centre| = rim, the smallest s >= 0.
  Vec2 entry = p;
  const Vec2 d = p - centre;
  const float a = dot(v, v), b = -2 * dot(d, v), c = dot(d, d) - rim * rim;
  if (c < 0 && a > 1e-6f) {
    const float s = (-b - std::sqrt(std::max(0.0f, b * b - 4 * a * c))) / (2 * a);
    const float back = (-b + std::sqrt(std::max(0.0f, b * b - 4 * a * c))) / (2 * a);
    entry = p - v * (s >= 0 ? s : back);
  }
  Vec2 normal = entry - centre;
  float length = normal.length();
  if (length < 1e-4f) {
    normal = {0, 1};  // dead centre (a teleport onto it): send it up the table
    length = 1;
  }
  normal = normal * (1.0f / length);

  const float along = dot(v, normal);
  // Keep some of the sideways motion, so glancing hits glance; the rest is a kick outwards.
  const Vec2 tangent = v - normal * along;
  const float out = std::max(push, std::abs(along) * 0.9f);
  if ((p - centre).length() < rim) ball->setPosition(centre + normal * rim);
  ball->setVelocity(tangent * 0.6f + normal * out);
}

}  // namespace pinrise
