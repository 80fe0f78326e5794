#pragma once
// A picture loaded from an SVG or PNG file. Its natural size is the size it is drawn at by
// default, in reference-canvas units for UI and in pixels for world sprites (10 per world unit).
// Pixels are made by the renderer at the size each draw needs. A picture that failed to load is
// a visible placeholder of the same kind.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform {

struct SpriteData {
  std::string path;        // as asked for, relative to the assets folder
  std::string bytes;       // the file, kept so that SVGs can be rasterized again at any size
  bool svg = false;
  bool placeholder = false;
  int width = 64, height = 64;  // natural size
  float pixelsPerUnit = 10;     // world sprites: natural pixels per world unit
  // Nine-slice borders in natural pixels: left, bottom, right, top.
  float border[4] = {0, 0, 0, 0};
  // Alpha at a coarse grid over the picture (row 0 at the top), for hit tests; made on the
  // first hit test that asks for alpha, so loading a scene rasterizes nothing it does not draw.
  mutable int maskWidth = 0, maskHeight = 0;
  mutable std::vector<uint8_t> alphaMask;
  mutable bool maskMade = false;
  // Which copy this is: a renderer cache entry made for an older copy of the same path is unused.
  uint64_t generation = 0;

  // Alpha at (u, v), both 0..1 with v = 0 at the bottom; 1 where no mask was made.
  float alphaAt(float u, float v) const;
};

using Sprite = std::shared_ptr<const SpriteData>;

}  // namespace platform
