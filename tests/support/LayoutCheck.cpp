/*
 * Reports where a tree of objects departs from a layout contract, as a list of messages that is
 * empty when no difference was found. layoutFaults walks the contract's paths under one root,
 * while standInFaults resolves them under two roots and compares the names it finds. Both build on
 * the same message head and name an object by its full path.
 */
#include "support/LayoutCheck.h"

#include "platform/GameObject.h"

namespace testing_support {

namespace {

std::string prefix(const pinrise::layout::ScreenLayout& layout, std::string_view path) {
  return std::string(layout.screen) + ": " + std::string(path) + ": ";
}

}  // namespace

std::string objectPath(const platform::GameObject& object) {
  const std::string own = "/" + object.name();
  return object.parent() ? objectPath(*object.parent()) + own : own;
}

std::vector<std::string> layoutFaults(platform::GameObject* root, const pinrise::layout::ScreenLayout& layout) {
  if (!root) return {std::string(layout.screen) + ": no root to resolve the layout from"};
  std::vector<std::string> faults;
  for (const pinrise::layout::NamedPath& named : layout.paths) {
    const pinrise::layout::LayoutWalk w = pinrise::layout::walk(root, named.path);
    // A complete walk takes as many steps as the path is deep. A shorter one stopped at w.reached,
    // and w.steps is then also the index of the child number that was not there.
    if (w.steps == named.path.depth()) continue;
    faults.push_back(prefix(layout, named.name) + "no child " + std::to_string(named.path[w.steps]) + " under " +
                     objectPath(*w.reached));
  }
  return faults;
}

std::vector<std::string> standInFaults(platform::GameObject& real, platform::GameObject& standIn,
                                       const pinrise::layout::ScreenLayout& layout) {
  std::vector<std::string> faults;
  for (const pinrise::layout::NamedPath& named : layout.paths) {
    const auto* inScene = pinrise::layout::resolve(&real, named.path);
    const auto* inStandIn = pinrise::layout::resolve(&standIn, named.path);
    if (!inScene || !inStandIn || inScene->name() == inStandIn->name()) continue;
    faults.push_back(prefix(layout, named.name) + "the stand-in holds " + objectPath(*inStandIn) +
                     " where the scene has " + objectPath(*inScene));
  }
  return faults;
}

}  // namespace testing_support
