/*
 * Starts tweens by handing their settings to a runner component on the animated object, and
 * returns handles that hold just the object and an id. The tween is registered before the builder
 * calls run, so these edit the runner's own settings, found again by id on each call. When the
 * object, runner or tween is gone, the lookup gives null and the call changes nothing.
 */
#include "platform/Tween.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/TweenRunner.h"

namespace platform {
namespace {

// Ids are unique across runners, so a handle copied along with an instantiated template never
// finds a tween of the copy's runner.
uint64_t nextTweenId = 0;

}  // namespace

Tween Tween::start(GameObject& object, TweenSettings settings) {
  const bool rect = settings.property == TweenProperty::AnchoredPosition;
  // An anchored position exists only on a rectangle, so a plain Transform does not satisfy that
  // property.
  const bool ok = rect ? object.getComponent<RectTransform>() != nullptr : Transform::of(object) != nullptr;
  if (!ok) {
    object.engine().log().write("(Tween) " + object.path() + " has no " + (rect ? "RectTransform" : "Transform") +
                                ": the tween does nothing");
    // The empty handle keeps id 0, so chained builder calls still work and have no effect.
    return {};
  }
  // The object's tweens share one runner, added when the first of them starts.
  auto* runner = object.getComponent<TweenRunner>();
  if (!runner) runner = &object.addComponent<TweenRunner>();
  // Incrementing first makes 1 the lowest id, which leaves 0 to mean no tween.
  const uint64_t id = ++nextTweenId;
  runner->add(id, std::move(settings));
  return Tween(object, id);
}

Tween Tween::scale(GameObject& object, Vec3 to, float duration) {
  return start(object, {.property = TweenProperty::Scale, .to = to, .duration = duration});
}

Tween Tween::rotate(GameObject& object, Vec3 toEuler, float duration) {
  return start(object, {.property = TweenProperty::Rotation, .to = toEuler, .duration = duration});
}

Tween Tween::moveAnchored(GameObject& object, Vec2 to, float duration) {
  return start(object, {.property = TweenProperty::AnchoredPosition, .to = {to.x, to.y, 0}, .duration = duration});
}

TweenSettings* Tween::settings() const {
  GameObject* object = object_.get();
  if (!object || id_ == 0) return nullptr;
  auto* runner = object->getComponent<TweenRunner>();
  return runner ? runner->find(id_) : nullptr;
}

Tween& Tween::delay(float seconds) {
  if (TweenSettings* s = settings()) s->delay = seconds;
  return *this;
}

Tween& Tween::ease(Ease ease) {
  if (TweenSettings* s = settings()) s->ease = ease;
  return *this;
}

Tween& Tween::realTime(bool real) {
  if (TweenSettings* s = settings()) s->realTime = real;
  return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
  if (TweenSettings* s = settings()) s->onComplete = std::move(callback);
  return *this;
}

void Tween::cancel() {
  if (GameObject* object = object_.get())
    if (auto* runner = object->getComponent<TweenRunner>()) runner->cancel(id_);
}

bool Tween::isRunning() const { return settings() != nullptr; }

}  // namespace platform
