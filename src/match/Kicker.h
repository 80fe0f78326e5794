#pragma once
// A wall that kicks, as a slingshot does: a ball that strikes one of its faces leaves along that
// face's normal, away from the side it struck, at `push` at least, keeping the speed it had along
// the face. A ball that meets an end or a corner rather than a face bounces as off any wall.
// The faces are the points of the object's EdgeCollider2D, which keeps the ball out: a kick
// never has to undo a pass through.

#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"

namespace pinrise {

class Kicker final : public platform::Behaviour<Kicker> {
 public:
  Kicker() = default;
  explicit Kicker(float speed) : push(speed) {}
  float push = 150;  // units per second

  // The way a ball centred at `centre` is kicked: the normal of the face it lies over, on its
  // side, if a face lies within `reach` of it.
  std::optional<platform::Vec2> kickDirection(platform::Vec2 centre, float reach) const;

 protected:
  void onCollisionEnter2D(const platform::Collision2D& collision) override;
};

}  // namespace pinrise
