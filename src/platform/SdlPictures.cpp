/*
 * Turns a sprite's image bytes into SDL surfaces and finds which parts of a surface are opaque.
 * SVG pictures are resized, cut into bands or turned by rewriting the text of the root element, so
 * SDL_image draws the vectors at the final size instead of scaling pixels. Functions that return a
 * surface give null on failure, and the caller frees the result. The nine-slice composer works on
 * a picture already rasterized, and the alpha scans read pixels as 32-bit words and split a
 * surface into pieces flagged opaque or not.
 */
#include "platform/SdlPictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Sprite.h"

namespace platform {
namespace {

constexpr double pi = 3.14159265358979323846;

// Numbers as SVG reads them, whatever the process's locale.
std::string number(double v) {
  char text[32];
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
  // This libc++ (the browser build's) has no floating-point to_chars; its C library has only
  // the "C" locale, so printf writes the same text.
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
#else
  // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
  const auto [end, error] = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 9);
  return error == std::errc() ? std::string(text, end) : "0";
#endif
}

// Removes an attribute from a start tag; false when its value is not closed.
bool dropAttribute(std::string& tag, const char* name) {
  // `name` carries its leading space and opening quote, so " width=\"" does not match inside
  // stroke-width. The erased range runs from that space through the closing quote; a missing
  // attribute counts as success.
  const auto at = tag.find(name);
  if (at == std::string::npos) return true;
  const auto close = tag.find('"', at + std::strlen(name));
  if (close == std::string::npos) return false;
  tag.erase(at, close + 1 - at);
  return true;
}

// The four numbers of a start tag's view box, commas or spaces between; false without one.
bool viewBoxOf(const std::string& tag, double box[4]) {
  const auto at = tag.find(" viewBox=\"");
  if (at == std::string::npos) return false;
  // Ten is the length of the searched text, so p lands on the first character of the value.
  const char* p = tag.c_str() + at + 10;
  for (int i = 0; i < 4; ++i) {
    while (*p == ' ' || *p == ',') ++p;
    char* stop = nullptr;
    box[i] = std::strtod(p, &stop);
    // strtod leaves `stop` at p when it finds no number, as at the closing quote of a box with
    // fewer than four.
    if (stop == p) return false;
    p = stop;
  }
  return true;
}

// SVG text rasterized at w x h; null when the library gave another size.
SDL_Surface* rasterizeExactly(const std::string& text, int w, int h) {
  // The stream reads straight from the string's memory without copying it, so `text` must live
  // until the stream is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  if (s && (s->w != w || s->h != h)) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

// The root element with its size set to w x h, its view box stretched to fill it and, when
// `band` is given, replaced by the rows y0 .. y0 + rows of h.
std::string rootAtSize(const std::string& svg, int w, int h, int y0 = 0, int rows = 0) {
  const auto root = svg.find("<svg");
  if (root == std::string::npos) return {};
  const auto end = svg.find('>', root);
  if (end == std::string::npos) return {};
  // The tag is cut just before its '>', so new attributes can be appended and the rest of the
  // text, starting with '>', joined on again.
  std::string tag = svg.substr(root, end - root);
  // Without a view box a new size would change the canvas but not scale the drawing, so the caller
  // gets an empty string.
  if (tag.find(" viewBox=\"") == std::string::npos) return {};
  double view[4];
  if (rows > 0 && !viewBoxOf(tag, view)) return {};
  // Drops the attributes that are replaced; the rest of the tag stays as written.
  for (const char* name : {" width=\"", " height=\"", " preserveAspectRatio=\"", rows > 0 ? " viewBox=\"" : nullptr})
    if (name && !dropAttribute(tag, name)) return {};
  if (rows > 0) {
    char band[160];
    // The band is a slice of the view box in the same proportion as its rows to h. With a box of 0
    // 0 100 50, h 200, y0 50 and rows 100, the slice starts at 50 * 50 / 200 = 12.5 and is 50 *
    // 100 / 200 = 25 high.
    std::snprintf(band, sizeof band, " viewBox=\"%.9g %.9g %.9g %.9g\"", view[0], view[1] + view[3] * y0 / h, view[2],
                  view[3] * rows / h);
    tag += band;
  }
  tag += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(rows > 0 ? rows : h) +
         "\" preserveAspectRatio=\"none\"";
  return svg.substr(0, root) + tag + svg.substr(end);
}

}  // namespace

std::string svgAtSize(const std::string& svg, int w, int h) { return rootAtSize(svg, w, h); }

SDL_Surface* rasterizeBand(const SpriteData& sprite, int w, int h, int y0, int rows) {
  if (!sprite.svg || rows <= 0) return nullptr;
  const std::string band = rootAtSize(sprite.bytes, w, h, y0, rows);
  // A band of any other size than w x rows is refused, since it would not line up with its
  // neighbours.
  return band.empty() ? nullptr : rasterizeExactly(band, w, rows);
}

// A bitmap comes back at its own size, whatever w and h say. An SVG is drawn at w x h through its
// view box, or, when the root cannot be rewritten, drawn larger and stretched.
SDL_Surface* rasterize(const SpriteData& sprite, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(sprite.bytes.data(), static_cast<int>(sprite.bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = nullptr;
  if (!sprite.svg) {
    // The 0 leaves the stream open; it is closed once, at the end, for every branch.
    s = IMG_Load_RW(rw, 0);
  } else if (const std::string resized = svgAtSize(sprite.bytes, w, h); !resized.empty()) {
    // The picture's own size set to exactly w x h, its view box stretched to fill it.
    SDL_RWops* at = SDL_RWFromConstMem(resized.data(), static_cast<int>(resized.size()));
    s = at ? IMG_LoadSizedSVG_RW(at, w, h) : nullptr;
    if (at) SDL_RWclose(at);
  } else {
    // No view box to stretch: draw it large enough to cover w x h, then stretch it smoothly.
    const float cover = std::max(float(w) / std::max(1, sprite.width), float(h) / std::max(1, sprite.height));
    // The larger ratio is used so that neither side falls short. A 100 x 50 picture wanted at 100
    // x 100 has cover 2, is drawn at 200 x 100 and then squeezed to 100 wide.
    const int rw0 = std::max(1, int(std::ceil(sprite.width * cover))), rh0 = std::max(1, int(std::ceil(sprite.height * cover)));
    s = IMG_LoadSizedSVG_RW(rw, rw0, rh0);
  }
  if (s && sprite.svg && (s->w != w || s->h != h)) {
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
    // If the stretch fails, the surface keeps the size it was drawn at, so the result can differ
    // from w x h.
    if (exact && SDL_SoftStretchLinear(s, nullptr, exact, nullptr) == 0) {
      SDL_FreeSurface(s);
      s = exact;
    } else if (exact) {
      SDL_FreeSurface(exact);
    }
  }
  SDL_RWclose(rw);
  return s;
}

void turnedBox(int w, int h, double degrees, int& boxW, int& boxH) {
  const double c = std::abs(std::cos(degrees * pi / 180)), s = std::abs(std::sin(degrees * pi / 180));
  // The upright box around a turned rectangle is w|cos| + h|sin| wide. Taking off 1e-6 stops
  // rounding noise from adding a pixel: 100 x 50 at 90 degrees gives 50, not 51, and the 2 leaves
  // a pixel of margin on each side, so 52.
  boxW = int(std::ceil(w * c + h * s - 1e-6)) + 2;
  boxH = int(std::ceil(w * s + h * c - 1e-6)) + 2;
}

std::string svgTurned(const std::string& svg, int naturalW, int naturalH, int w, int h, double degrees, int flip,
                      int boxW, int boxH) {
  const auto root = svg.find("<svg");
  const auto end = root == std::string::npos ? root : svg.find('>', root);
  const auto close = svg.rfind("</svg>");
  // A self-closing root has no content to wrap in a group, so it is refused along with text
  // lacking a proper start or end tag.
  if (end == std::string::npos || close == std::string::npos || close < end || svg[end - 1] == '/') return {};
  std::string tag = svg.substr(root, end - root);
  // The user space the picture is drawn in: its view box, else its own size in pixels.
  double box[4] = {0, 0, double(naturalW), double(naturalH)};
  // A view box that is present but unreadable fails here; the natural size stands in just for a
  // missing one.
  if (tag.find(" viewBox=\"") != std::string::npos && !viewBoxOf(tag, box)) return {};
  if (box[2] <= 0 || box[3] <= 0) return {};
  for (const char* name : {" width=\"", " height=\"", " viewBox=\"", " preserveAspectRatio=\""})
    if (!dropAttribute(tag, name)) return {};
  const std::string bw = std::to_string(boxW), bh = std::to_string(boxH);
  // The new view box equals the size in pixels, so one user unit is one pixel and the transform
  // below can be written in pixels.
  tag += " width=\"" + bw + "\" height=\"" + bh + "\" viewBox=\"0 0 " + bw + " " + bh + "\"";
  // Read from the right: the user space stretched to w x h around the origin, flipped, turned,
  // then moved to the middle of the box.
  const std::string transform = "translate(" + number(boxW / 2.0) + " " + number(boxH / 2.0) + ") rotate(" +
                                number(degrees) + ") scale(" + ((flip & SDL_FLIP_HORIZONTAL) ? "-1" : "1") + " " +
                                ((flip & SDL_FLIP_VERTICAL) ? "-1" : "1") + ") translate(" + number(-w / 2.0) + " " +
                                number(-h / 2.0) + ") scale(" + number(w / box[2]) + " " + number(h / box[3]) +
                                ") translate(" + number(-box[0]) + " " + number(-box[1]) + ")";
  // The whole content goes inside one group carrying the transform. With a 0 0 10 10 box drawn at
  // 20 x 20, turned 90 degrees in a 22 x 22 box, the corner (0, 0) goes to (-10, -10), turns to
  // (10, -10) and ends at (21, 1), the top right.
  return svg.substr(0, root) + tag + "><g transform=\"" + transform + "\">" + svg.substr(end + 1, close - end - 1) +
         "</g>" + svg.substr(close);
}

SDL_Surface* rasterizeTurned(const SpriteData& sprite, int w, int h, double degrees, int flip, int& boxW, int& boxH) {
  if (!sprite.svg) return nullptr;
  turnedBox(w, h, degrees, boxW, boxH);
  const std::string turned = svgTurned(sprite.bytes, sprite.width, sprite.height, w, h, degrees, flip, boxW, boxH);
  return turned.empty() ? nullptr : rasterizeExactly(turned, boxW, boxH);
}

SDL_Surface* composeSliced(SDL_Surface* natural, const SpriteData& sprite, int w, int h, int corners[4]) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, natural->format->format);
  if (!out) return nullptr;
  // Without blending, the blits copy colour and alpha as they are instead of mixing them into the
  // empty output. The mode stays set on `natural` afterwards.
  SDL_SetSurfaceBlendMode(natural, SDL_BLENDMODE_NONE);
  // Borders are in the sprite's own units; k turns them into pixels of the rasterized picture. The
  // width's ratio serves both axes, so the picture must have been scaled evenly.
  const float k = float(natural->w) / float(std::max(1, sprite.width));
  const int l = int(std::lround(sprite.border[0] * k)), b = int(std::lround(sprite.border[1] * k));
  const int r = int(std::lround(sprite.border[2] * k)), t = int(std::lround(sprite.border[3] * k));
  // A rectangle smaller than its corners shrinks the corners alike.
  int dl = l, dr = r, db = b, dt = t;
  if (dl + dr > w) {
    // The width is shared in proportion to the corners: l 30 and r 10 in a width of 20 give dl =
    // 20 * 30 / 40 = 15 and dr = 5. Taking dr as the remainder leaves no gap after integer
    // division.
    dl = w * l / std::max(1, l + r);
    dr = w - dl;
  }
  if (dt + db > h) {
    dt = h * t / std::max(1, t + b);
    db = h - dt;
  }
  // Four cut lines on each axis bound the three columns and rows; y runs downwards, so the top
  // border comes first.
  const int sx[4] = {0, l, natural->w - r, natural->w}, sy[4] = {0, t, natural->h - b, natural->h};
  const int dx[4] = {0, dl, w - dr, w}, dy[4] = {0, dt, h - db, h};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      SDL_Rect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
      if (src.w == dst.w && src.h == dst.h) SDL_BlitSurface(natural, &src, out, &dst);
      else SDL_SoftStretchLinear(natural, &src, out, &dst);
    }
  // Reported as left, top, right, bottom, unlike sprite.border, which is left, bottom, right, top.
  corners[0] = dl, corners[1] = dt, corners[2] = dr, corners[3] = db;
  return out;
}

SDL_Rect inkBox(SDL_Surface* s) {
  if (!s->format->Amask) return {0, 0, s->w, s->h};
  SDL_LockSurface(s);
  // The box starts inside out, so the first inked pixel sets all four sides, and x1 still at -1
  // means there was none.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] & s->format->Amask) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  }
  SDL_UnlockSurface(s);
  return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The rectangle must lie within the surface, as the pixels are read without clipping. An empty one
// counts as opaque.
bool isOpaque(SDL_Surface* s, const SDL_Rect& r) {
  if (!s->format->Amask) return true;
  SDL_LockSurface(s);
  bool all = true;
  for (int y = r.y; y < r.y + r.h && all; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = r.x; x < r.x + r.w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) {
        all = false;
        break;
      }
  }
  SDL_UnlockSurface(s);
  return all;
}

std::vector<std::pair<SDL_Rect, bool>> opaquePieces(SDL_Surface* s, int l, int t, int r, int b) {
  const int w = s->w, h = s->h, midW = w - l - r, midH = h - t - b;
  // The middle must be solid to begin with; otherwise there is nothing to grow from and the list
  // is empty.
  if (midW <= 0 || midH <= 0 || !isOpaque(s, {l, t, midW, midH})) return {};
  // The solid middle is pushed outwards one column or row at a time while the next strip is fully
  // opaque. With l 20 and columns 5 to 19 solid, x0 ends at 5.
  int x0 = l, x1 = w - r, y0 = t, y1 = h - b;
  while (x0 > 0 && isOpaque(s, {x0 - 1, t, 1, midH})) --x0;
  while (x1 < w && isOpaque(s, {x1, t, 1, midH})) ++x1;
  while (y0 > 0 && isOpaque(s, {l, y0 - 1, midW, 1})) --y0;
  while (y1 < h && isOpaque(s, {l, y1, midW, 1})) ++y1;
  // Together the pieces cover the surface once, without overlap: the solid cross, the four
  // corners, which are not tested and count as see-through, and what is left outside the cross's
  // arms.
  std::vector<std::pair<SDL_Rect, bool>> out = {
      {{x0, t, x1 - x0, midH}, true},          {{l, y0, midW, t - y0}, true},    {{l, h - b, midW, y1 - (h - b)}, true},
      {{0, 0, l, t}, false},                   {{w - r, 0, r, t}, false},        {{0, h - b, l, b}, false},
      {{w - r, h - b, r, b}, false},           {{0, t, x0, midH}, false},        {{x1, t, w - x1, midH}, false},
      {{l, 0, midW, y0}, false},               {{l, y1, midW, h - y1}, false}};
  std::erase_if(out, [](const auto& p) { return p.first.w <= 0 || p.first.h <= 0; });
  return out;
}

// `tile` must be positive, or the loops would not advance. Neighbouring tiles of one kind are
// joined along a row but not across rows, and transparent runs are left out.
std::vector<std::pair<SDL_Rect, bool>> tiledPieces(SDL_Surface* s, int tile) {
  std::vector<std::pair<SDL_Rect, bool>> out;
  if (!s->format->Amask || s->format->BytesPerPixel != 4) return out;
  const Uint32 mask = s->format->Amask;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; y += tile) {
    const int th = std::min(tile, s->h - y);
    int runStart = 0, runKind = 0;  // 0 transparent, 1 opaque, 2 partly
    auto close = [&](int x) {
      if (runKind != 0 && x > runStart) out.push_back({{runStart, y, x - runStart, th}, runKind == 1});
    };
    for (int x = 0; x < s->w; x += tile) {
      const int tw = std::min(tile, s->w - x);
      bool any = false, all = true;
      // Stops reading rows once the tile is known to be mixed, with some alpha found and full
      // opacity ruled out.
      for (int j = 0; j < th && (all || !any); ++j) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + (y + j) * s->pitch) + x;
        for (int i = 0; i < tw; ++i) {
          const Uint32 a = row[i] & mask;
          any = any || a != 0;
          all = all && a == mask;
        }
      }
      const int kind = all ? 1 : any ? 2 : 0;
      // A run ends where the kind changes. Four 16-pixel tiles of kinds 1, 1, 0, 2 give an opaque
      // piece at 0, 32 wide, and a partly opaque one at 48, 16 wide.
      if (kind != runKind) {
        close(x);
        runStart = x, runKind = kind;
      }
    }
    // The last run meets no change of kind, so it is closed at the surface's right edge.
    close(s->w);
  }
  SDL_UnlockSurface(s);
  return out;
}

}  // namespace platform
