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
// The box a w x h picture turned by `degrees` fills, a pixel to spare on each side for its
// smoothed edges.
void turnedBox(int w, int h, double degrees, int& boxW, int& boxH);
// The SVG drawn at w x h, flipped by `flip` (SDL_RendererFlip bits), then turned clockwise by
// `degrees` about its centre, in the middle of a boxW x boxH picture: what a turned copy of its
// upright raster shows, but rasterized sharp. `natural` is the picture's own size, its user
// space when it has no view box. Empty when the root element cannot be rewritten.
std::string svgTurned(const std::string& svg, int naturalW, int naturalH, int w, int h, double degrees, int flip,
                      int boxW, int boxH);
// An SVG picture rasterized turned (see svgTurned) into its box; null when it cannot be drawn.
SDL_Surface* rasterizeTurned(const SpriteData& sprite, int w, int h, double degrees, int flip, int& boxW, int& boxH);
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
// A large picture cut into `tile`-square tiles, as runs of like tiles along each row of tiles:
// (rectangle, opaque), the fully transparent ones left out.
std::vector<std::pair<SDL_Rect, bool>> tiledPieces(SDL_Surface* s, int tile);

}  // namespace platform
