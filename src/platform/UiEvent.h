#pragma once
// A list of handlers that a control calls (a button's click, a slider's new value). Handlers
// bound to a component go with the component: a copy made from a template calls the copy of the
// bound component, and a destroyed one is skipped. Plain handlers added at run time belong to the
// live control only and are not copied.

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {

template <class... Args>
class UiEvent {
 public:
  UiEvent() = default;
  UiEvent(const UiEvent& other) : bound_(other.bound_) {}
  UiEvent& operator=(const UiEvent& other) {
    bound_ = other.bound_;
    live_.clear();
    return *this;
  }

  // Calls `method(target, args...)` on each invoke, while `target` lives.
  template <class T, class F>
  void bind(T& target, F method) {
    bound_.push_back({Ref<Component>(&static_cast<Component&>(target)),
                      [method](Component& c, Args... args) { std::invoke(method, static_cast<T&>(c), args...); }});
  }
  void addListener(std::function<void(Args...)> handler) { live_.push_back(std::move(handler)); }
  void removeAllListeners() {
    bound_.clear();
    live_.clear();
  }
  std::size_t listenerCount() const { return bound_.size() + live_.size(); }

  void invoke(Args... args) {
    // Handlers may add handlers or load scenes: walk copies.
    auto bound = bound_;
    auto live = live_;
    for (auto& b : bound)
      if (Component* c = b.target.get()) b.call(*c, args...);
    for (auto& h : live) h(args...);
  }

 private:
  struct Bound {
    Ref<Component> target;
    std::function<void(Component&, Args...)> call;
  };
  std::vector<Bound> bound_;
  std::vector<std::function<void(Args...)>> live_;
};

}  // namespace platform
