#pragma once
// The picture of a table's walls, drawn from its file so that what the player sees is exactly
// what the ball bounces off: an SVG of 1080 x 1920 (10 pixels per world unit).

#include <string>

#include "content/TableFile.h"

namespace pinrise::content {

std::string tableArtSvg(const Table& table);

}  // namespace pinrise::content
