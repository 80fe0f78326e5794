#pragma once
// Time as the frame loop sees it. Game time follows the time scale; real time does not.

#include <cstdint>

namespace platform {

struct FrameTime {
  float timeScale = 1.0f;
  float deltaTime = 0.0f;          // this frame, scaled
  float unscaledDeltaTime = 0.0f;  // this frame, unscaled
  double time = 0.0;               // game seconds since start (scaled)
  double unscaledTime = 0.0;       // unscaled seconds since start, frame-capped
  double realtimeSinceStartup = 0.0;
  uint64_t frameCount = 0;         // frames begun so far; the first frame is 1
  float fixedDeltaTime = 1.0f / 120.0f;
  // A frame longer than this (a stall, a debugger) counts as this long for game time, so physics
  // does not try to catch up seconds at once. Real time still counts it whole.
  float maximumDeltaTime = 1.0f / 3.0f;
};

}  // namespace platform
