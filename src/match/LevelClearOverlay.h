#pragma once
// What the player sees of a cleared level: a burst of light on the exit, the points rising from
// it and flying to the score, and the next table fading in from the dark. The next scene loads in
// the very frame of the finish, so this overlay is made from a template of the old scene, survives
// the switch, plays over the new table on real time and then removes itself.

#include <algorithm>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Transform.h"

namespace pinrise {

// The middle of a score label's digits in its own rectangle: they start at the label's left edge,
// so the middle of the box would be empty space to their right.
inline platform::Vec2 scoreDigitsCentre(const platform::Rect& box) {
  return {box.x + std::min(box.w, 200.0f) / 2, box.y + box.h / 2};
}

class LevelClearOverlay : public platform::Behaviour<LevelClearOverlay> {
 public:
  // Configuration: the full-screen veil, the burst picture and the points label.
  platform::Ref<platform::Image> veil;
  platform::Ref<platform::Image> flash;
  platform::Ref<platform::Text> points;

  // Real seconds from the finish until the overlay is gone.
  static constexpr float kDuration = 0.9f;
  // When the points reach the score.
  static constexpr float kLanding = 0.72f;
  // The burst grows from this scale of its picture's box by this much.
  static constexpr float kBurstFirstScale = 0.6f;
  static constexpr float kBurstGrowth = 1.0f;

  // Starts the sequence at `exit` (canvas units) with the points flying to `score`; from now on
  // the overlay outlives scene loads.
  void play(platform::Vec2 exit, platform::Vec2 score, int32_t pointsAdded);
  float elapsed() const { return elapsed_; }

 protected:
  void onUpdate() override;

 private:
  void pose();
  void swellScore(float t);
  void swell(platform::RectTransform& label, float scale) const;

  platform::Vec2 from_{}, to_{};
  float elapsed_ = 0;
  bool playing_ = false;
  platform::Ref<platform::RectTransform> scoreLabel_;
  platform::Vec2 scoreRest_{};
};

}  // namespace pinrise
