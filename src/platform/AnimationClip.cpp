/*
 * Keeps keys and events sorted by time as they are added, in whatever order the calls come;
 * sampling relies on that order for its binary searches.
 */
#include "platform/AnimationClip.h"

#include <algorithm>

namespace platform {

AnimationTrack& AnimationTrack::insert(Keyframe key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time)
    *it = std::move(key);
  else
    keys_.insert(it, std::move(key));
  return *this;
}

Vec3 AnimationTrack::sample(float time) const {
  if (keys_.empty()) return {};
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  // The early returns leave `time` strictly between the first and last keys, so `next` is a real
  // key with another before it.
  auto prev = next - 1;
  const float span = next->time - prev->time;
  // With keys at 0 and 0.5, time 0.125 gives a weight of 0.25.
  return lerp(prev->value, next->value, span > 0 ? (time - prev->time) / span : 1.0f);
}

const Keyframe* AnimationTrack::stepAt(float time) const {
  if (keys_.empty()) return nullptr;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  return next == keys_.begin() ? &keys_.front() : &*(next - 1);
}

AnimationTrack& AnimationClip::track(std::string path, AnimatedProperty property) {
  return tracks_.emplace_back(std::move(path), property);
}

AnimationClip& AnimationClip::event(float time, std::string functionName) {
  // upper_bound places a new event after those with the same time, which keeps the order of
  // adding.
  auto it = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(it, AnimationEvent{time, std::move(functionName)});
  return *this;
}

}  // namespace platform
