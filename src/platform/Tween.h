#pragma once
// Tweens: one property of one object moving to a target over a duration, after a delay, along an
// ease. They run on the object itself, so they end with it: a destroyed object's tweens stop
// without calling back, and so do a deactivated object's (like its tasks; a screen that is shown
// again starts its own tweens). Game time by default; `realTime()` keeps a tween going at time
// scale 0 (pause menus).
//
//   Tween::scale(badge, {0.5f, 0.5f, 1}, 0.3f).delay(d).ease(Ease::OutBack);
//   Tween::scale(badge, {0, 0, 1}, 0.2f).delay(d + 1.8f).onComplete([&] { badge.destroy(); });
//
// The start value is read when the delay is over, so tweens queued on one property by their
// delays pick up where the previous one left off. Tweens of the same property may overlap: each
// writes every frame, in the order they were made, so the latest one wins.

#include <cstdint>
#include <functional>

#include "platform/Ease.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {

enum class TweenProperty { Scale, Rotation, AnchoredPosition };

// A tween as its runner keeps it.
struct TweenSettings {
  TweenProperty property = TweenProperty::Scale;
  Vec3 to{};  // anchored positions use x and y
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::Linear;
  bool realTime = false;
  std::function<void()> onComplete;
};

// A handle to a tween, and the builder that sets it up. Handles are cheap to copy; one whose tween
// has ended (or that never had one) does nothing.
class Tween {
 public:
  Tween() = default;

  // To a local scale, from the one the object has when the delay is over.
  static Tween scale(GameObject& object, Vec3 to, float duration);
  // To local Euler angles in degrees, straight through the numbers (no shortest way round), so a
  // tween to 360 turns a whole circle.
  static Tween rotate(GameObject& object, Vec3 toEuler, float duration);
  // To an anchored position; the object needs a RectTransform.
  static Tween moveAnchored(GameObject& object, Vec2 to, float duration);

  Tween& delay(float seconds);
  Tween& ease(Ease ease);
  Tween& realTime(bool real = true);
  // Runs once, after the frame that wrote the target. Not for cancelled or dropped tweens.
  Tween& onComplete(std::function<void()> callback);
  // Stops the tween where it is, without calling back.
  void cancel();
  // Waiting out its delay or on its way.
  bool isRunning() const;

 private:
  Tween(GameObject& object, uint64_t id) : object_(object), id_(id) {}
  static Tween start(GameObject& object, TweenSettings settings);
  TweenSettings* settings() const;

  Ref<GameObject> object_;
  uint64_t id_ = 0;
};

}  // namespace platform
