#pragma once
// Scenario paths: how a script names a scene object, active or not.
//
//   /HUDCanvas/Settings      names from a scene root down
//   #GameOverScreen/Panel    the first object with that tag (in hierarchy order), then names
//   #PostGameGUI/[0]/[2]     [N] is child N, counting from 0 (at the start: root N)
//   /HUDCanvas/Settings/..   .. is the parent
//   #ShopScreen//BuyButton   //Name is the first object of that name at any depth below,
//                            breadth first (at the start: below every scene root)
//
// Names are matched exactly; the first child with the name wins, as GameObject::find does.

#include <string>
#include <string_view>

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace pinrise::app {

struct PathResult {
  platform::GameObject* object = nullptr;
  // Why nothing was found, naming the segment that failed, e.g.
  // `segment "Nope": /HUDCanvas has no child named "Nope"`.
  std::string error;
};

PathResult resolvePath(const platform::Engine& engine, std::string_view path);

}  // namespace pinrise::app
