#pragma once
// Keeps the running tasks and resumes those whose wait is over. Owned by the Engine; components
// reach it through Component::startTask and friends.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Task.h"

namespace platform {

class Component;
class Engine;
struct FrameTime;

struct TaskState {
  uint64_t id = 0;
  Component* owner = nullptr;
  Engine* engine = nullptr;
  Task::Handle root;
  std::coroutine_handle<> leaf;  // the innermost coroutine of the chain, where it waits
  Wait wait;
  uint64_t waitFrame = 0;        // the frame in which the wait began
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

class TaskScheduler {
 public:
  explicit TaskScheduler(Engine& engine) : engine_(engine) {}
  ~TaskScheduler();

  TaskHandle start(Component& owner, Task task);
  void stop(uint64_t id, const Component& owner);
  void stopAll(const Component& owner);
  // Stops every task whose owner matches, in one pass over the tasks.
  void stopWhere(const std::function<bool(const Component&)>& ownerMatches);
  bool isRunning(uint64_t id, const Component& owner) const;
  // Resumes every task whose wait is over; the frame loop calls this once a frame.
  void resumeDue();
  std::size_t count() const { return byId_.size(); }

 private:
  void run(TaskState& state, std::coroutine_handle<> from);
  bool due(TaskState& state);
  void end(TaskState& state);
  void compact();

  Engine& engine_;
  uint64_t nextId_ = 1;
  std::vector<std::unique_ptr<TaskState>> tasks_;
  std::unordered_map<uint64_t, TaskState*> byId_;
  bool needsCompact_ = false;
};

}  // namespace platform
