/*
 * Keeps the coroutines that components start and resumes them as their waits end. start takes over
 * the root frame and runs it to its first wait, where the awaiter stores the suspended frame and
 * its wait in the shared TaskState. resumeDue later tests that wait and continues the stored frame
 * through run. Finished or stopped tasks go through end, which destroys the frames but leaves the
 * entry in tasks_ until compact removes it.
 */
#include "platform/TaskScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace platform {
namespace {

std::string describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

TaskScheduler::~TaskScheduler() {
  // Entries that have already ended have a null root.
  for (auto& t : tasks_)
    if (t->root) t->root.destroy();
}

TaskHandle TaskScheduler::start(Component& owner, Task task) {
  Task::Handle root = task.release();
  if (!root) return {};
  auto state = std::make_unique<TaskState>();
  state->id = nextId_++;
  state->owner = &owner;
  state->engine = &engine_;
  state->root = root;
  // Must be set before the first run: awaiters find the task through the promise, and child tasks
  // inherit the pointer from their parent.
  root.promise().state = state.get();
  TaskState& s = *state;
  tasks_.push_back(std::move(state));
  byId_[s.id] = &s;
  run(s, root);
  // A task that ended without waiting gives an empty handle.
  return s.finished ? TaskHandle{} : TaskHandle{s.id};
}

void TaskScheduler::run(TaskState& state, std::coroutine_handle<> from) {
  state.running = true;
  state.leaf = nullptr;
  from.resume();
  state.running = false;
  // The resumed frame may be an inner task that passes control back to its parents, so only the
  // root tells whether the whole task is over.
  if (state.root.done()) {
    if (auto error = state.root.promise().error) {
      const Component& c = *state.owner;
      engine_.log().write("(Task) " + c.typeName() + " on " + c.gameObject().path() +
                          ": task ended by an exception: " + describe(error));
    }
    end(state);
  } else if (state.stopped) {
    end(state);
  }
}

void TaskScheduler::end(TaskState& state) {
  // Destroying the frame can run destructors that call stop; the flags and the erased id are set
  // first so that such a call finds nothing left to end.
  if (state.finished) return;
  state.finished = true;
  state.stopped = true;
  byId_.erase(state.id);
  // Destroying the root frame also destroys every inner task it was awaiting.
  Task::Handle root = std::exchange(state.root, nullptr);
  if (root) root.destroy();
  // The entry stays until the frame's resume step is over: callers up the stack may hold it.
  needsCompact_ = true;
}

void TaskScheduler::stop(uint64_t id, const Component& owner) {
  auto it = byId_.find(id);
  if (it == byId_.end() || it->second->owner != &owner) return;
  TaskState& state = *it->second;
  state.stopped = true;
  if (!state.running) end(state);  // a running task ends when it next waits
}

void TaskScheduler::stopAll(const Component& owner) {
  // Collect first: ending a task can run destructors that stop others.
  std::vector<uint64_t> ids;
  for (auto& t : tasks_)
    if (t->owner == &owner && !t->finished) ids.push_back(t->id);
  for (uint64_t id : ids) stop(id, owner);
}

void TaskScheduler::stopWhere(const std::function<bool(const Component&)>& ownerMatches) {
  std::vector<std::pair<uint64_t, const Component*>> ids;
  for (auto& t : tasks_)
    if (!t->finished && ownerMatches(*t->owner)) ids.emplace_back(t->id, t->owner);
  for (auto [id, owner] : ids) stop(id, *owner);
}

bool TaskScheduler::isRunning(uint64_t id, const Component& owner) const {
  auto it = byId_.find(id);
  // A task stopped while it runs counts as not running at once, though it continues to its next
  // wait.
  return it != byId_.end() && it->second->owner == &owner && !it->second->stopped;
}

bool TaskScheduler::due(TaskState& state) {
  const FrameTime& t = engine_.time();
  // A wait begun in frame 10 is first tested in frame 11, so even a wait of 0 seconds lasts until
  // the next frame.
  if (t.frameCount <= state.waitFrame) return false;
  switch (state.wait.kind) {
    case Wait::Kind::Frame: return true;
    case Wait::Kind::GameSeconds: return t.time >= state.wait.until;
    case Wait::Kind::RealSeconds: return t.realtimeSinceStartup >= state.wait.until;
    case Wait::Kind::While: return !state.wait.condition || !state.wait.condition();
  }
  return true;
}

void TaskScheduler::resumeDue() {
  // Tasks started while resuming have just run up to their first wait; they wait for next frame.
  const std::size_t n = tasks_.size();
  // Goes by index because a resumed task may start others, and growing tasks_ would invalidate
  // iterators. The TaskState itself stays put behind its unique_ptr.
  for (std::size_t i = 0; i < n; ++i) {
    TaskState& state = *tasks_[i];
    if (state.finished || state.stopped || !state.leaf) continue;
    const Component& owner = *state.owner;
    if (owner.destroyPending_ || owner.gameObject().destroyPending()) continue;
    bool ready = false;
    try {
      ready = due(state);
    } catch (...) {
      engine_.log().write("(Task) " + owner.typeName() + " on " + owner.gameObject().path() +
                          ": wait condition threw: " + describe(std::current_exception()));
      end(state);
      continue;
    }
    // Continues the innermost waiting frame, not the root.
    if (ready) run(state, state.leaf);
  }
  // Only after the loop, since erasing entries earlier would shift the indexes.
  compact();
}

void TaskScheduler::compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  std::erase_if(tasks_, [](const std::unique_ptr<TaskState>& t) { return t->finished; });
}

}  // namespace platform
