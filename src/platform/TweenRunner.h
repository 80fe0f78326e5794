#pragma once
// Runs the tweens of the object it sits on. `Tween` adds one on first use; nothing else needs it.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Tween.h"

namespace platform {

class TweenRunner final : public Behaviour<TweenRunner> {
 public:
  TweenRunner() = default;
  // Tweens are the original's run, not configuration: a copy starts with none.
  TweenRunner(const TweenRunner& other) : Behaviour<TweenRunner>(other) {}

  void add(uint64_t id, TweenSettings settings);
  // The tween `id` while it runs, or nullptr.
  TweenSettings* find(uint64_t id);
  void cancel(uint64_t id);

 protected:
  // Late, after every script and task of the frame: a tween made anywhere in this frame's update
  // moves this frame, and what it writes is what gets drawn.
  void onLateUpdate() override;
  void onDisable() override;

 private:
  struct Running {
    uint64_t id;
    TweenSettings settings;
    Vec3 from{};
    float waited = 0;
    float elapsed = 0;
    bool started = false;
    bool over = false;
  };
  // Returns false when the tween cannot read or write its property any more.
  bool read(TweenProperty property, Vec3& out) const;
  void write(TweenProperty property, Vec3 value) const;

  std::vector<Running> tweens_;
  uint64_t cleared_ = 0;  // counts drops, so a pass notices a callback that deactivated the object
};

}  // namespace platform
