#include "match/Kicker.h"

#include <algorithm>
#include <cmath>

#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/Transform.h"

namespace pinrise {

using platform::dot;
using platform::Vec2;

std::optional<Vec2> Kicker::kickDirection(Vec2 centre, float reach) const {
  const auto* edge = gameObject().getComponent<platform::EdgeCollider2D>();
  if (!edge || edge->points.size() < 2) return std::nullopt;
  const platform::Affine toWorld = platform::matrixOf(gameObject());
  std::optional<Vec2> normal;
  float nearest = reach;
  const std::size_t faces = edge->points.size() - (edge->closed ? 0 : 1);
  for (std::size_t i = 0; i < faces; ++i) {
    const Vec2 a = toWorld.apply(edge->points[i] + edge->offset);
    const Vec2 b = toWorld.apply(edge->points[(i + 1) % edge->points.size()] + edge->offset);
    const Vec2 d = b - a;
    const float length2 = dot(d, d);
    if (length2 < 1e-8f) continue;
    // Over the face, not beyond one of its ends.
    const float t = dot(centre - a, d) / length2;
    if (t < 0 || t > 1) continue;
    const Vec2 off = centre - (a + d * t);
    const float distance = off.length();
    if (distance >= nearest) continue;
    nearest = distance;
    Vec2 n = Vec2{-d.y, d.x} * (1.0f / std::sqrt(length2));
    if (dot(n, off) < 0) n = n * -1.0f;
    normal = n;
  }
  return normal;
}

// The contact is heard after the step that made it, when the wall has already answered: what
// the ball moves with along the face is what the rubber leaves it, and the kick replaces only
// the part across the face, unless the ball bounced off faster than the kick.
void Kicker::onCollisionEnter2D(const platform::Collision2D& collision) {
  if (collision.otherTag() != "Ball" || !collision.rigidbody) return;
  const auto* shape = dynamic_cast<const platform::CircleCollider2D*>(collision.collider);
  if (!shape) return;
  platform::Rigidbody2D& ball = *collision.rigidbody;
  const std::optional<Vec2> n = kickDirection(ball.position(), 2 * shape->radius);
  if (!n) return;
  const Vec2 v = ball.velocity();
  const float across = dot(v, *n);
  ball.setVelocity(v - *n * across + *n * std::max(push, across));
}

}  // namespace pinrise
