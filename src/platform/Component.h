#pragma once
// A component: one piece of behaviour on a scene object. Subclass `Behaviour<YourType>` (which
// supplies the copy used by templates) and override the callbacks you need.
//
// Callback order, as the engine guarantees it:
//  - onCreate once, when the component first sits on an object that is active in the hierarchy
//    (at once for objects made at run time; after the whole scene is built for a scene load, so
//    every component of a new scene is created before any gets onStart);
//  - onEnable each time it becomes enabled on an active object, onDisable when that ends;
//  - onStart once, before its first onFixedUpdate and onUpdate: at the start of the next frame,
//    and for a new scene every onStart runs before any of those;
//  - onFixedUpdate per physics step, then the contacts that began in it (onCollisionEnter2D,
//    onTriggerEnter2D; the Exit forms when they end), onUpdate and onLateUpdate once a frame while enabled on an
//    active object that is not being destroyed;
//  - onDestroy at the end of the frame in which it or its object was destroyed (only if it had
//    been created), after onDisable.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Object.h"
#include "platform/Task.h"

namespace platform {

class Collider2D;
class Engine;
class GameObject;
class Log;
struct Collision2D;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Engine& engine() const;
  Log& log() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Starts `task`, which runs at once until its first wait. On an object that is inactive in the
  // hierarchy nothing starts: one log line, and the handle is empty.
  TaskHandle startTask(Task task);
  // Stops a task of this component; the handle is cleared. Unknown or finished handles are fine.
  void stopTask(TaskHandle& handle);
  void stopAllTasks();
  bool isRunning(TaskHandle handle) const;

  // Removes this component at the end of the frame.
  void destroy();
  bool destroyPending() const { return destroyPending_; }

  // The class name, for log lines.
  std::string typeName() const;

 protected:
  Component() = default;
  // Copies configuration only; the copy starts its own life (not created, no tasks).
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onFixedUpdate() {}
  virtual void onUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void onCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void onTriggerExit2D(Collider2D& /*other*/) {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationFocus(bool /*focused*/) {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class TaskScheduler;
  friend class PhysicsWorld;
  template <class, class>
  friend class Behaviour;
  virtual std::unique_ptr<Component> cloneComponent() const = 0;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool notifiedEnabled_ = false;  // onEnable ran and onDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyPending_ = false;
  bool batched_ = false;  // made inside a creation batch that has not ended yet
  bool freeing_ = false;
  // The per-frame callbacks the class leaves as the defaults that do nothing: the engine never
  // calls those, so that a frame costs nothing for the many components without them.
  enum : uint8_t { idleFixedUpdate = 1, idleUpdate = 2, idleLateUpdate = 4 };
  uint8_t idle_ = 0;
};

template <class Derived, class Base = Component>
class Behaviour : public Base {
 protected:
  Behaviour() { this->idle_ = idleCallbacks(); }
  Behaviour(const Behaviour& other) : Base(other) { this->idle_ = idleCallbacks(); }

 private:
  // A callback still named as Component's own is the default; one overridden anywhere on the way
  // down, or declared out of reach here, counts as doing something.
  static constexpr uint8_t idleCallbacks() {
    using Default = void (Component::*)();
    uint8_t idle = 0;
    if constexpr (requires { requires std::is_same_v<decltype(&Derived::onFixedUpdate), Default>; })
      idle |= Component::idleFixedUpdate;
    if constexpr (requires { requires std::is_same_v<decltype(&Derived::onUpdate), Default>; })
      idle |= Component::idleUpdate;
    if constexpr (requires { requires std::is_same_v<decltype(&Derived::onLateUpdate), Default>; })
      idle |= Component::idleLateUpdate;
    return idle;
  }

  std::unique_ptr<Component> cloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace platform
