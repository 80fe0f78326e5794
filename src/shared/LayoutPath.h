#pragma once
// A screen's fixed child positions, written once and shared by the scene that builds it, the
// components that take it apart by position and the tests. A screen's layout header holds its
// positions as constants and lists every path it defines, so that a test can resolve them all on
// the built scene; a lookup that tolerates a missing part would otherwise hide a drift as silence.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string_view>

namespace platform {
class GameObject;
}

namespace pinrise::layout {

// The way from a screen's root down to one of its parts: one child index per level.
class LayoutPath {
 public:
  static constexpr std::size_t maxDepth = 6;

  constexpr LayoutPath(std::initializer_list<int> steps) {
    for (int step : steps) push(step);
  }
  constexpr LayoutPath(int step) { push(step); }  // NOLINT: a single position is a path

  constexpr std::size_t depth() const { return depth_; }
  constexpr int operator[](std::size_t level) const { return steps_[level]; }
  constexpr const int* begin() const { return steps_.data(); }
  constexpr const int* end() const { return steps_.data() + depth_; }

  // This path, then `rest` from where it ends.
  constexpr LayoutPath then(const LayoutPath& rest) const {
    LayoutPath joined = *this;
    for (int step : rest) joined.push(step);
    return joined;
  }

 private:
  constexpr void push(int step) {
    if (depth_ == maxDepth) throw std::length_error("layout path deeper than LayoutPath::maxDepth");
    steps_[depth_++] = step;
  }

  std::array<int, maxDepth> steps_{};
  std::size_t depth_ = 0;
};

// One path of a screen's contract, under the name its constant has.
struct NamedPath {
  std::string_view name;
  LayoutPath path;
};

// A screen's contract: every path it defines, from the root the screen is found by.
struct ScreenLayout {
  std::string_view screen;
  std::span<const NamedPath> paths;
};

// How far a path got from a root: `reached` is the last object found, `steps` the indices taken
// to it; the path resolved when `steps` is its depth.
struct LayoutWalk {
  platform::GameObject* reached = nullptr;
  std::size_t steps = 0;
};
LayoutWalk walk(platform::GameObject* root, const LayoutPath& path);

// The part at `path` under `root`, or nullptr when any step of it is missing (as for a null root).
platform::GameObject* resolve(platform::GameObject* root, const LayoutPath& path);

// For builders that create a screen's children in sequence: `child` has to sit at `index` under
// its parent, where the layout puts it; a builder that drifted from its layout throws
// std::logic_error naming both. Returns `child`.
platform::GameObject& placedAt(platform::GameObject& child, int index);

}  // namespace pinrise::layout
