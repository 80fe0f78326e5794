/*
 * Builds the menu's animator controllers from keyframed clips that share one small helper. The
 * pinball has two states joined by a trigger, while the breathing and the intro have a single
 * state each and no trigger. Tracks find children by name, so "Ball" and "Logo" must match the
 * names in the menu's tree.
 */
#include "content/MenuAnimations.h"

#include <vector>

#include "platform/AnimationClip.h"

namespace pinrise::content {

using namespace platform;

namespace {

std::shared_ptr<AnimationClip> clip(float length, bool loop = false) {
  auto c = std::make_shared<AnimationClip>();
  c->length = length;
  c->loop = loop;
  return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> menuPinBallController(Vec2 rest, const std::vector<Vec2>& path) {
  // At rest the ball lies still: a menu that nothing moves on is not drawn again.
  auto idle = clip(0);
  // The same point as the launch clip's first key, so the ball does not jump when the state
  // changes.
  idle->track("Ball", AnimatedProperty::AnchoredPosition).key(0, rest);
  // The plunger pulls back, lets go, and the ball runs the path at a pinball's pace.
  constexpr float pull = 0.25f, step = 0.07f;
  // The menu's path of 11 points gives 0.25 + 0.77 + 0.15 = 1.17 seconds. The ball reaches its
  // last point at 1.02, just as its scale reaches 1.15.
  const float length = pull + step * float(path.size()) + 0.15f;
  auto launch = clip(length);
  AnimationTrack& ball = launch->track("Ball", AnimatedProperty::AnchoredPosition);
  ball.key(0, rest).key(pull, Vec2{rest.x, rest.y - 24});
  float t = pull;
  for (Vec2 point : path) ball.key(t += step, point);
  launch->track("Ball", AnimatedProperty::LocalScale)
      .key(0, Vec3{1, 1, 1})
      .key(length - 0.15f, Vec3{1.15f, 1.15f, 1})
      .key(length, Vec3{1.15f, 1.15f, 1});
  // Sits at the very end, so the run is over before the match is asked for.
  launch->event(length, "startGame");

  auto c = std::make_shared<AnimatorController>();
  c->triggers = {"StartAnimation"};
  AnimatorLayer& base = c->layers.emplace_back();
  base.states = {{"Idle", idle}, {"Launch", launch}};
  base.transitions = {{.from = "Idle", .to = "Launch", .trigger = "StartAnimation"}};
  return c;
}

std::shared_ptr<const AnimatorController> breatheController(float amount) {
  auto breathe = clip(1.4f, true);
  breathe->track("", AnimatedProperty::LocalScale)
      .key(0, Vec3{1, 1, 1})
      .key(0.7f, Vec3{1 + amount, 1 + amount, 1})
      .key(1.4f, Vec3{1, 1, 1});
  auto c = std::make_shared<AnimatorController>();
  c->layers.emplace_back().states = {{"Breathe", breathe}};
  return c;
}

std::shared_ptr<const AnimatorController> introController(float hold) {
  auto fade = clip(hold + 0.5f);
  fade->track("", AnimatedProperty::Alpha).key(0, 1.0f).key(hold, 1.0f).key(hold + 0.5f, 0.0f);
  fade->track("Logo", AnimatedProperty::LocalScale)
      .key(0, Vec3{0.9f, 0.9f, 1})
      .key(0.35f, Vec3{1.04f, 1.04f, 1})
      .key(0.5f, Vec3{1, 1, 1});
  // Switches off at the moment the alpha reaches 0, never while the picture still shows.
  fade->track("", AnimatedProperty::Active).key(0, true).key(hold + 0.5f, false);
  auto c = std::make_shared<AnimatorController>();
  c->layers.emplace_back().states = {{"Fade", fade}};
  return c;
}

}  // namespace pinrise::content
