/*
 * Adds up the running shakes into one position and rotation offset, which the camera reads when it
 * builds its view. shakeOnce() queues a shake; onUpdate() ages each one, samples noise scaled by
 * its envelope and drops it when it is over.
 */
#include "platform/CameraShake.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {
namespace {

// Smooth value noise in -1..1: a cosine blend between hashed lattice values.
float hash(float n) {
  const float s = std::sin(n * 127.1f + 311.7f) * 43758.5453f;
  return (s - std::floor(s)) * 2.0f - 1.0f;
}
float noise(float x, float seed) {
  // At whole x the result is that lattice value; halfway, as at 2.5, it is the mean of its two
  // neighbours.
  const float i = std::floor(x), f = x - i;
  const float t = (1 - std::cos(f * 3.14159265f)) * 0.5f;
  return lerp(hash(i + seed * 57.0f), hash(i + 1 + seed * 57.0f), t);
}

}  // namespace

void CameraShake::shakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds) {
  Shake s{magnitude, roughness, std::max(0.0f, fadeInSeconds), std::max(0.0f, fadeOutSeconds)};
  // A different seed for each shake keeps overlapping ones from moving in step.
  s.seed = seedCounter_ += 1.37f;
  shakes_.push_back(s);
}

void CameraShake::onUpdate() {
  const float dt = engine().time().deltaTime;
  // Offsets are rebuilt from zero, so they do not drift and vanish with the last shake.
  position_ = {};
  rotation_ = 0;
  for (Shake& s : shakes_) {
    s.age += dt;
    s.tick += dt * s.roughness;
    float envelope;
    // With fade-in 0.1 and fade-out 0.4, age 0.3 gives 1 - 0.2 / 0.4 = 0.5. A zero fade-in skips
    // this division.
    if (s.age < s.fadeIn) envelope = s.age / s.fadeIn;
    else if (s.fadeOut > 0) envelope = std::max(0.0f, 1 - (s.age - s.fadeIn) / s.fadeOut);
    else envelope = 0;
    const float amount = s.magnitude * envelope;
    position_.x += noise(s.tick, s.seed) * amount * positionInfluence.x;
    position_.y += noise(s.tick, s.seed + 11.3f) * amount * positionInfluence.y;
    rotation_ += noise(s.tick, s.seed + 23.9f) * amount * rotationInfluence;
  }
  std::erase_if(shakes_, [](const Shake& s) { return s.age >= s.fadeIn + s.fadeOut; });
}

CameraShake* CameraShake::onMainCamera(Engine& engine) {
  Camera* camera = Camera::main(engine);
  if (!camera) return nullptr;
  if (auto* shake = camera->gameObject().getComponent<CameraShake>()) return shake;
  return &camera->gameObject().addComponent<CameraShake>();
}

}  // namespace platform
