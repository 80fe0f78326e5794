#pragma once
// Timed tasks: coroutines that a component starts and the frame loop resumes.
//
//   Task Fade() {
//     co_await waitSeconds(0.5f);            // game time: stands still at time scale 0
//     co_await waitRealSeconds(1.0f);        // real time
//     co_await nextFrame();
//     co_await waitWhile([this] { return busy; });
//     co_await Other();                      // runs another task inline and waits for its end
//   }
//   handle = startTask(Fade());
//
// A task runs at once until its first wait. Waiting tasks resume after the every-frame step and
// before the late step, never in the frame in which they began waiting. A stopped task never
// resumes; stopping the running task itself takes effect at its next wait.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

// Handing control from one task to the next as a tail call needs WebAssembly's tail calls, which
// not every phone's browser has: the browser build resumes the next task by a plain call.
#ifndef PINRISE_PLAIN_AWAITERS
#ifdef __EMSCRIPTEN__
#define PINRISE_PLAIN_AWAITERS 1
#else
#define PINRISE_PLAIN_AWAITERS 0
#endif
#endif

namespace platform {

struct TaskState;

class Task {
 public:
  struct promise_type {
    TaskState* state = nullptr;              // the root's bookkeeping, shared down the chain
    std::coroutine_handle<> continuation;    // the task that awaits this one, if any
    std::exception_ptr error;

    Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
#if PINRISE_PLAIN_AWAITERS
      // Resumes the awaiting task as an ordinary call: the stack grows by one task per level of
      // nesting, which stays small.
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto next = h.promise().continuation) next.resume();
      }
#else
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
#endif
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { reset(); }

  // Awaiting a task runs it inside the awaiting one; its exception, if any, passes on.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
#if PINRISE_PLAIN_AWAITERS
    void await_suspend(Handle parent) noexcept;
#else
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
#endif
    void await_resume() const {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }

  Handle release() { return std::exchange(handle_, nullptr); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  explicit Task(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle handle_;
};

// What a suspended task waits for.
struct Wait {
  enum class Kind : uint8_t { Frame, GameSeconds, RealSeconds, While };
  Kind kind = Kind::Frame;
  double until = 0;                  // game or real time at which the wait is over
  std::function<bool()> condition;  // While: go on waiting as long as it holds
};

struct WaitAwaiter {
  Wait wait;
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

// Resumes in the next frame.
WaitAwaiter nextFrame();
// Resumes once this many seconds of game time have passed (not before the next frame).
WaitAwaiter waitSeconds(float seconds);
// Resumes once this many seconds of real time have passed, whatever the time scale.
WaitAwaiter waitRealSeconds(float seconds);
// Resumes in the first frame in which `condition` no longer holds (checked once a frame).
WaitAwaiter waitWhile(std::function<bool()> condition);
// Resumes in the first frame in which `condition` holds.
WaitAwaiter waitUntil(std::function<bool()> condition);

// Names a started task; empty when the task could not start or has never been started.
struct TaskHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(TaskHandle, TaskHandle) = default;
};

}  // namespace platform
