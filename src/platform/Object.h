#pragma once
// Liveness shared by scene objects and components, and `Ref`, the reference a component keeps
// to another object or component. A Ref reads as null once its target is destroyed, so a field
// set in a scene never dangles; references inside an instantiated template are moved to the
// copies (see Engine::instantiate).

#include <memory>
#include <vector>

namespace platform {

class Object;

struct LifeToken {
  Object* target = nullptr;  // cleared when the object is destroyed
};

class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
  // A copy is a new object: it gets a token of its own.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { token_->target = nullptr; }

  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

 private:
  std::shared_ptr<LifeToken> token_;
};

class RefBase;

// Collects the Refs made while a component is copied for `instantiate`, so that those pointing
// into the copied subtree can be retargeted afterwards. Only the engine opens one.
class RefCollector {
 public:
  static RefCollector* current();
  explicit RefCollector(std::vector<RefBase*>& into);
  ~RefCollector();
  RefCollector(const RefCollector&) = delete;
  RefCollector& operator=(const RefCollector&) = delete;
  void add(RefBase* ref) { refs_.push_back(ref); }
  void remove(RefBase* ref);

 private:
  std::vector<RefBase*>& refs_;
  RefCollector* previous_;
};

class RefBase {
 public:
  virtual Object* targetObject() const = 0;
  virtual void retarget(Object* target) = 0;

 protected:
  RefBase() = default;
  ~RefBase() = default;
  void collect() {
    if (auto* c = RefCollector::current()) c->add(this);
  }
  void uncollect() {
    if (auto* c = RefCollector::current()) c->remove(this);
  }
};

template <class T>
class Ref final : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { assign(target); }
  Ref(T& target) { assign(&target); }
  Ref(const Ref& other)
      : token_(other.token_), ptr_(other.ptr_), object_(other.object_), downcast_(other.downcast_) {
    collect();
  }
  Ref(Ref&& other) noexcept
      : token_(std::move(other.token_)), ptr_(other.ptr_), object_(other.object_), downcast_(other.downcast_) {
    collect();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) {
    assign(other.get());
  }
  Ref& operator=(const Ref& other) = default;
  Ref& operator=(Ref&& other) noexcept = default;
  Ref& operator=(T* target) {
    assign(target);
    return *this;
  }
  ~Ref() { uncollect(); }

  T* get() const { return token_ && token_->target ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  // These two are virtual, so they are made wherever a Ref<T> is, also where T is only declared:
  // they convert through what `assign` kept rather than through T.
  Object* targetObject() const override { return token_ && token_->target ? object_ : nullptr; }
  void retarget(Object* target) override {
    ptr_ = target && downcast_ ? downcast_(target) : nullptr;
    object_ = ptr_ ? target : nullptr;
    token_ = ptr_ ? target->lifeToken() : nullptr;
  }

 private:
  void assign(T* target) {
    ptr_ = target;
    object_ = target;
    token_ = target ? static_cast<const Object*>(target)->lifeToken() : nullptr;
    downcast_ = [](Object* o) { return static_cast<T*>(o); };
  }
  std::shared_ptr<LifeToken> token_;
  T* ptr_ = nullptr;
  Object* object_ = nullptr;
  T* (*downcast_)(Object*) = nullptr;
};

}  // namespace platform
