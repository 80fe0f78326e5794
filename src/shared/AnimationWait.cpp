#include "shared/AnimationWait.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace pinrise {

namespace {

constexpr int kAnimationWaitFrames = 600;

bool stillAnimating(const platform::Ref<platform::GameObject>& animated, float limit) {
  const platform::Animator* animation = animated ? animated->getComponent<platform::Animator>() : nullptr;
  return animation && animation->currentState(0).normalizedTime <= limit;
}

}  // namespace

platform::Task waitForAnimation(platform::Ref<platform::GameObject> animated, float limit, int passes,
                                std::string owner) {
  // The tests capture only what destroys trivially: g++ 12 may destroy a temporary of a co_await
  // expression twice, and a Ref copied into the lambda would be released twice. The frame keeps
  // the Ref alive for the pointer.
  const platform::Ref<platform::GameObject>* watched = &animated;
  for (int pass = 0; pass < passes; ++pass) {
    int frames = 0;
    int* waited = &frames;
    co_await platform::waitWhile([watched, limit, waited] {
      return stillAnimating(*watched, limit) && ++*waited <= kAnimationWaitFrames;
    });
    if (frames > kAnimationWaitFrames) {
      if (const platform::GameObject* o = watched->get())
        o->engine().log().write("(" + owner + ") ANIMATION OF " + o->name() + " NEVER ENDED, GOING ON");
      co_return;
    }
  }
}

}  // namespace pinrise
