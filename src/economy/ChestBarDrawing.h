#pragma once
// What the level scene's chest bar and the menu's share: lighting the segment rows and choosing
// the icon of the chest being filled.

#include <cstdint>

#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/Transform.h"

namespace pinrise::chestbar {

// Turns off the image of every child of `row`.
void disableRow(platform::RectTransform* row);
// The first `progress` segments of the earned row lit, and segment `progress` of the next row.
void drawSegments(platform::RectTransform* earned, platform::RectTransform* next, int32_t progress);
// Grade 0, 1 and 2 of the chest cycle show the bronze, silver and golden icon; a negative grade
// (bad stored data) leaves the icon as it is.
void showGrade(platform::Image* icon, int32_t grade, const platform::Sprite& bronze, const platform::Sprite& silver,
               const platform::Sprite& golden);

}  // namespace pinrise::chestbar
