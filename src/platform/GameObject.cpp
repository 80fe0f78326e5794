/*
 * Keeps a scene object's place in the tree and its components. Changes are checked here and then
 * handed to the engine, which holds the list of roots and is told of each change to activity,
 * parent or order.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

GameObject::GameObject(Engine& engine, std::string name, bool isTemplate)
    : engine_(&engine), name_(std::move(name)), template_(isTemplate) {
  // A template starts inactive in the hierarchy although its own active flag is true.
  activeInHierarchy_ = !isTemplate;
}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_->hierarchyChanged(*this);
}

void GameObject::setParent(GameObject* parent) {
  if (parent == parent_) return;
  // isAncestorOf() is also true for the object itself, so making it its own parent is refused too.
  // A cycle would make path() and the other upward walks endless.
  if (parent && isAncestorOf(*parent)) {
    engine_->log().write("(setParent) " + path() + " cannot move under its own descendant " + parent->path());
    return;
  }
  if (parent && parent->template_ != template_) {
    engine_->log().write("(setParent) " + path() + " cannot move between a template and the scene");
    return;
  }
  engine_->detach(*this);
  engine_->insertAt(*this, parent, parent ? parent->children_.size() : engine_->roots_.size());
  engine_->hierarchyChanged(*this);
}

GameObject* GameObject::child(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

std::size_t GameObject::siblingIndex() const {
  const auto& siblings = engine_->siblingsOf(const_cast<GameObject&>(*this));
  // A linear search; an object missing from the list would get the sibling count.
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return static_cast<std::size_t>(it - siblings.begin());
}

void GameObject::setSiblingIndex(std::size_t index) {
  auto& siblings = engine_->siblingsOf(*this);
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  siblings.erase(it);
  // The index applies to the list after removal: moving A to 2 in A, B, C, D gives B, C, A, D.
  // Clamping comes after the erase so the largest index means the end.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
  engine_->shapeChanged();
}

// The cast gives the largest size_t, which setSiblingIndex() clamps to the last place.
void GameObject::setAsLastSibling() { setSiblingIndex(static_cast<std::size_t>(-1)); }

GameObject* GameObject::find(std::string_view relativePath) const {
  const GameObject* at = this;
  while (!relativePath.empty()) {
    const auto slash = relativePath.find('/');
    const std::string_view segment = relativePath.substr(0, slash);
    relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
    // Empty segments are skipped, so "/A//B/" finds the same object as "A/B".
    if (segment.empty()) continue;
    const GameObject* next = nullptr;
    // The first child with the name is taken, with no return to a later namesake if the rest of
    // the path fails.
    for (const GameObject* c : at->children_)
      if (c->name_ == segment) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<GameObject*>(at);
}

bool GameObject::isAncestorOf(const GameObject& other) const {
  for (const GameObject* at = &other; at; at = at->parent_)
    if (at == this) return true;
  return false;
}

std::string GameObject::path() const {
  std::string out;
  for (const GameObject* at = this; at; at = at->parent_) out.insert(0, "/" + at->name_);
  return out;
}

void GameObject::destroy() { engine_->destroyLater(*this); }

void GameObject::markSurvivesSceneLoad() {
  if (template_) return;
  // Only roots are marked, so a child is first moved out of its parent.
  if (parent_) setParent(nullptr);
  survives_ = true;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  Component& c = *component;
  components_.push_back(std::move(component));
  // Cached lookups, including "none found", must be forgotten before the engine hears of the
  // component, or code run from there could miss it.
  componentsChanged();
  engine_->componentAdded(c);
}

}  // namespace platform
