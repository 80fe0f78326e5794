#include "app/ScenarioFrameReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "menu/MenuUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace pinrise::app {

void FrameReport::add(const std::string& where, double seconds) { seconds_[where].push_back(seconds); }

std::size_t FrameReport::frames() const {
  std::size_t n = 0;
  for (const auto& [where, times] : seconds_) n += times.size();
  return n;
}

void FrameReport::print(std::ostream& out) const {
  for (const auto& [where, times] : seconds_) {
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // The nearest-rank percentile: the frame that 99 % of the frames are no slower than.
    const std::size_t rank = std::size_t(std::ceil(0.99 * double(sorted.size())));
    const double p99 = sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
    char line[256];
    std::snprintf(line, sizeof line, "frames %s: %zu frames, worst %.2f ms, p99 %.2f ms", where.c_str(),
                  sorted.size(), sorted.back() * 1000.0, p99 * 1000.0);
    out << line << "\n";
  }
  out.flush();
}

std::string FrameReport::placeOf(platform::Engine& engine) {
  const std::string scene = engine.activeSceneName();
  // A match has no menu to look for every frame; the menu scene may build its manager late.
  if (scene != scene_ || (!menu_ && scene == "MainMenu")) {
    scene_ = scene;
    platform::GameObject* manager = engine.findWithTagIncludingInactive("MenuManager");
    menu_ = manager ? manager->getComponent<MenuUIManager>() : nullptr;
  }
  const MenuUIManager* menu = menu_.get();
  return menu ? scene + "/" + menu->menuState : scene;
}

}  // namespace pinrise::app
