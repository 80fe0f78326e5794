#pragma once
// Where and how the ball is shot into the table: the launch point is this object's place, the
// speeds are set in the scene (world units per second) and never change at run time.

#include "platform/Component.h"

namespace pinrise {

class BallLauncher : public platform::Behaviour<BallLauncher> {
 public:
  float min_x_boost = 0;
  float max_x_boost = 0;
  float y_boost = 0;
  // Horizontal speeds strictly between these two are drawn again.
  float min_exclude_x = 0;
  float max_exclude_x = 0;
};

}  // namespace pinrise
