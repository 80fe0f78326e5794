#include "platform/Task.h"

#include "platform/Engine.h"
#include "platform/TaskScheduler.h"

namespace platform {

#if PINRISE_PLAIN_AWAITERS
void Task::Awaiter::await_suspend(Handle parent) noexcept {
  TaskState* state = parent.promise().state;
  child.promise().state = state;
  child.promise().continuation = parent;
  // A task stopped while it ran does not start anything new; the scheduler ends it.
  if (state && state->stopped) return;
  // The child may finish and resume the parent inside this call, and the parent may even be gone
  // when it returns: nothing of this awaiter is touched afterwards.
  Handle run = child;
  run.resume();
}
#else
std::coroutine_handle<> Task::Awaiter::await_suspend(Handle parent) noexcept {
  TaskState* state = parent.promise().state;
  child.promise().state = state;
  child.promise().continuation = parent;
  // A task stopped while it ran does not start anything new; the scheduler ends it.
  if (state && state->stopped) return std::noop_coroutine();
  return child;
}
#endif

bool WaitAwaiter::await_suspend(Task::Handle h) {
  TaskState* state = h.promise().state;
  if (!state) return true;
  state->leaf = h;
  state->wait = std::move(wait);
  const FrameTime& t = state->engine->time();
  state->waitFrame = t.frameCount;
  if (state->wait.kind == Wait::Kind::GameSeconds) state->wait.until = t.time + seconds;
  if (state->wait.kind == Wait::Kind::RealSeconds) state->wait.until = t.realtimeSinceStartup + seconds;
  return true;
}

WaitAwaiter nextFrame() { return WaitAwaiter{Wait{Wait::Kind::Frame, 0, {}}, 0}; }
WaitAwaiter waitSeconds(float seconds) { return WaitAwaiter{Wait{Wait::Kind::GameSeconds, 0, {}}, seconds}; }
WaitAwaiter waitRealSeconds(float seconds) { return WaitAwaiter{Wait{Wait::Kind::RealSeconds, 0, {}}, seconds}; }
WaitAwaiter waitWhile(std::function<bool()> condition) {
  return WaitAwaiter{Wait{Wait::Kind::While, 0, std::move(condition)}, 0};
}
WaitAwaiter waitUntil(std::function<bool()> condition) {
  return waitWhile([c = std::move(condition)] { return !c(); });
}

}  // namespace platform
