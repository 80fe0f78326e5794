/*
 * Follows child indices down from a root; one walk serves the lookup and also tells how far a
 * failed one came.
 */
#include "shared/LayoutPath.h"

#include <string>

#include "platform/GameObject.h"

namespace pinrise::layout {

LayoutWalk walk(platform::GameObject* root, const LayoutPath& path) {
  LayoutWalk w{root, 0};
  if (!root) return w;
  for (int index : path) {
    // A negative index is stopped before the cast, which would turn it into a huge position.
    platform::GameObject* next = index < 0 ? nullptr : w.reached->child(static_cast<std::size_t>(index));
    if (!next) break;
    w.reached = next;
    ++w.steps;
  }
  return w;
}

platform::GameObject* resolve(platform::GameObject* root, const LayoutPath& path) {
  const LayoutWalk w = walk(root, path);
  // A path of depth 3 that stopped after 2 steps gives nullptr, not the part reached; an empty
  // path gives the root.
  return root && w.steps == path.depth() ? w.reached : nullptr;
}

platform::GameObject& placedAt(platform::GameObject& child, int index) {
  platform::GameObject* parent = child.parent();
  const platform::GameObject* there = parent && index >= 0 ? parent->child(static_cast<std::size_t>(index)) : nullptr;
  // A child without a parent fails here too, since `there` stays null.
  if (there != &child) {
    const std::string parentName = parent ? parent->name() : std::string("(no parent)");
    throw std::logic_error(parentName + ": \"" + child.name() + "\" is built as child " +
                           std::to_string(child.siblingIndex()) + ", its layout puts it at " + std::to_string(index));
  }
  return child;
}

}  // namespace pinrise::layout
