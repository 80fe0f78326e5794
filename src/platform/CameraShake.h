#pragma once
// Camera shakes: each shake rises over its fade-in, then dies away over its fade-out, moving and
// turning the camera along smooth noise. `magnitude` sets how far, `roughness` how fast it
// jitters. Shakes started while others run add up. Runs on game time: a paused match holds still.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class Engine;

class CameraShake final : public Behaviour<CameraShake> {
 public:
  // World units per unit of magnitude, and degrees per unit of magnitude.
  Vec2 positionInfluence{0.15f, 0.15f};
  float rotationInfluence = 1.0f;

  void shakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds);
  int activeShakes() const { return static_cast<int>(shakes_.size()); }
  Vec2 positionOffset() const { return position_; }
  float rotationOffset() const { return rotation_; }

  // The shake on the main camera, added on first use; null without a camera.
  static CameraShake* onMainCamera(Engine& engine);

 protected:
  void onUpdate() override;

 private:
  struct Shake {
    float magnitude, roughness, fadeIn, fadeOut;
    float age = 0;
    float seed;
    float tick = 0;
  };
  std::vector<Shake> shakes_;
  Vec2 position_{};
  float rotation_ = 0;
  float seedCounter_ = 0;
};

}  // namespace platform
