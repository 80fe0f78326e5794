/*
 * Assembles animation state machines in code and returns them as shared, read-only controllers.
 * Small helpers make the common clips; the screen and badge functions name them as states of one
 * layer and join those by transitions that fire on a trigger or once a clip has played out. The
 * tapping hand has a single looping state instead. Nothing is cached, so two calls give separate
 * controllers and clips.
 */
#include "content/HudAnimations.h"

#include <algorithm>

#include "platform/AnimationClip.h"

namespace pinrise::content {

using namespace platform;

namespace {

constexpr Vec3 kFull{1, 1, 1};
constexpr Vec3 kGone{0, 0, 1};

// A zero-length clip with one key: it holds a scale and has no alpha track.
std::shared_ptr<AnimationClip> still(Vec3 scale) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 0;
  clip->track("", AnimatedProperty::LocalScale).key(0, scale);
  return clip;
}

// Overshoots a little and settles: reads as springing open.
std::shared_ptr<AnimationClip> springIn(float seconds) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = seconds;
  clip->track("", AnimatedProperty::LocalScale)
      .key(0, Vec3{0.6f, 0.6f, 1})
      .key(seconds * 0.6f, Vec3{1.06f, 1.06f, 1})
      .key(seconds, kFull);
  // Alpha is full at 40% of the time, before the overshoot at 60%: for 0.35 seconds that is 0.14
  // against 0.21.
  clip->track("", AnimatedProperty::Alpha).key(0, 0.0f).key(seconds * 0.4f, 1.0f);
  return clip;
}

// Swells to 1.06 before shrinking, and stops at half size; the fade to zero alpha, not the scale,
// is what makes it vanish.
std::shared_ptr<AnimationClip> shrinkAway(float seconds) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = seconds;
  clip->track("", AnimatedProperty::LocalScale)
      .key(0, kFull)
      .key(seconds * 0.3f, Vec3{1.06f, 1.06f, 1})
      .key(seconds, Vec3{0.5f, 0.5f, 1});
  clip->track("", AnimatedProperty::Alpha).key(0, 1.0f).key(seconds, 0.0f);
  return clip;
}

}  // namespace

std::shared_ptr<const AnimatorController> popScreenController() {
  auto c = std::make_shared<AnimatorController>();
  c->triggers = {"pop"};
  AnimatorLayer& base = c->layers.emplace_back();
  base.states = {{"Hidden", still(kGone)}, {"PopIn", springIn(0.35f)}, {"Shown", still(kFull)},
                 {"PopOut", shrinkAway(0.3f)}};
  // PopIn has no transition on "pop", so closing starts only from Shown; nothing leaves PopOut, so
  // this controller opens once.
  base.transitions = {{.from = "Hidden", .to = "PopIn", .trigger = "pop"},
                      {.from = "PopIn", .to = "Shown", .hasExitTime = true},
                      {.from = "Shown", .to = "PopOut", .trigger = "pop"}};
  return c;
}

std::shared_ptr<const AnimatorController> openScreenController() {
  auto c = std::make_shared<AnimatorController>();
  c->triggers = {"pop"};
  AnimatorLayer& base = c->layers.emplace_back();
  base.states = {{"Open", springIn(0.3f)}, {"Shown", still(kFull)}, {"PopOut", shrinkAway(0.25f)}};
  // Unlike in popScreenController, the opening state also answers "pop", so closing need not wait
  // out the 0.3 seconds.
  base.transitions = {{.from = "Open", .to = "Shown", .hasExitTime = true},
                      {.from = "Open", .to = "PopOut", .trigger = "pop"},
                      {.from = "Shown", .to = "PopOut", .trigger = "pop"}};
  return c;
}

std::shared_ptr<const AnimatorController> menuScreenController() {
  auto c = std::make_shared<AnimatorController>();
  c->triggers = {"pop", "open"};
  AnimatorLayer& base = c->layers.emplace_back();
  base.states = {{"Open", springIn(0.3f)}, {"PopOut", shrinkAway(0.25f)}};
  // Open to itself restarts the spring when "open" comes while the screen is already up.
  base.transitions = {{.from = "Open", .to = "PopOut", .trigger = "pop"},
                      {.from = "Open", .to = "Open", .trigger = "open"},
                      {.from = "PopOut", .to = "Open", .trigger = "open"}};
  return c;
}

std::shared_ptr<const AnimatorController> badgeController(const char* appear, const char* disappear) {
  auto pulse = std::make_shared<AnimationClip>();
  pulse->length = 1.2f;
  pulse->loop = true;
  // First and last keys match, so the loop has no jump, and the pulse starts at the size springIn
  // ends on.
  pulse->track("", AnimatedProperty::LocalScale)
      .key(0, kFull)
      .key(0.6f, Vec3{1.05f, 1.05f, 1})
      .key(1.2f, kFull);
  auto c = std::make_shared<AnimatorController>();
  c->triggers = {appear, disappear};
  AnimatorLayer& base = c->layers.emplace_back();
  base.states = {{"Hidden", still(kGone)}, {"Appear", springIn(0.3f)}, {"Shown", pulse},
                 {"Disappear", shrinkAway(0.25f)}, {"Gone", still(kGone)}};
  base.transitions = {{.from = AnimatorTransition::anyState, .to = "Appear", .trigger = appear},
                      {.from = "Appear", .to = "Shown", .hasExitTime = true},
                      {.from = AnimatorTransition::anyState, .to = "Disappear", .trigger = disappear},
                      {.from = "Disappear", .to = "Gone", .hasExitTime = true}};
  return c;
}

std::shared_ptr<const AnimatorController> handTapController(Vec2 press, float delay) {
  // Down quickly, held a moment, up more slowly; the rest of the cycle it waits lifted.
  constexpr float kDown = 0.18f, kHeld = 0.34f, kUp = 0.56f;
  // The latest start is 1.2 - 0.56 = 0.64 seconds, so the lift ends within the cycle and key times
  // never run backwards: a delay of 1 becomes 0.64.
  delay = std::clamp(delay, 0.0f, kHandTapCycle - kUp);
  const Vec3 pressed{0.86f, 0.86f, 1};
  auto tap = std::make_shared<AnimationClip>();
  tap->length = kHandTapCycle;
  tap->loop = true;
  // With a delay of 0.2 the hand is down at 0.38, held until 0.54 and lifted at 0.76. The scale
  // track below uses the same times, so both move together.
  tap->track("", AnimatedProperty::AnchoredPosition)
      .key(0, Vec2{0, 0})
      .key(delay, Vec2{0, 0})
      .key(delay + kDown, press)
      .key(delay + kHeld, press)
      .key(delay + kUp, Vec2{0, 0})
      .key(kHandTapCycle, Vec2{0, 0});
  tap->track("", AnimatedProperty::LocalScale)
      .key(0, kFull)
      .key(delay, kFull)
      .key(delay + kDown, pressed)
      .key(delay + kHeld, pressed)
      .key(delay + kUp, kFull)
      .key(kHandTapCycle, kFull);
  auto c = std::make_shared<AnimatorController>();
  c->layers.emplace_back().states = {{"Tap", tap}};
  return c;
}

}  // namespace pinrise::content
