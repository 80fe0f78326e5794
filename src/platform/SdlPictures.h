#pragma once
// Pixel work on SDL surfaces for the renderer: pictures rasterized at an exact size, nine-slice
// composition, and what of a picture is opaque or inked. Platform-internal.

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {

struct SpriteData;

// The SVG with its root element's size set to w x h and its view box stretched to fill it, so
// the rasterizer draws exactly that size; empty when there is no view box to stretch.
std::string svgAtSize(const std::string& svg, int w, int h);
// Rows y0 .. y0 + rows of the picture as rasterized at w x h, made alone: its view box cut to
// that band. Null for a picture without a view box. Joined, the bands differ from the whole
// raster only in the last bits of antialiased edges (the rasterizer's running sums start afresh).
SDL_Surface* rasterizeBand(const SpriteData& sprite, int w, int h, int y0, int rows);
// The picture at exactly w x h pixels (a PNG at its own size); null when it cannot be drawn.
SDL_Surface* rasterize(const SpriteData& sprite, int w, int h);
// A nine-sliced picture composed at w x h from its raster `natural`: corners as rasterized,
// edges and middle stretched; `corners` gets the corner sizes used (left, top, right, bottom).
SDL_Surface* composeSliced(SDL_Surface* natural, const SpriteData& sprite, int w, int h, int corners[4]);

// The box of pixels that are not fully transparent.
SDL_Rect inkBox(SDL_Surface* s);
bool isOpaque(SDL_Surface* s, const SDL_Rect& r);
inline bool isOpaque(SDL_Surface* s) { return isOpaque(s, SDL_Rect{0, 0, s->w, s->h}); }
// Splits a sliced picture whose middle is opaque into a cross of opaque bands (reaching out to
// the first see-through pixel) and the blended rest, as (rectangle, opaque); empty when the
// middle is not opaque.
std::vector<std::pair<SDL_Rect, bool>> opaquePieces(SDL_Surface* s, int l, int t, int r, int b);

}  // namespace platform
