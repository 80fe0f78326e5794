#pragma once
// Pushes the ball out of a bumper's trigger area. The push has to come from the trigger: any
// solid contact of the ball ends a bumper streak, so a bumper with a solid cap could never build
// one.

#include "platform/Component.h"

namespace pinrise {

class BumperKick final : public platform::Behaviour<BumperKick> {
 public:
  BumperKick() = default;
  explicit BumperKick(float speed) : push(speed) {}
  // The speed the ball leaves with, units per second, at least; a faster ball keeps most of its
  // speed so the bumper never feels like a wall.
  float push = 120;

 protected:
  void onTriggerEnter2D(platform::Collider2D& other) override;
};

}  // namespace pinrise
