#pragma once
// When to flip, worked out from the ball's flight and one flipper's shape: the decisions of the
// player that plays by itself, kept apart from the scene so that they can be checked on their own.
//
// The ball is followed on its free flight under gravity (bounces are not foreseen; the choice is
// made again every frame). A flipper pressed now starts to turn after `delay` seconds and turns
// at its full speed until it is up; it strikes the ball where its sweep first meets the ball's
// path, and the ball leaves at right angles to the flipper as it was at that moment.

#include <optional>
#include <vector>

#include "platform/Math.h"

namespace pinrise {

struct FlipperShape {
  platform::Vec2 pivot;
  float length = 15;     // pivot to the tip's centre
  float tipRadius = 1;
  float restAngle = 0;   // world degrees, counter-clockwise
  float travel = 58;     // degrees from rest to raised, in the flipper's own turning sense
  float turnSense = 1;   // +1: rises counter-clockwise (a left flipper), -1: clockwise
  float riseSpeed = 1500;  // degrees per second
  float raised = 0;      // degrees turned up from rest now
};

struct BallFlight {
  platform::Vec2 position, velocity;
  float radius = 2.8f;
};

struct Strike {
  float time = 0;        // seconds from now to the meeting
  float turned = 0;      // degrees the flipper has turned from rest when it meets the ball
  platform::Vec2 point;  // the ball's centre then
  float leaveAngle = 90; // world degrees the ball leaves toward
  float leaveSpeed = 0;  // an estimate, units per second
};

class FlipperAim {
 public:
  // How far ahead the flight is followed, and in what steps (the physics rate).
  static constexpr float horizon = 0.25f;
  static constexpr float step = 1.0f / 120.0f;

  FlipperAim(platform::Vec2 gravity, std::vector<platform::Vec2> targets) : gravity_(gravity), targets_(std::move(targets)) {}

  // The ball's centre after `t` seconds of free flight.
  platform::Vec2 flight(const BallFlight& ball, float t) const;
  // The strike a press now makes, the flipper turning after `delay`; none when the ball passes
  // out of reach, falls under the flipper, or arrives only once the flipper is already up.
  std::optional<Strike> strike(const FlipperShape& f, const BallFlight& ball, float delay) const;
  // How many degrees the strike's direction misses the best shot: the exit it comes closest to,
  // or straight up the table when there is none.
  float aimError(const Strike& s) const;
  // Press now rather than a frame later: the press now strikes, and waiting would strike no
  // better or not at all. `frame` is both the delay of a press and the time to the next choice.
  bool shouldFlip(const FlipperShape& f, const BallFlight& ball, float frame) const;
  // Whether the ball lies (nearly) still on the raised flipper's upper side.
  static bool cradled(const FlipperShape& f, const BallFlight& ball);
  // Whether the ball is within the flipper's reach at all.
  static bool inReach(const FlipperShape& f, platform::Vec2 ball, float ballRadius);

  // The launch angle (world degrees) that carries a ball from `from` through `to` at `speed`
  // under `gravity`, the flatter of the two; none when the speed cannot reach.
  static std::optional<float> launchAngle(platform::Vec2 from, platform::Vec2 to, float speed, platform::Vec2 gravity);

 private:
  platform::Vec2 gravity_;
  std::vector<platform::Vec2> targets_;
};

}  // namespace pinrise
