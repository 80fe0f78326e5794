#pragma once
// A clip: keyframed properties of an object and its descendants over a length of time, plus
// events that call the object's receivers when playback passes them. Clips are shared, immutable
// data once built (states hold them by shared_ptr<const>).
//
//   auto open = std::make_shared<AnimationClip>();
//   open->length = 0.5f;
//   open->track("Panel", AnimatedProperty::AnchoredPosition).key(0, Vec2{0, -400}).key(0.5f, Vec2{0, 0});
//   open->track("", AnimatedProperty::Alpha).key(0, 0.0f).key(0.25f, 1.0f);
//   open->event(0.5f, "onOpened");

#include <deque>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Sprite.h"

namespace platform {

enum class AnimatedProperty {
  AnchoredPosition,  // Vec2, on a RectTransform
  LocalPosition,     // Vec3, on any Transform
  LocalScale,        // Vec3
  Rotation,          // degrees about z
  Alpha,             // a CanvasGroup's if there is one, else the Graphics', else a SpriteRenderer's
  Active,            // bool, stepped
  Sprite,            // stepped; an Image's or a SpriteRenderer's
};

// Numbers live in `value` (a float in x, a Vec2 in x and y, a bool as 1 or 0); sprites in `sprite`.
struct Keyframe {
  float time = 0;
  Vec3 value{};
  Sprite sprite;
};

class AnimationTrack {
 public:
  // `path` is relative to the animator's object: "" is the object itself, "Panel/Icon" a descendant.
  AnimationTrack(std::string path, AnimatedProperty property) : path_(std::move(path)), property_(property) {}

  const std::string& path() const { return path_; }
  AnimatedProperty property() const { return property_; }
  // In time order; a key at the time of an existing one replaces it.
  const std::vector<Keyframe>& keys() const { return keys_; }

  AnimationTrack& key(float time, float value) { return insert({time, {value, 0, 0}, {}}); }
  AnimationTrack& key(float time, Vec2 value) { return insert({time, {value.x, value.y, 0}, {}}); }
  AnimationTrack& key(float time, Vec3 value) { return insert({time, value, {}}); }
  AnimationTrack& key(float time, bool value) { return insert({time, {value ? 1.0f : 0.0f, 0, 0}, {}}); }
  AnimationTrack& key(float time, Sprite sprite) { return insert({time, {}, std::move(sprite)}); }

  // Linear between the keys around `time`; the first key's value before it, the last's after.
  Vec3 sample(float time) const;
  // The last key at or before `time` (the first key before it), for stepped properties; nullptr
  // for a track without keys.
  const Keyframe* stepAt(float time) const;
  bool stepped() const { return property_ == AnimatedProperty::Active || property_ == AnimatedProperty::Sprite; }

 private:
  AnimationTrack& insert(Keyframe key);

  std::string path_;
  AnimatedProperty property_;
  std::vector<Keyframe> keys_;
};

struct AnimationEvent {
  float time = 0;
  std::string functionName;
};

class AnimationClip {
 public:
  float length = 0;  // seconds
  bool loop = false;

  // Adds a track; the reference stays good as more tracks are added.
  AnimationTrack& track(std::string path, AnimatedProperty property);
  // Events outside 0..length count as at the nearer end.
  AnimationClip& event(float time, std::string functionName);

  const std::deque<AnimationTrack>& tracks() const { return tracks_; }
  // In time order; events at the same time keep the order they were added in.
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  std::deque<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

}  // namespace platform
