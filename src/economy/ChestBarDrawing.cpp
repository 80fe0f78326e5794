/*
 * Draws a chest bar by switching segment images on and off, and picks the icon for a grade.
 * Segments are addressed by child index, so a row's child order is its drawing order.
 */
#include "economy/ChestBarDrawing.h"

#include "platform/GameObject.h"

namespace pinrise::chestbar {

namespace {

void setSegment(platform::RectTransform* row, int32_t index, bool on) {
  if (!row || index < 0) return;
  platform::GameObject* segment = row->gameObject().child(size_t(index));
  if (!segment) return;
  if (platform::Image* image = segment->getComponent<platform::Image>()) image->setEnabled(on);
}

}  // namespace

void disableRow(platform::RectTransform* row) {
  if (!row) return;
  for (platform::GameObject* segment : row->gameObject().children())
    if (platform::Image* image = segment->getComponent<platform::Image>()) image->setEnabled(false);
}

// Both rows are cleared first, so falling progress leaves no old segment lit. Progress 2 lights
// earned segments 0 and 1 and next segment 2.
void drawSegments(platform::RectTransform* earned, platform::RectTransform* next, int32_t progress) {
  disableRow(earned);
  disableRow(next);
  if (earned) {
    const int32_t count = int32_t(earned->gameObject().childCount());
    for (int32_t i = 0; i < progress && i < count; ++i) setSegment(earned, i, true);
  }
  setSegment(next, progress, true);
}

void showGrade(platform::Image* icon, int32_t grade, const platform::Sprite& bronze, const platform::Sprite& silver,
               const platform::Sprite& golden) {
  if (!icon || grade < 0) return;
  // Higher grades repeat the cycle: 4 % 3 is 1, silver. Negatives must be turned away above,
  // because -1 % 3 is -1 in C++ and would land in the golden default.
  switch (grade % 3) {
    case 0: icon->sprite = bronze; break;
    case 1: icon->sprite = silver; break;
    default: icon->sprite = golden; break;
  }
}

}  // namespace pinrise::chestbar
