#include "platform/TweenRunner.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Transform.h"

namespace platform {

void TweenRunner::add(uint64_t id, TweenSettings settings) { tweens_.push_back(Running{id, std::move(settings)}); }

TweenSettings* TweenRunner::find(uint64_t id) {
  for (Running& r : tweens_)
    if (r.id == id && !r.over) return &r.settings;
  return nullptr;
}

void TweenRunner::cancel(uint64_t id) {
  // Only marked: a callback may cancel a tween while the pass is walking the list.
  for (Running& r : tweens_)
    if (r.id == id) r.over = true;
}

void TweenRunner::onDisable() {
  tweens_.clear();
  ++cleared_;
}

bool TweenRunner::read(TweenProperty property, Vec3& out) const {
  if (property == TweenProperty::AnchoredPosition) {
    auto* rect = RectTransform::of(gameObject());
    if (!rect) return false;
    out = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
    return true;
  }
  Transform* t = Transform::of(gameObject());
  if (!t) return false;
  out = property == TweenProperty::Scale ? t->localScale() : t->localEulerAngles();
  return true;
}

void TweenRunner::write(TweenProperty property, Vec3 value) const {
  if (property == TweenProperty::AnchoredPosition) {
    if (auto* rect = RectTransform::of(gameObject())) rect->anchoredPosition = value.xy();
    return;
  }
  if (Transform* t = Transform::of(gameObject())) {
    if (property == TweenProperty::Scale)
      t->setLocalScale(value);
    else
      t->setLocalEulerAngles(value);
  }
}

void TweenRunner::onLateUpdate() {
  const FrameTime& time = engine().time();
  const uint64_t pass = cleared_;
  // Tweens added by a callback during the pass wait for the next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Running& r = tweens_[i];
    if (r.over) continue;
    float dt = r.settings.realTime ? time.unscaledDeltaTime : time.deltaTime;
    if (!r.started) {
      r.waited += dt;
      if (r.waited < r.settings.delay) continue;
      dt = r.waited - r.settings.delay;  // the part of this frame after the delay counts
      if (!read(r.settings.property, r.from)) {
        r.over = true;
        continue;
      }
      r.started = true;
    }
    r.elapsed += dt;
    const float t = r.settings.duration > 0 ? r.elapsed / r.settings.duration : 1.0f;
    if (t < 1) {
      write(r.settings.property, lerp(r.from, r.settings.to, evaluate(r.settings.ease, t)));
      continue;
    }
    write(r.settings.property, r.settings.to);
    r.over = true;
    if (!r.settings.onComplete) continue;
    auto callback = std::move(r.settings.onComplete);
    callback();  // may add, cancel, deactivate or destroy: `r` is not used after this
    if (cleared_ != pass || gameObject().destroyPending()) return;
  }
  std::erase_if(tweens_, [](const Running& r) { return r.over; });
}

}  // namespace platform
