#pragma once
// Checks a built screen against its layout contract, with messages that name the screen, the
// path and where it broke, e.g. "HUD: settingsScreen: no child 3 under /HUD/HUDCanvas/Settings".

#include <string>
#include <vector>

#include "shared/LayoutPath.h"

namespace platform {
class GameObject;
}

namespace testing_support {

// The object's names from its scene root, "/HUD/HUDCanvas".
std::string objectPath(const platform::GameObject& object);

// One message for each path of `layout` that does not resolve under `root` (one alone when there
// is no root to start from).
std::vector<std::string> layoutFaults(platform::GameObject* root, const pinrise::layout::ScreenLayout& layout);

// One message for each path at which `standIn` holds an object of another name than `real`, for a
// test skeleton that stands in for the real screen; paths that either does not resolve are left
// to layoutFaults.
std::vector<std::string> standInFaults(platform::GameObject& real, platform::GameObject& standIn,
                                       const pinrise::layout::ScreenLayout& layout);

}  // namespace testing_support
