#pragma once
// What the frames of a scripted run cost in wall-clock time (the game's frame and its drawing),
// kept by where the player was: the scene, and in the menu the screen in front. Reported, never
// judged: a run on a loaded machine is slower, and no script fails for it.

#include <cstddef>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace platform {
class Engine;
}

namespace pinrise {
class MenuUIManager;
}

namespace pinrise::app {

class FrameReport {
 public:
  void add(const std::string& where, double seconds);
  // One line a place, in name order: "frames WHERE: N frames, worst W ms, p99 P ms".
  void print(std::ostream& out) const;
  std::size_t frames() const;

  // "MainMenu/shop" in the menu (its current screen), else the scene's name.
  std::string placeOf(platform::Engine& engine);

 private:
  std::map<std::string, std::vector<double>> seconds_;
  // The menu of the scene last looked at, found again only when the scene changes.
  std::string scene_;
  platform::Ref<MenuUIManager> menu_;
};

}  // namespace pinrise::app
