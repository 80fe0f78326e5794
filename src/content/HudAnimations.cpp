#include "content/HudAnimations.h"

#include "platform/AnimationClip.h"

namespace pinrise::content {

using namespace platform;

namespace {

constexpr Vec3 kFull{1, 1, 1};
constexpr Vec3 kGone{0, 0, 1};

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
  clip->track("", AnimatedProperty::Alpha).key(0, 0.0f).key(seconds * 0.4f, 1.0f);
  return clip;
}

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
  base.transitions = {{.from = "Open", .to = "Shown", .hasExitTime = true},
                      {.from = "Open", .to = "PopOut", .trigger = "pop"},
                      {.from = "Shown", .to = "PopOut", .trigger = "pop"}};
  return c;
}

std::shared_ptr<const AnimatorController> badgeController(const char* appear, const char* disappear) {
  auto pulse = std::make_shared<AnimationClip>();
  pulse->length = 1.2f;
  pulse->loop = true;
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

}  // namespace pinrise::content
