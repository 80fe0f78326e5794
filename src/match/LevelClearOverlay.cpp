#include "match/LevelClearOverlay.h"

#include <algorithm>
#include <string>

#include "platform/Ease.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace pinrise {

namespace {

using platform::Ease;
using platform::Vec2;
using platform::Vec3;

// Where `t` lies between `from` and `to`, 0 before and 1 after.
float phase(float t, float from, float to) { return std::clamp((t - from) / (to - from), 0.0f, 1.0f); }

void place(platform::Graphic* g, Vec2 at, float scale, float alpha) {
  if (!g) return;
  if (platform::RectTransform* r = g->rectTransform()) {
    r->anchoredPosition = at;
    r->setLocalScale({scale, scale, 1});
  }
  g->setAlpha(alpha);
}

// The points rise this far from the exit before they fly; from an exit at the top edge they
// drop instead, or the label would leave the screen.
float riseFrom(Vec2 exit) { return exit.y > platform::Screen::referenceHeight - 260 ? -120.0f : 80.0f; }

}  // namespace

void LevelClearOverlay::play(Vec2 exit, Vec2 score, int32_t pointsAdded) {
  from_ = exit;
  to_ = score;
  elapsed_ = 0;
  playing_ = true;
  if (platform::Text* label = points.get()) label->setText("+" + std::to_string(pointsAdded));
  gameObject().markSurvivesSceneLoad();
  // The frame of the finish draws the new table already: the first pose must be in place for it.
  pose();
}

void LevelClearOverlay::onUpdate() {
  if (!playing_) return;
  // Real time: the new table may start paused, and the fade must not wait for it.
  elapsed_ += engine().time().unscaledDeltaTime;
  if (elapsed_ >= kDuration) {
    playing_ = false;
    if (platform::RectTransform* r = scoreLabel_.get()) swell(*r, 1);
    gameObject().destroy();
    return;
  }
  pose();
}

void LevelClearOverlay::pose() {
  const float t = elapsed_;
  // Opaque for the first frames, so that the new table comes out of the dark rather than being
  // there at once.
  if (platform::Image* v = veil.get()) v->setAlpha(1 - platform::evaluate(Ease::OutQuad, phase(t, 0.05f, 0.6f)));

  const float burst = phase(t, 0, 0.5f);
  place(flash.get(), from_, kBurstFirstScale + kBurstGrowth * platform::evaluate(Ease::OutCubic, burst),
        1 - platform::evaluate(Ease::InQuad, phase(t, 0.08f, 0.5f)));

  const float rise = riseFrom(from_);
  const Vec2 top{from_.x, from_.y + rise};
  Vec2 at = top;
  float scale = 1, alpha = 1;
  if (t < 0.22f) {
    const float u = phase(t, 0, 0.22f);
    at = {from_.x, from_.y + rise * platform::evaluate(Ease::OutQuad, u)};
    scale = 0.5f + 0.65f * platform::evaluate(Ease::OutBack, u);
    alpha = std::min(1.0f, u * 3);
  } else if (t < 0.3f) {
    scale = 1.15f - 0.15f * phase(t, 0.22f, 0.3f);
  } else if (t < kLanding) {
    const float u = phase(t, 0.3f, kLanding);
    at = platform::lerp(top, to_, platform::evaluate(Ease::InOutCubic, u));
    scale = 1 - 0.55f * u;
    // Thins out over its last stretch, so that it sinks into the digits rather than lying on them.
    alpha = 1 - 0.65f * phase(u, 0.6f, 1);
  } else {
    // Gone into the score, which swells to take it in.
    const float u = phase(t, kLanding, kLanding + 0.06f);
    at = to_;
    scale = 0.45f - 0.2f * u;
    alpha = 0.35f * (1 - u);
  }
  place(points.get(), at, scale, alpha);
  swellScore(t);
}

void LevelClearOverlay::swellScore(float t) {
  if (t < kLanding) return;
  // The label of the table now shown: the one the points were aimed at went with the old scene.
  if (!scoreLabel_) {
    platform::GameObject* label = engine().findWithTag("Score");
    scoreLabel_ = label ? label->getComponent<platform::RectTransform>() : nullptr;
    if (!scoreLabel_) return;
    scoreRest_ = scoreLabel_->anchoredPosition;
  }
  platform::RectTransform* r = scoreLabel_.get();
  if (!r) return;
  const float u = phase(t, kLanding, kDuration);
  const float s = 1 + 0.22f * (u < 0.35f ? platform::evaluate(Ease::OutQuad, u / 0.35f)
                                         : 1 - platform::evaluate(Ease::InOutQuad, (u - 0.35f) / 0.65f));
  swell(*r, s);
}

void LevelClearOverlay::swell(platform::RectTransform& label, float s) const {
  // About the digits, which start at the label's left edge, and not about the box's middle:
  // that would push them off the screen's edge.
  const Vec2 digits = scoreDigitsCentre(label.rect());
  label.setLocalScale({s, s, 1});
  label.anchoredPosition = {scoreRest_.x + (1 - s) * digits.x, scoreRest_.y + (1 - s) * digits.y};
}

}  // namespace pinrise
