/*
 * Plays one state per layer of a shared controller and writes the resulting pose onto the object
 * and its descendants. Each late update takes a transition if one is ready, advances the layer's
 * time, fires the events passed and tries a transition again; the pose goes on after all layers
 * have moved. Event receivers may restart the animator or move a layer in the middle of this, so
 * restart raises epoch_ and enter raises the layer's `changes`, and the update compares both
 * before it goes on.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/AnimationEventReceiver.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"

namespace platform {
namespace {

// A missing state, a missing clip and a negative length all count as 0, so callers need to handle
// only that one case.
double lengthOf(const AnimatorState* state) {
  return state && state->clip ? std::max(0.0f, state->clip->length) : 0.0;
}

// A clip of length 0 plays as a single pose, never as a loop (it would loop endlessly in no time).
bool loops(const AnimatorState* state) { return state && state->clip && state->clip->loop && lengthOf(state) > 0; }

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
  restart();
}

// Copies the settings and shares the controller, but not the playback: the copy begins in the
// entry states with no trigger set.
Animator::Animator(const Animator& other)
    : Behaviour<Animator>(other), updateMode(other.updateMode), speed(other.speed), controller_(other.controller_) {
  restart();
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  restart();
  // An inactive animator is left alone here; onEnable applies the pose when its turn comes.
  if (isActiveAndEnabled()) applyPose();
}

void Animator::restart() {
  // Raised even when there is no controller, so that an update in progress notices and stops.
  ++epoch_;
  restartOnEnable_ = false;
  layers_.clear();
  triggers_.clear();
  reportedMissing_.clear();
  if (!controller_) return;
  layers_.resize(controller_->layers.size());
  // Runs parallel to the controller's trigger names; triggerIndex gives the position in both.
  triggers_.assign(controller_->triggers.size(), 0);
  for (std::size_t i = 0; i < layers_.size(); ++i) enter(i, controller_->layers[i].entryState(), 0);
}

// Starts a state with its event window at `time` itself, included, so an event at time 0 fires on
// entry. `changes` goes up even when the same state is entered again, which lets fireEvents notice
// a replay.
void Animator::enter(std::size_t layer, const AnimatorState* state, double time) {
  Playback& p = layers_[layer];
  p.state = state;
  p.time = time;
  p.eventsFrom = time;
  p.fromIncluded = true;
  ++p.changes;
}

// The start pose goes on as soon as the animator is enabled, before its first update (which is
// only next frame for an object made during this one), so the first drawn frame already shows it.
void Animator::onEnable() {
  // Only a disable sets this flag, so a state chosen with play() before the first enable survives,
  // while hiding and showing the object starts over from the entry states.
  if (restartOnEnable_) restart();
  applyPose();
}

void Animator::onDisable() { restartOnEnable_ = true; }

int Animator::triggerIndex(std::string_view name) const {
  if (!controller_) return -1;
  const auto& names = controller_->triggers;
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// A trigger stays set until a transition takes it, resetTrigger clears it or the animator
// restarts; setting it twice counts once.
void Animator::setTrigger(std::string_view name) {
  const int i = triggerIndex(name);
  if (i < 0) {
    log().write("(Animator) no trigger '" + std::string(name) + "' on " + gameObject().path());
    return;
  }
  triggers_[static_cast<std::size_t>(i)] = 1;
}

void Animator::resetTrigger(std::string_view name) {
  const int i = triggerIndex(name);
  if (i < 0) {
    log().write("(Animator) no trigger '" + std::string(name) + "' on " + gameObject().path());
    return;
  }
  triggers_[static_cast<std::size_t>(i)] = 0;
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
  if (layer < 0 || layer >= layerCount()) {
    log().write("(Animator) no layer " + std::to_string(layer) + " on " + gameObject().path());
    return;
  }
  const auto index = static_cast<std::size_t>(layer);
  const AnimatorState* s = controller_->layers[index].findState(state);
  if (!s) {
    log().write("(Animator) no state '" + std::string(state) + "'" +
                (layer ? " in layer " + std::to_string(layer) : std::string()) + " on " + gameObject().path());
    return;
  }
  // A normalizedTime of 0.5 on a 2 second clip starts at 1 second; negative values start at 0. The
  // pose follows with the next update, not here.
  enter(index, s, std::max(0.0f, normalizedTime) * lengthOf(s));
}

// Not wrapped for loops, so an exit time of 2.5 waits for two and a half passes. A length of 0
// counts as finished, which lets an exit time of up to 1 pass at once.
double Animator::normalized(const Playback& p) const {
  const double length = lengthOf(p.state);
  return length > 0 ? p.time / length : 1.0;
}

AnimatorStateInfo Animator::currentState(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const Playback& p = layers_[static_cast<std::size_t>(layer)];
  if (!p.state) return {};
  double n = normalized(p);
  // Reported within the current pass, so 2.25 becomes 0.25; a state that does not loop can report
  // more than 1.
  if (loops(p.state)) n -= std::floor(n);
  return {p.state->name, static_cast<float>(n), static_cast<float>(lengthOf(p.state))};
}

bool Animator::isInState(std::string_view state, int layer) const {
  if (layer < 0 || layer >= layerCount()) return false;
  const AnimatorState* s = layers_[static_cast<std::size_t>(layer)].state;
  return s && s->name == state;
}

bool Animator::tryTransition(std::size_t layer) {
  const AnimatorLayer& definition = controller_->layers[layer];
  Playback& p = layers_[layer];
  if (!p.state) return false;
  // Transitions from any state are tried first, wherever they stand in the list; within each round
  // the list order decides.
  for (const bool fromAny : {true, false}) {
    for (const AnimatorTransition& t : definition.transitions) {
      if (fromAny ? t.from != AnimatorTransition::anyState : t.from != p.state->name) continue;
      if (t.trigger.empty() && !t.hasExitTime) continue;
      int trigger = -1;
      if (!t.trigger.empty()) {
        trigger = triggerIndex(t.trigger);
        if (trigger < 0 || !triggers_[static_cast<std::size_t>(trigger)]) continue;
      }
      // The trigger is not used up yet, so one set early waits here until the exit time is
      // reached.
      if (t.hasExitTime && normalized(p) < t.exitTime) continue;
      const AnimatorState* to = definition.findState(t.to);
      if (!to) continue;
      // Triggers are shared by the layers, so the first layer to take one uses it up for those
      // after it.
      if (trigger >= 0) triggers_[static_cast<std::size_t>(trigger)] = 0;
      enter(layer, to, 0);
      return true;
    }
  }
  return false;
}

// The epoch is compared first because a restart may leave fewer layers, and then `layer` would no
// longer be a valid index.
bool Animator::runningAsBefore(std::size_t layer, uint64_t epoch, uint64_t changes) const {
  return epoch_ == epoch && layers_[layer].changes == changes && isActiveAndEnabled() &&
         !gameObject().destroyPending();
}

// Calls the receivers for events in the span since the last call, without its start unless the
// state was just entered: an event at 0.5 fires in the update that reaches 0.5 and not in the
// next. Returns false once a receiver has moved this layer, restarted, disabled or destroyed the
// animator.
bool Animator::fireEvents(std::size_t layer) {
  Playback& p = layers_[layer];
  const double from = p.eventsFrom, to = p.time;
  const bool included = p.fromIncluded;
  // Marked as passed before any receiver runs, so one that throws does not get the event again.
  p.eventsFrom = to;
  p.fromIncluded = false;
  if (!p.state || !p.state->clip || p.state->clip->events().empty() || to < from) return true;

  const AnimationClip& clip = *p.state->clip;
  const double length = lengthOf(p.state);
  const auto passed = [&](double t) { return (included ? t >= from : t > from) && t <= to; };
  // Collected before the first call, since a receiver may change this layer's playback.
  std::vector<std::string> due;
  // A looping state's time is not wrapped, so each pass through the clip is loop k of the time.
  const double firstLoop = loops(p.state) ? std::floor(from / length) : 0;
  const double lastLoop = loops(p.state) ? std::floor(to / length) : 0;
  // Going from 0.9 to 2.1 in a looping 1 second clip visits loops 0, 1 and 2, so an event at 0
  // fires twice, at 1 and at 2.
  for (double k = firstLoop; k <= lastLoop; ++k)
    for (const AnimationEvent& e : clip.events())
      if (passed(k * length + std::clamp<double>(e.time, 0, length))) due.push_back(e.functionName);

  const uint64_t epoch = epoch_, changes = p.changes;
  for (const std::string& name : due) {
    bool known = false;
    // The call stands left of the ||, so every receiver gets the event even after one has known
    // it.
    for (AnimationEventReceiver* receiver : gameObject().getComponents<AnimationEventReceiver>())
      known = receiver->onAnimationEvent(name) || known;
    if (!known) log().write("(Animator) no receiver for animation event '" + name + "' on " + gameObject().path());
    // Events still due belong to the state that was left, so they are dropped.
    if (!runningAsBefore(layer, epoch, changes)) return false;
  }
  return true;
}

void Animator::onLateUpdate() {
  if (!controller_) return;
  const auto keep = controller_;  // a receiver may swap the controller while its clips are in use
  const FrameTime& time = engine().time();
  const float frameSeconds = updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
  // A negative speed counts as 0: time can stand still but not run backwards.
  const double dt = static_cast<double>(frameSeconds) * std::max(0.0f, speed);
  const uint64_t epoch = epoch_;
  // Leaves out the layer's own `changes`: a moved layer is no reason to stop the others.
  const auto alive = [&] { return epoch_ == epoch && isActiveAndEnabled() && !gameObject().destroyPending(); };

  for (std::size_t i = 0; i < layers_.size(); ++i) {
    // Before moving on, so that a trigger set earlier this frame is taken this frame.
    tryTransition(i);
    Playback& p = layers_[i];
    if (p.state) p.time += dt * std::max(0.0f, p.state->speed);
    if (!fireEvents(i)) {
      if (!alive()) return;
      continue;  // a receiver moved this layer elsewhere; that state starts next frame
    }
    // After: the state that has just played through leaves now, and the next one's first events fire.
    if (tryTransition(i) && !fireEvents(i) && !alive()) return;
  }
  applyPose();
}

void Animator::applyPose() {
  if (!controller_) return;
  const auto keep = controller_;
  // Layers are written in order, so where two drive the same property the later one wins.
  for (const Playback& p : layers_) {
    if (!p.state || !p.state->clip) continue;
    const double length = lengthOf(p.state);
    // A loop wraps, 2.25 in a 1 second clip sampling 0.25; any other clip holds its last pose.
    const double t = length <= 0 ? 0 : loops(p.state) ? std::fmod(p.time, length) : std::min(p.time, length);
    for (const AnimationTrack& track : p.state->clip->tracks()) applyTrack(track, static_cast<float>(t));
  }
}

void Animator::applyTrack(const AnimationTrack& track, float clipTime) {
  // Also makes sure that stepAt below does not return nullptr.
  if (track.keys().empty()) return;
  GameObject* target = gameObject().find(track.path());
  if (!target) {
    // Once per path: a missing object is a content error, and this runs every frame.
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), track.path()) == reportedMissing_.end()) {
      reportedMissing_.push_back(track.path());
      log().write("(Animator) no object '" + track.path() + "' below " + gameObject().path());
    }
    return;
  }
  switch (track.property()) {
    case AnimatedProperty::AnchoredPosition:
      if (auto* rect = RectTransform::of(*target)) rect->anchoredPosition = track.sample(clipTime).xy();
      break;
    case AnimatedProperty::LocalPosition:
      if (Transform* t = Transform::of(*target)) t->setLocalPosition(track.sample(clipTime));
      break;
    case AnimatedProperty::LocalScale:
      if (Transform* t = Transform::of(*target)) t->setLocalScale(track.sample(clipTime));
      break;
    case AnimatedProperty::Rotation:
      if (Transform* t = Transform::of(*target)) t->setRotation(track.sample(clipTime).x);
      break;
    case AnimatedProperty::Alpha: {
      const float alpha = track.sample(clipTime).x;
      if (auto* group = target->getComponent<CanvasGroup>()) {
        group->alpha = alpha;
      } else if (auto graphics = target->getComponents<Graphic>(); !graphics.empty()) {
        for (Graphic* g : graphics) g->color.a = alpha;
      } else if (auto* sprite = target->getComponent<SpriteRenderer>()) {
        sprite->color.a = alpha;
      }
      break;
    }
    case AnimatedProperty::Active:
      // Written again on each pose, so a setActive from elsewhere lasts only until the next one.
      target->setActive(track.stepAt(clipTime)->value.x != 0);
      break;
    case AnimatedProperty::Sprite: {
      const Sprite& sprite = track.stepAt(clipTime)->sprite;
      if (auto* image = target->getComponent<Image>())
        image->sprite = sprite;
      else if (auto* renderer = target->getComponent<SpriteRenderer>())
        renderer->sprite = sprite;
      break;
    }
  }
}

}  // namespace platform
