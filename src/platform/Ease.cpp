#include "platform/Ease.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {
namespace {

// How far the back curves overshoot; about 10% past the end for out-back.
constexpr float kBack = 1.70158f;
// In-out back runs each half at double speed, so it needs a larger overshoot to look the same.
constexpr float kBackInOut = kBack * 1.525f;

float inBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }

}  // namespace

float evaluate(Ease ease, float t) {
  if (!(t > 0)) return 0;  // NaN counts as the start
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      const float u = 1 - t;
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    }
    case Ease::InBack:
      return inBack(t);
    case Ease::OutBack:
      return 1 - inBack(1 - t);
    case Ease::InOutBack: {
      const float s = kBackInOut;
      if (t < 0.5f) {
        const float u = 2 * t;
        return u * u * ((s + 1) * u - s) / 2;
      }
      const float u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::Flash:
      // Our "flash": the value jumps ahead, arriving at the end at half time and holding there, so
      // a highlight is fully on for the second half of its tween. Linear on the way up.
      return std::min(1.0f, 2 * t);
  }
  return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Ease>, 11> kNames{{
      {"linear", Ease::Linear},
      {"inQuad", Ease::InQuad},
      {"outQuad", Ease::OutQuad},
      {"inOutQuad", Ease::InOutQuad},
      {"inCubic", Ease::InCubic},
      {"outCubic", Ease::OutCubic},
      {"inOutCubic", Ease::InOutCubic},
      {"inBack", Ease::InBack},
      {"outBack", Ease::OutBack},
      {"inOutBack", Ease::InOutBack},
      {"flash", Ease::Flash},
  }};
  for (const auto& [n, e] : kNames)
    if (n == name) return e;
  return std::nullopt;
}

}  // namespace platform
