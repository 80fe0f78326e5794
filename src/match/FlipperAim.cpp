#include "match/FlipperAim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pinrise {

using platform::Vec2;

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// The ball never goes faster (the level scenes cap it there).
constexpr float kTopSpeed = 460;

float wrap(float degrees) {
  float a = std::fmod(degrees + 180.0f, 360.0f);
  if (a < 0) a += 360.0f;
  return a - 180.0f;
}

// Where a point lies about the flipper: its distance from the pivot and the degrees it is turned
// from the rest position in the flipper's rising sense.
struct Polar {
  float r, turned;
};

Polar polar(const FlipperShape& f, Vec2 p) {
  const Vec2 d = p - f.pivot;
  return {d.length(), f.turnSense * wrap(std::atan2(d.y, d.x) * kDegrees - f.restAngle)};
}

// Half the angle the ball and the blade cover together as seen from the pivot.
float contactHalfAngle(const FlipperShape& f, float ballRadius, float r) {
  return std::asin(std::min(1.0f, (ballRadius + f.tipRadius) / std::max(r, 1e-3f))) * kDegrees;
}

float reach(const FlipperShape& f, float ballRadius) { return f.length + f.tipRadius + ballRadius; }

}  // namespace

Vec2 FlipperAim::flight(const BallFlight& ball, float t) const {
  return ball.position + ball.velocity * t + gravity_ * (0.5f * t * t);
}

std::optional<Strike> FlipperAim::strike(const FlipperShape& f, const BallFlight& ball, float delay) const {
  const float limit = reach(f, ball.radius) + 0.5f;
  bool over = false;  // the flight has been above the flipper's sweep
  for (float t = step; t <= horizon + 1e-6f; t += step) {
    const float turned = std::min(f.travel, f.raised + f.riseSpeed * std::max(0.0f, t - delay));
    const Vec2 p = flight(ball, t);
    const Polar at = polar(f, p);
    const float half = contactHalfAngle(f, ball.radius, at.r);
    const bool inSweep = at.r <= limit && at.r > 0.5f && at.turned >= -half && at.turned <= f.travel + 90;
    if (!inSweep) {
      // Gone past the tip or under the lowered flipper: nothing to strike any more.
      if (over) return std::nullopt;
      continue;
    }
    over = true;
    if (at.turned - turned > half) continue;
    // The flipper was up before the ball came: it lands on a still flipper, which is a catch.
    if (turned >= f.travel && f.raised + f.riseSpeed * (t - step - delay) >= f.travel) return std::nullopt;
    Strike s;
    s.time = std::max(t, delay);
    s.turned = turned;
    s.point = p;
    s.leaveAngle = f.restAngle + f.turnSense * (turned + 90);
    s.leaveSpeed = std::min(kTopSpeed, f.riseSpeed / kDegrees * at.r);
    return s;
  }
  return std::nullopt;
}

std::optional<float> FlipperAim::launchAngle(Vec2 from, Vec2 to, float speed, Vec2 gravity) {
  const float g = std::max(1e-3f, -gravity.y);
  const float dx = to.x - from.x, dy = to.y - from.y, v2 = speed * speed;
  const float disc = v2 * v2 - g * (g * dx * dx + 2 * dy * v2);
  if (disc < 0) return std::nullopt;
  if (std::abs(dx) < 1e-3f) return 90.0f;
  const float rise = std::atan((v2 - std::sqrt(disc)) / (g * std::abs(dx))) * kDegrees;
  return dx > 0 ? rise : 180.0f - rise;
}

float FlipperAim::aimError(const Strike& s) const {
  if (targets_.empty()) return std::abs(wrap(s.leaveAngle - 90));
  const float speed = std::max(s.leaveSpeed, 150.0f);
  float best = 360;
  for (Vec2 target : targets_) {
    const Vec2 d = target - s.point;
    const float want = launchAngle(s.point, target, speed, gravity_).value_or(std::atan2(d.y, d.x) * kDegrees);
    best = std::min(best, std::abs(wrap(s.leaveAngle - want)));
  }
  return best;
}

bool FlipperAim::shouldFlip(const FlipperShape& f, const BallFlight& ball, float frame) const {
  // A ball on its way up (struck a moment ago) is left alone.
  if (ball.velocity.y > 60) return false;
  const auto now = strike(f, ball, frame);
  if (!now) return false;
  const auto later = strike(f, ball, 2 * frame);
  if (!later) return true;
  return aimError(*now) <= aimError(*later) + 1.0f;
}

bool FlipperAim::cradled(const FlipperShape& f, const BallFlight& ball) {
  const Polar at = polar(f, ball.position);
  return f.raised >= f.travel - 3 && ball.velocity.length() < 25 && at.r <= reach(f, ball.radius) + 1 &&
         at.turned >= f.travel - contactHalfAngle(f, ball.radius, at.r) - 5 && at.turned <= f.travel + 90;
}

bool FlipperAim::inReach(const FlipperShape& f, Vec2 ball, float ballRadius) {
  const Polar at = polar(f, ball);
  const float half = contactHalfAngle(f, ballRadius, at.r);
  return at.r <= reach(f, ballRadius) + 1.5f && at.turned >= -half - 15 && at.turned <= f.travel + 90;
}

}  // namespace pinrise
