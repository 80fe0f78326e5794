#pragma once
// Layout groups place their active children in a row, a column or a grid inside the object's
// rectangle, after padding, with spacing between them, aligned by `childAlignment`. A child's
// size is its own rectangle's (or its LayoutElement's preferred size) unless the group controls
// that axis, in which case rows and columns fill the space across the group.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/PointerHandler.h"

namespace platform {

class RectTransform;

// Where the block of children sits when it is smaller than the space: row (upper, middle,
// lower) and column (left, centre, right).
enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component, public LayoutSource {
 public:
  Padding padding;
  Alignment childAlignment = Alignment::UpperLeft;

  // Places the children; the event system calls it every layout pass.
  virtual void arrange() = 0;
  // Appends every setting that arrange and preferredSize read, so that the event system can
  // tell when a layout would come out the same.
  virtual void recordSettings(std::vector<float>& out) const;

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;
  // The children that take part, in order.
  std::vector<RectTransform*> layoutChildren() const;
  static Vec2 childSize(RectTransform& child);
  // The object's rectangle less the padding, in its own space.
  Rect innerRect(const RectTransform& self) const;
  float alignX() const;  // 0 left, 0.5 centre, 1 right
  float alignY() const;  // 0 top, 0.5 middle, 1 bottom
};

// Overrides what a layout group reads as a child's size, or keeps the child out of layouts.
class LayoutElement final : public Behaviour<LayoutElement> {
 public:
  float preferredWidth = -1;   // below 0: not set
  float preferredHeight = -1;
  bool ignoreLayout = false;
};

// One line of children, left to right (horizontal) or top to bottom (vertical).
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // Set: children get the group's inner size across the line (their width in a column).
  bool controlChildCrossSize = false;
  void arrange() override;
  Vec2 preferredSize() override;
  void recordSettings(std::vector<float>& out) const override;

 protected:
  LinearLayoutGroup() = default;
  LinearLayoutGroup(const LinearLayoutGroup&) = default;
  bool vertical_ = false;
};

class HorizontalLayoutGroup final : public Behaviour<HorizontalLayoutGroup, LinearLayoutGroup> {
 public:
  HorizontalLayoutGroup() { vertical_ = false; }
  HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

class VerticalLayoutGroup final : public Behaviour<VerticalLayoutGroup, LinearLayoutGroup> {
 public:
  VerticalLayoutGroup() { vertical_ = true; }
  VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

// Cells of one size, filled row by row from the top left; `constraintCount` columns, or as many
// as fit when it is 0.
class GridLayoutGroup final : public Behaviour<GridLayoutGroup, LayoutGroup> {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{};
  int constraintCount = 0;
  // Each row placed by the horizontal alignment on its own, so that a short last row sits
  // under the middle of a centred grid rather than at its left.
  bool alignEachRow = false;
  void arrange() override;
  Vec2 preferredSize() override;
  void recordSettings(std::vector<float>& out) const override;

 private:
  int columns(float innerWidth, int count) const;
};

// Gives its object's rectangle the preferred size of the layout group or text on the same
// object, on the axes asked for.
class ContentSizeFitter final : public Behaviour<ContentSizeFitter> {
 public:
  bool fitWidth = false;
  bool fitHeight = true;
  void apply();
};

}  // namespace platform
