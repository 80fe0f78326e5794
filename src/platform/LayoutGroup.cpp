/*
 * Works out how much room a group's children need and where each one goes. Both preferredSize and
 * arrange start from the same filtered child list; arrange then aligns the block in the padded
 * rectangle and places the children, while preferredSize moves nothing. ContentSizeFitter resizes
 * its object to that preferred size. Coordinates run y up, so layouts descend from yMax.
 */
#include "platform/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace platform {

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> out;
  for (GameObject* child : gameObject().children()) {
    if (!child->activeSelf()) continue;
    if (auto* e = child->getComponent<LayoutElement>(); e && e->ignoreLayout) continue;
    if (auto* r = RectTransform::of(*child)) out.push_back(r);
  }
  return out;
}

Vec2 LayoutGroup::childSize(RectTransform& child) {
  Vec2 s = child.size();
  if (auto* e = child.gameObject().getComponent<LayoutElement>()) {
    // Each axis is overridden on its own, and 0 counts as set: preferredWidth 0 gives the child no
    // width, while -1 keeps its rectangle's.
    if (e->preferredWidth >= 0) s.x = e->preferredWidth;
    if (e->preferredHeight >= 0) s.y = e->preferredHeight;
  }
  return s;
}

Rect LayoutGroup::innerRect(const RectTransform& self) const {
  const Rect r = self.rect();
  // With y up, the origin moves by the bottom padding, not the top. Nothing is clamped: 60 on both
  // sides of a width of 100 leaves -20.
  return {r.x + padding.left, r.y + padding.bottom, r.w - padding.left - padding.right, r.h - padding.top - padding.bottom};
}

void LayoutGroup::recordSettings(std::vector<float>& out) const {
  out.insert(out.end(), {padding.left, padding.right, padding.top, padding.bottom, static_cast<float>(childAlignment)});
}

// Both functions read the enum as a 3 by 3 grid numbered row by row, so its order matters:
// MiddleRight is 5, giving 5 % 3 = 2 or 1.0 across, and 5 / 3 = 1 or 0.5 down.
float LayoutGroup::alignX() const { return static_cast<float>(static_cast<int>(childAlignment) % 3) / 2.0f; }
float LayoutGroup::alignY() const { return static_cast<float>(static_cast<int>(childAlignment) / 3) / 2.0f; }

// --- rows and columns -------------------------------------------------------------------------

Vec2 LinearLayoutGroup::preferredSize() {
  float along = 0, across = 0;
  const auto children = layoutChildren();
  for (size_t i = 0; i < children.size(); ++i) {
    const Vec2 s = childSize(*children[i]);
    along += (vertical_ ? s.y : s.x) + (i ? spacing : 0);
    across = std::max(across, vertical_ ? s.x : s.y);
  }
  const float padAlong = vertical_ ? padding.top + padding.bottom : padding.left + padding.right;
  const float padAcross = vertical_ ? padding.left + padding.right : padding.top + padding.bottom;
  return vertical_ ? Vec2{across + padAcross, along + padAlong} : Vec2{along + padAlong, across + padAcross};
}

void LinearLayoutGroup::recordSettings(std::vector<float>& out) const {
  LayoutGroup::recordSettings(out);
  out.insert(out.end(), {spacing, controlChildCrossSize ? 1.0f : 0.0f, vertical_ ? 1.0f : 0.0f});
}

void LinearLayoutGroup::arrange() {
  auto* self = RectTransform::of(gameObject());
  if (!self) return;
  const Rect inner = innerRect(*self);
  const auto children = layoutChildren();
  const Vec2 total = preferredSize();
  // preferredSize includes the padding, which inner has already lost, so it comes off again before
  // the free space is worked out.
  const float usedAlong = vertical_ ? total.y - padding.top - padding.bottom : total.x - padding.left - padding.right;
  // Children run from the top (columns) or the left (rows); the block is aligned in the space.
  float cursor = vertical_ ? inner.yMax() - (inner.h - usedAlong) * alignY() : inner.x + (inner.w - usedAlong) * alignX();
  for (RectTransform* child : children) {
    Vec2 s = childSize(*child);
    if (controlChildCrossSize) (vertical_ ? s.x : s.y) = vertical_ ? inner.w : inner.h;
    Rect place;
    if (vertical_) {
      // The cursor is the child's top edge but Rect wants the lower one: from 100, heights of 30
      // with spacing 10 give y 70, then 30.
      place = {inner.x + (inner.w - s.x) * alignX(), cursor - s.y, s.x, s.y};
      cursor -= s.y + spacing;
    } else {
      place = {cursor, inner.yMax() - s.y - (inner.h - s.y) * alignY(), s.x, s.y};
      cursor += s.x + spacing;
    }
    child->placeInParent(place);
  }
}

// --- grid -------------------------------------------------------------------------------------

int GridLayoutGroup::columns(float innerWidth, int count) const {
  if (constraintCount > 0) return constraintCount;
  // A row of k cells has k - 1 gaps, so one gap is added to the width: 320 with cells of 100 and
  // spacing 10 gives 330 / 110 = 3. The lower bound of 1 keeps the divisor above zero.
  const int fit = static_cast<int>(std::floor((innerWidth + spacing.x) / std::max(1.0f, cellSize.x + spacing.x)));
  return std::max(1, std::min(fit, std::max(count, 1)));
}

void GridLayoutGroup::recordSettings(std::vector<float>& out) const {
  LayoutGroup::recordSettings(out);
  out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(constraintCount),
                         alignEachRow ? 1.0f : 0.0f});
}

Vec2 GridLayoutGroup::preferredSize() {
  auto* self = RectTransform::of(gameObject());
  const int n = static_cast<int>(layoutChildren().size());
  const float innerWidth = self ? self->rect().w - padding.left - padding.right : cellSize.x;
  const int cols = columns(innerWidth, n);
  // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows, and no children give 0.
  const int rows = (n + cols - 1) / cols;
  return {padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
          padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::arrange() {
  auto* self = RectTransform::of(gameObject());
  if (!self) return;
  const Rect inner = innerRect(*self);
  const auto children = layoutChildren();
  const int n = static_cast<int>(children.size());
  const int cols = columns(inner.w, n);
  const int rows = (n + cols - 1) / std::max(cols, 1);
  // A fixed constraintCount may exceed the number of children; only filled columns count when the
  // block is aligned.
  const int usedCols = std::min(cols, n);
  const float blockW = usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x;
  const float blockH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  const float x0 = inner.x + (inner.w - blockW) * alignX();
  const float top = inner.yMax() - (inner.h - blockH) * alignY();
  for (int i = 0; i < n; ++i) {
    const int col = i % cols, row = i / cols;
    float x = x0;
    if (alignEachRow) {
      // The last row may be short: 7 children in 3 columns leave min(3, 7 - 6) = 1 for row 2.
      const int inRow = std::min(cols, n - row * cols);
      const float rowW = inRow * cellSize.x + std::max(0, inRow - 1) * spacing.x;
      x = inner.x + (inner.w - rowW) * alignX();
    }
    children[static_cast<size_t>(i)]->placeInParent(
        {x + col * (cellSize.x + spacing.x), top - row * (cellSize.y + spacing.y) - cellSize.y, cellSize.x, cellSize.y});
  }
}

// --- fitter -----------------------------------------------------------------------------------

void ContentSizeFitter::apply() {
  auto* self = RectTransform::of(gameObject());
  if (!self) return;
  LayoutSource* source = nullptr;
  for (auto& c : gameObject().components())
    if (auto* s = dynamic_cast<LayoutSource*>(c.get()); s && c.get() != this) {
      source = s;
      break;
    }
  if (!source) return;
  // Read before setSize: a grid without constraintCount derives its columns, and so its height,
  // from the current width.
  const Vec2 preferred = source->preferredSize();
  const Vec2 now = self->size();
  self->setSize({fitWidth ? preferred.x : now.x, fitHeight ? preferred.y : now.y});
}

}  // namespace platform
