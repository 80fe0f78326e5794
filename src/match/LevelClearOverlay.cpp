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
    gameObject().destroy();
    return;
  }
  pose();
}

void LevelClearOverlay::pose() {
  const float t = elapsed_;
  // Opaque for the first frames: the new scene's first picture is drawn before any of its
  // components had their first frame, with every screen of its overlay still open.
  if (platform::Image* v = veil.get()) v->setAlpha(1 - platform::evaluate(Ease::OutQuad, phase(t, 0.05f, 0.6f)));

  const float burst = phase(t, 0, 0.5f);
  place(flash.get(), from_, 0.7f + 1.5f * platform::evaluate(Ease::OutCubic, burst),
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
  } else if (t < 0.78f) {
    const float u = phase(t, 0.3f, 0.78f);
    at = platform::lerp(top, to_, platform::evaluate(Ease::InOutCubic, u));
    scale = 1 - 0.45f * u;
  } else {
    // Lands in the score with a small swell and is gone.
    const float u = phase(t, 0.78f, kDuration);
    at = to_;
    scale = 0.55f + 0.25f * u;
    alpha = 1 - u;
  }
  place(points.get(), at, scale, alpha);
}

}  // namespace pinrise
