/*
 * Links a component to the engine through its owning object: enabling, tasks and deferred
 * destruction are passed on to the engine or its task scheduler. The owner pointer is null until
 * the component is attached, so setEnabled() then only records the flag, and stopping tasks or
 * destroying does nothing.
 */
#include "platform/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TaskScheduler.h"

namespace platform {

Component::~Component() = default;

Engine& Component::engine() const { return owner_->engine(); }
Log& Component::log() const { return owner_->engine().log(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the refresh, so isActiveAndEnabled() already gives the new answer while the
  // engine reacts.
  enabled_ = enabled;
  if (owner_) engine().refresh(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyPending_;
}

TaskHandle Component::startTask(Task task) {
  // enabled_ is not tested: a disabled component on an active object can still start tasks.
  if (!owner_ || !owner_->activeInHierarchy() || destroyPending_ || owner_->destroyPending()) {
    log().write("(startTask) " + typeName() + " on " + (owner_ ? owner_->path() : std::string("?")) +
                " is not active: the task does not start");
    return {};
  }
  return engine().tasks().start(*this, std::move(task));
}

void Component::stopTask(TaskHandle& handle) {
  if (handle && owner_) engine().tasks().stop(handle.id, *this);
  handle = {};
}

void Component::stopAllTasks() {
  if (owner_) engine().tasks().stopAll(*this);
}

bool Component::isRunning(TaskHandle handle) const {
  return handle && owner_ && owner_->engine().tasks().isRunning(handle.id, *this);
}

void Component::destroy() {
  if (owner_) engine().destroyLater(*this);
}

std::string Component::typeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  // If demangling fails the mangled name is used; otherwise "platform::BoxCollider2D" is cut to
  // "BoxCollider2D".
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Log lines read better without namespaces.
  if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace platform
