#pragma once
// A scene object: name, tag, active flag, parent, ordered children and components.
// Child order is sibling order (and drawing order for UI, later children on top).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {

class Engine;

class GameObject final : public Object {
 public:
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return *engine_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and every ancestor active (templates never are).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  GameObject* parent() const { return parent_; }
  // Moves this object under `parent` as its last child, or to the scene's roots for nullptr.
  // Refused (with a log line) when `parent` lies inside this object's own subtree.
  void setParent(GameObject* parent);
  std::size_t childCount() const { return children_.size(); }
  // Child `index`, or nullptr when there is none.
  GameObject* child(std::size_t index) const;
  const std::vector<GameObject*>& children() const { return children_; }
  std::size_t siblingIndex() const;
  // Moves this object to `index` among its siblings (clamped to the last place).
  void setSiblingIndex(std::size_t index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  // The descendant at a relative path of names, "A/B/C"; inactive objects count. "" is this object.
  GameObject* find(std::string_view relativePath) const;
  // Whether `other` is this object or lies below it.
  bool isAncestorOf(const GameObject& other) const;
  // Names from the scene root down, "/HUDCanvas/Settings", for log lines and scripts.
  std::string path() const;

  template <class T, class... Args>
    requires std::is_base_of_v<Component, T>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    attach(std::move(owned));
    return component;
  }
  // The first component of type T that is not being destroyed. Placing, layout and drawing ask
  // for the same few types every frame while components change rarely, so the answer (nothing
  // included) is kept until this object's components change.
  template <class T>
  T* getComponent() const {
    const void* type = &lookupKey<T>;
    for (const Lookup& l : lookups_)
      if (l.type == type) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) {
        found = t;
        break;
      }
    lookups_.push_back({type, const_cast<void*>(static_cast<const void*>(found))});
    return found;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
  }
  // Searches this object and its descendants in order; inactive ones only if asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto* c : children_)
      if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Destroys this object and its subtree at the end of the frame. From now on they get no
  // callbacks but onDisable and onDestroy; until the end of the frame they still exist.
  void destroy();
  bool destroyPending() const { return destroyPending_; }

  // Keeps this object (moved to the scene's roots if it was a child) through scene loads.
  void markSurvivesSceneLoad();
  bool survivesSceneLoad() const { return survives_; }

  bool isTemplate() const { return template_; }

 private:
  friend class Engine;
  friend class Transform;
  GameObject(Engine& engine, std::string name, bool isTemplate);
  void attach(std::unique_ptr<Component> component);
  // After a component is added, removed or marked for destruction.
  void componentsChanged() const {
    lookups_.clear();
    transformKnown_ = false;
  }
  template <class T>
  static constexpr char lookupKey = 0;  // one address per type
  struct Lookup {
    const void* type;
    void* found;
  };
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (auto* c : children_) c->collectInChildren<T>(out, includeInactive);
  }

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool survives_ = false;
  bool template_ = false;
  bool freeing_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // The object's Transform, looked up once: placing and drawing ask for it all the time, and
  // components are added and removed rarely (either forgets it).
  mutable Component* transform_ = nullptr;
  mutable bool transformKnown_ = false;
  mutable std::vector<Lookup> lookups_;
};

}  // namespace platform
