#pragma once
// Plays an AnimatorController on an object: each layer is in one state at a time, whose clip it
// applies to the object and its descendants every frame; triggers and exit times move it between
// states, and clip events call the object's AnimationEventReceivers.
//
// Deactivating the object (or disabling the animator) forgets where it was: when it is enabled
// again it starts over from the default states at normalized time 0 with no triggers set, as
// game screens expect when they are opened again. Before its first enabling, play() and
// setTrigger() prepare how it starts.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimatorController.h"
#include "platform/Component.h"

namespace platform {

class GameObject;

enum class AnimatorUpdateMode {
  Normal,        // game time: stands still at time scale 0
  UnscaledTime,  // real time: screens that open and close while the match is paused
};

struct AnimatorStateInfo {
  std::string name;
  // Seconds in the state over the clip's length: rising past 1 for a state that does not loop,
  // wrapped into [0, 1) for one that does; 1 at once for a clip of length 0.
  float normalizedTime = 0;
  float length = 0;  // seconds
};

class Animator final : public Behaviour<Animator> {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  // A copy shares the controller and starts fresh.
  Animator(const Animator& other);

  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // Multiplies every state's speed; below 0 counts as 0.
  float speed = 1;

  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // Starts over from the default states with the new controller.
  void setController(std::shared_ptr<const AnimatorController> controller);

  // Stays set until a transition uses it or it is reset. An unknown name logs and does nothing.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);

  // Goes to `state` at once, at `normalizedTime`; an unknown state or layer logs and does nothing.
  void play(std::string_view state, int layer = 0, float normalizedTime = 0);
  // An empty name for a layer that does not exist.
  AnimatorStateInfo currentState(int layer = 0) const;
  bool isInState(std::string_view state, int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }

 protected:
  void onEnable() override;
  void onDisable() override;
  // Late, after every onUpdate, click handler and task of the frame: triggers and play() calls made
  // anywhere in this frame take effect this frame, and the clip's pose is what gets drawn even if
  // a script wrote the same property during update.
  void onLateUpdate() override;

 private:
  struct Playback {
    const AnimatorState* state = nullptr;
    double time = 0;  // seconds in the state, not wrapped
    // Events from here on are still to come; one exactly here only when `fromIncluded`.
    double eventsFrom = 0;
    bool fromIncluded = true;
    uint64_t changes = 0;  // counts state changes, so event dispatch notices one made by a receiver
  };

  void restart();
  void enter(std::size_t layer, const AnimatorState* state, double time);
  bool tryTransition(std::size_t layer);
  // Fires the events passed since the last call; false when a receiver changed the state or the
  // animator's life and the rest of this update must not go on.
  bool fireEvents(std::size_t layer);
  void applyPose();
  void applyTrack(const AnimationTrack& track, float clipTime);
  double normalized(const Playback& p) const;
  int triggerIndex(std::string_view name) const;
  bool runningAsBefore(std::size_t layer, uint64_t epoch, uint64_t changes) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Playback> layers_;
  std::vector<char> triggers_;  // by index into the controller's triggers
  std::vector<std::string> reportedMissing_;
  uint64_t epoch_ = 0;  // counts restarts
  bool restartOnEnable_ = false;
};

}  // namespace platform
