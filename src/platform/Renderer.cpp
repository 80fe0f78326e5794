#include "platform/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Fonts.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/RectMask.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"

namespace platform {
namespace {

constexpr int maxRaster = 4096;
constexpr uint64_t keepUnusedFrames = 120;
const Color letterbox = Color::rgb(0, 0, 0);

// Raster sizes come in steps of about 19 %, so a growing picture is redone a few times, not
// every frame, and is never drawn from a raster much smaller than it appears.
int sizeStep(float factor) { return static_cast<int>(std::ceil(4.0f * std::log2(std::max(factor, 1.0f / 64)) - 1e-4f)); }
float stepFactor(int step) { return std::exp2(static_cast<float>(step) / 4.0f); }

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  bool opaque = false;  // every pixel opaque: copied without blending when drawn at full alpha
  // A nine-sliced picture's pieces, each opaque (copied) or not (blended): an opaque panel then
  // blends only its rounded corners and its thin outer edge.
  std::vector<std::pair<SDL_Rect, bool>> pieces;
  SDL_Rect ink{};  // the box of pixels that are not fully transparent; copies skip the rest
  uint64_t lastUsed = 0;
  uint64_t serial = 0;  // which texture this is, for comparing frames (addresses get reused)
};

// One copy to the output, recorded so that a frame can be compared with the last one.
struct DrawCommand {
  SDL_Texture* texture = nullptr;
  uint64_t serial = 0;
  SDL_Rect src{};
  bool exact = false;  // whole-pixel destination, no turn
  SDL_Rect dst{};
  SDL_FRect dstF{};
  double angle = 0;
  int flip = 0;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_Rect clip{};
  SDL_Rect bounds{};  // the pixels it may touch: its box within its clip

  bool operator==(const DrawCommand& o) const {
    auto same = [](const SDL_Rect& x, const SDL_Rect& y) { return x.x == y.x && x.y == y.y && x.w == y.w && x.h == y.h; };
    return serial == o.serial && same(src, o.src) && exact == o.exact && same(dst, o.dst) && dstF.x == o.dstF.x &&
           dstF.y == o.dstF.y && dstF.w == o.dstF.w && dstF.h == o.dstF.h && angle == o.angle && flip == o.flip &&
           r == o.r && g == o.g && b == o.b && a == o.a && blend == o.blend && same(clip, o.clip);
  }
};

uint64_t hashOf(const DrawCommand& c) {
  uint64_t h = c.serial * 0x9E3779B97F4A7C15ull;
  auto mix = [&h](int64_t v) { h = (h ^ static_cast<uint64_t>(v)) * 0x100000001B3ull; };
  mix(c.dst.x), mix(c.dst.y), mix(c.dst.w), mix(c.dst.h), mix(c.src.x), mix(c.src.y);
  mix(static_cast<int64_t>(c.dstF.x * 64)), mix(static_cast<int64_t>(c.dstF.y * 64)), mix(c.a), mix(c.r), mix(c.clip.x);
  return h;
}

// The SVG with its root element's size set to w x h and its view box stretched to fill it, so
// the rasterizer draws exactly that size; empty when there is no view box to stretch.
std::string svgAtSize(const std::string& svg, int w, int h) {
  const auto root = svg.find("<svg");
  if (root == std::string::npos) return {};
  const auto end = svg.find('>', root);
  if (end == std::string::npos) return {};
  std::string tag = svg.substr(root, end - root);
  if (tag.find("viewBox") == std::string::npos) return {};
  // Drops the attributes that are replaced; the rest of the tag stays as written.
  for (const char* name : {" width=\"", " height=\"", " preserveAspectRatio=\""}) {
    const auto at = tag.find(name);
    if (at == std::string::npos) continue;
    const auto close = tag.find('"', at + std::strlen(name));
    if (close == std::string::npos) return {};
    tag.erase(at, close + 1 - at);
  }
  tag += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" preserveAspectRatio=\"none\"";
  return svg.substr(0, root) + tag + svg.substr(end);
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}
long area(const SDL_Rect& r) { return long(r.w) * long(r.h); }

}  // namespace

struct Renderer::Impl {
  Log& log;
  SDL_Renderer* sdl = nullptr;
  SDL_Surface* surface = nullptr;  // the offscreen picture, when there is one
  bool ownsRenderer = false;
  SDL_Texture* white = nullptr;
  uint64_t nextSerial = 1;
  std::unordered_set<uint64_t> failed;  // pictures already reported as undrawable
  // This frame's copies, and the last frame's: an offscreen picture keeps its pixels between
  // frames, so only the places where the copies differ are drawn again.
  std::vector<DrawCommand> commands, previous;
  bool previousValid = false;
  bool keepsPixels = false;  // the output holds the last frame (offscreen), so it may be patched
  long redrawnPixels = 0;
  std::map<std::tuple<uint64_t, int, int>, CachedTexture> sprites;            // (generation, w, h)
  std::map<uint64_t, std::vector<uint64_t>> recentSizes;                    // frames of new exact rasters
  std::map<std::tuple<int, int, std::string>, CachedTexture> texts;          // (weight, pixel size, text)
  uint64_t frame = 0;
  Stats stats, last;
  Assets* assets = nullptr;

  explicit Impl(Log& l) : log(l) {}
  ~Impl() {
    for (auto& [k, t] : sprites) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : texts) SDL_DestroyTexture(t.texture);
    if (white) SDL_DestroyTexture(white);
    if (ownsRenderer && sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }

  int outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    return w;
  }
  int outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    return h;
  }

  SDL_Texture* whiteTexture() {
    if (!white) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
      white = SDL_CreateTextureFromSurface(sdl, s);
      SDL_FreeSurface(s);
      SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    }
    return white;
  }
  static constexpr uint64_t whiteSerial = 0;

  // A picture at exactly w x h pixels, so the software renderer copies it without scaling (and a
  // phone's GPU draws it crisp). Pictures whose drawn size keeps changing (a scale animation) get
  // rasters in steps of about 19 % instead, so they are not redone every frame.
  CachedTexture* spriteTexture(const SpriteData& sprite, int w, int h) {
    w = std::clamp(w, 1, maxRaster);
    h = std::clamp(h, 1, maxRaster);
    if (!sprite.svg) w = h = 0;  // PNGs have the pixels they have
    if (auto it = sprites.find({sprite.generation, w, h}); it != sprites.end()) {
      it->second.lastUsed = frame;
      return &it->second;
    }
    auto& recent = recentSizes[sprite.generation];
    std::erase_if(recent, [&](uint64_t f) { return frame - f > 30; });
    if (sprite.svg && framesWithNewSizes(recent) >= 3) {
      // Animating: one raster per size step, scaled when drawn.
      const float factor = std::max(float(w) / std::max(1, sprite.width), float(h) / std::max(1, sprite.height));
      const int step = sizeStep(factor);
      const auto key = std::make_tuple(sprite.generation, -1 - step, 0);
      if (auto it = sprites.find(key); it != sprites.end()) {
        it->second.lastUsed = frame;
        return &it->second;
      }
      const float f = stepFactor(step);
      return store(key, rasterize(sprite, int(std::ceil(sprite.width * f)), int(std::ceil(sprite.height * f))));
    }
    recent.push_back(frame);
    if (CachedTexture* made = store({sprite.generation, w, h}, rasterize(sprite, w, h))) return made;
    return unreadable(sprite, w, h);
  }

  // A picture that loaded but cannot be rasterized: one log line, then the placeholder.
  CachedTexture* unreadable(const SpriteData& sprite, int w, int h) {
    if (sprite.generation == Assets::placeholderSprite()->generation) return nullptr;
    if (failed.insert(sprite.generation).second)
      log.write("Sprite '" + sprite.path + "' couldn't be drawn: " + IMG_GetError());
    return spriteTexture(*Assets::placeholderSprite(), w, h);
  }

  // In how many frames a picture needed a raster of a new size. One picture shown at several
  // sizes at once (an icon in a list and in a title) needs them all in one frame; a picture
  // whose size is animated needs a new one frame after frame.
  static std::size_t framesWithNewSizes(const std::vector<uint64_t>& frames) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) n += i == 0 || frames[i] != frames[i - 1];
    return n;
  }

  // A nine-sliced picture composed once at its drawn size: corners at their natural size times
  // `cornerPixels`, edges and middle stretched. Null while the size keeps changing.
  CachedTexture* slicedTexture(const SpriteData& sprite, int w, int h, float cornerPixels) {
    w = std::clamp(w, 1, maxRaster);
    h = std::clamp(h, 1, maxRaster);
    const int scaleKey = 1000000 + int(std::lround(cornerPixels * 1000));
    const auto key = std::make_tuple(sprite.generation ^ (uint64_t(scaleKey) << 40), w, h);
    if (auto it = sprites.find(key); it != sprites.end()) {
      it->second.lastUsed = frame;
      return &it->second;
    }
    auto& recent = recentSizes[sprite.generation ^ (uint64_t(scaleKey) << 40)];
    std::erase_if(recent, [&](uint64_t f) { return frame - f > 30; });
    if (framesWithNewSizes(recent) >= 3 || !sprite.svg) return nullptr;
    recent.push_back(frame);
    SDL_Surface* natural = rasterize(sprite, int(std::ceil(sprite.width * cornerPixels)), int(std::ceil(sprite.height * cornerPixels)));
    if (!natural) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, natural->format->format);
    SDL_SetSurfaceBlendMode(natural, SDL_BLENDMODE_NONE);
    const float k = float(natural->w) / float(std::max(1, sprite.width));
    int l = int(std::lround(sprite.border[0] * k)), b = int(std::lround(sprite.border[1] * k));
    int r = int(std::lround(sprite.border[2] * k)), t = int(std::lround(sprite.border[3] * k));
    // A rectangle smaller than its corners shrinks the corners alike.
    int dl = l, dr = r, db = b, dt = t;
    if (dl + dr > w) { dl = w * l / std::max(1, l + r); dr = w - dl; }
    if (dt + db > h) { dt = h * t / std::max(1, t + b); db = h - dt; }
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
    SDL_FreeSurface(natural);
    auto pieces = opaquePieces(out, dl, dt, dr, db);
    CachedTexture* made = store(key, out);
    if (made && !made->opaque) made->pieces = std::move(pieces);
    return made;
  }

  // Splits a sliced picture whose middle is opaque into a cross of opaque bands (reaching out
  // to the first see-through pixel) and the blended rest; empty when the middle is not opaque.
  static std::vector<std::pair<SDL_Rect, bool>> opaquePieces(SDL_Surface* s, int l, int t, int r, int b) {
    const int w = s->w, h = s->h, midW = w - l - r, midH = h - t - b;
    if (midW <= 0 || midH <= 0 || !opaque(s, {l, t, midW, midH})) return {};
    int x0 = l, x1 = w - r, y0 = t, y1 = h - b;
    while (x0 > 0 && opaque(s, {x0 - 1, t, 1, midH})) --x0;
    while (x1 < w && opaque(s, {x1, t, 1, midH})) ++x1;
    while (y0 > 0 && opaque(s, {l, y0 - 1, midW, 1})) --y0;
    while (y1 < h && opaque(s, {l, y1, midW, 1})) ++y1;
    std::vector<std::pair<SDL_Rect, bool>> out = {
        {{x0, t, x1 - x0, midH}, true},          {{l, y0, midW, t - y0}, true},    {{l, h - b, midW, y1 - (h - b)}, true},
        {{0, 0, l, t}, false},                   {{w - r, 0, r, t}, false},        {{0, h - b, l, b}, false},
        {{w - r, h - b, r, b}, false},           {{0, t, x0, midH}, false},        {{x1, t, w - x1, midH}, false},
        {{l, 0, midW, y0}, false},               {{l, y1, midW, h - y1}, false}};
    std::erase_if(out, [](const auto& p) { return p.first.w <= 0 || p.first.h <= 0; });
    return out;
  }

  SDL_Surface* rasterize(const SpriteData& sprite, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(sprite.bytes.data(), static_cast<int>(sprite.bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = nullptr;
    if (!sprite.svg) {
      s = IMG_Load_RW(rw, 0);
    } else if (const std::string resized = svgAtSize(sprite.bytes, w, h); !resized.empty()) {
      // The picture's own size set to exactly w x h, its view box stretched to fill it.
      SDL_RWops* at = SDL_RWFromConstMem(resized.data(), static_cast<int>(resized.size()));
      s = at ? IMG_LoadSizedSVG_RW(at, w, h) : nullptr;
      if (at) SDL_RWclose(at);
    } else {
      // No view box to stretch: draw it large enough to cover w x h, then stretch it smoothly.
      const float cover = std::max(float(w) / std::max(1, sprite.width), float(h) / std::max(1, sprite.height));
      const int rw0 = std::max(1, int(std::ceil(sprite.width * cover))), rh0 = std::max(1, int(std::ceil(sprite.height * cover)));
      s = IMG_LoadSizedSVG_RW(rw, rw0, rh0);
    }
    if (s && sprite.svg && (s->w != w || s->h != h)) {
      SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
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

  static SDL_Rect inkBox(SDL_Surface* s) {
    if (!s->format->Amask) return {0, 0, s->w, s->h};
    SDL_LockSurface(s);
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

  static bool opaque(SDL_Surface* s) { return opaque(s, SDL_Rect{0, 0, s->w, s->h}); }
  static bool opaque(SDL_Surface* s, const SDL_Rect& r) {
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

  // Textures in the output's own pixel format: the software renderer then copies and blends
  // without converting every pixel (several times faster).
  SDL_Texture* upload(SDL_Surface*& s) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
      if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0)) {
        SDL_FreeSurface(s);
        s = argb;
      }
    }
    return SDL_CreateTextureFromSurface(sdl, s);
  }

  // Turns a surface (freed here) into a cache entry; no texture when that failed.
  CachedTexture makeEntry(SDL_Surface* s) {
    CachedTexture entry;
    entry.texture = upload(s);
    entry.w = s->w;
    entry.h = s->h;
    entry.opaque = opaque(s);
    entry.ink = inkBox(s);
    SDL_FreeSurface(s);
    if (!entry.texture) return entry;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    entry.lastUsed = frame;
    entry.serial = nextSerial++;
    return entry;
  }

  CachedTexture* store(const std::tuple<uint64_t, int, int>& key, SDL_Surface* s) {
    if (!s) return nullptr;
    CachedTexture entry = makeEntry(s);
    if (!entry.texture) return nullptr;
    ++stats.rasterizations;
    return &(sprites[key] = entry);
  }

  // Runs are rendered in their colour (a tint while drawing is the software renderer's slow
  // path); fading alpha is applied while drawing.
  CachedTexture* textTexture(FontLibrary& fonts, FontWeight weight, int pixelSize, std::string_view text, SDL_Color rgb) {
    const int colour = (rgb.r << 16) | (rgb.g << 8) | rgb.b;
    auto key = std::make_tuple(int(weight) | (colour << 1), pixelSize, std::string(text));
    if (auto it = texts.find(key); it != texts.end()) {
      it->second.lastUsed = frame;
      return &it->second;
    }
    auto* font = static_cast<TTF_Font*>(fonts.openAt(weight, pixelSize));
    if (!font) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, std::get<2>(key).c_str(), SDL_Color{rgb.r, rgb.g, rgb.b, 255});
    if (!s) return nullptr;
    CachedTexture entry = makeEntry(s);
    if (!entry.texture) return nullptr;
    entry.opaque = false;  // glyph edges always blend
    ++stats.textRenders;
    return &(texts[std::move(key)] = entry);
  }

  template <class Map>
  void evict(Map& map) {
    for (auto it = map.begin(); it != map.end();) {
      if (frame - it->second.lastUsed > keepUnusedFrames) {
        SDL_DestroyTexture(it->second.texture);
        it = map.erase(it);
      } else {
        ++it;
      }
    }
  }

  void fillPixels(const SDL_Rect& r, Color c) {
    DrawCommand cmd;
    cmd.texture = nullptr;  // a plain fill
    cmd.serial = whiteSerial;
    cmd.src = {0, 0, 1, 1};
    cmd.exact = true;
    cmd.dst = r;
    cmd.r = Uint8(c.r * 255), cmd.g = Uint8(c.g * 255), cmd.b = Uint8(c.b * 255);
    cmd.blend = SDL_BLENDMODE_NONE;
    cmd.clip = {0, 0, outputWidth(), outputHeight()};
    SDL_IntersectRect(&r, &cmd.clip, &cmd.bounds);
    commands.push_back(cmd);
  }

  void execute(const DrawCommand& c, const SDL_Rect& clip) {
    SDL_Rect effective;
    if (!SDL_IntersectRect(&c.clip, &clip, &effective)) return;
    SDL_RenderSetClipRect(sdl, &effective);
    if (!c.texture) {
      SDL_SetRenderDrawBlendMode(sdl, c.blend);
      SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(sdl, &c.dst);
      return;
    }
    SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(c.texture, c.a);
    SDL_SetTextureBlendMode(c.texture, c.blend);
    if (c.exact && c.flip == 0) SDL_RenderCopy(sdl, c.texture, &c.src, &c.dst);
    else if (c.exact) SDL_RenderCopyEx(sdl, c.texture, &c.src, &c.dst, 0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
    else SDL_RenderCopyExF(sdl, c.texture, &c.src, &c.dstF, c.angle, nullptr, static_cast<SDL_RendererFlip>(c.flip));
  }

  // The places where this frame's copies differ from the last frame's, as a few rectangles.
  std::vector<SDL_Rect> changedAreas() const {
    std::unordered_multimap<uint64_t, const DrawCommand*> before;
    for (const DrawCommand& c : previous) before.emplace(hashOf(c), &c);
    std::vector<SDL_Rect> areas;
    auto add = [&areas](const SDL_Rect& r) {
      if (r.w <= 0 || r.h <= 0) return;
      areas.push_back(r);
    };
    std::vector<const DrawCommand*> matched;
    bool orderKept = true;
    std::size_t lastMatch = 0;
    for (const DrawCommand& c : commands) {
      auto range = before.equal_range(hashOf(c));
      auto hit = range.second;
      for (auto it = range.first; it != range.second; ++it)
        if (*it->second == c) {
          hit = it;
          break;
        }
      if (hit == range.second) {
        add(c.bounds);
      } else {
        const std::size_t index = static_cast<std::size_t>(hit->second - previous.data());
        orderKept = orderKept && index >= lastMatch;
        lastMatch = index;
        before.erase(hit);
      }
    }
    for (auto& [h, c] : before) add(c->bounds);  // gone: what lay under it shows again
    if (!orderKept) return {SDL_Rect{0, 0, outputWidth(), outputHeight()}};
    // Merge rectangles that overlap or nearly do, so each pixel is drawn at most about once; then,
    // while there are many, the pair that grows least when merged.
    for (bool merged = true; merged;) {
      merged = false;
      for (std::size_t i = 0; i < areas.size() && !merged; ++i)
        for (std::size_t j = i + 1; j < areas.size() && !merged; ++j) {
          const SDL_Rect u = unite(areas[i], areas[j]);
          if (area(u) <= (area(areas[i]) + area(areas[j])) * 5 / 4 + 1024) {
            areas[i] = u;
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
            merged = true;
          }
        }
    }
    while (areas.size() > 16) {
      std::size_t bi = 0, bj = 1;
      long best = -1;
      for (std::size_t i = 0; i < areas.size(); ++i)
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
          const long growth = area(unite(areas[i], areas[j])) - area(areas[i]) - area(areas[j]);
          if (best < 0 || growth < best) best = growth, bi = i, bj = j;
        }
      areas[bi] = unite(areas[bi], areas[bj]);
      areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    return areas;
  }

  // The parts of a fill that no later opaque copy covers: the background under opaque panels
  // and rows is never painted only to be painted over.
  std::vector<SDL_Rect> uncovered(std::size_t index, const SDL_Rect& area) const {
    std::vector<SDL_Rect> region;
    SDL_Rect start;
    if (!SDL_IntersectRect(&commands[index].bounds, &area, &start)) return region;
    region.push_back(start);
    for (std::size_t j = index + 1; j < commands.size() && !region.empty(); ++j) {
      const DrawCommand& o = commands[j];
      if (o.blend != SDL_BLENDMODE_NONE || !o.exact || o.flip || long(o.bounds.w) * o.bounds.h < 16384) continue;
      std::vector<SDL_Rect> next;
      for (const SDL_Rect& r : region) {
        SDL_Rect cut;
        if (!SDL_IntersectRect(&r, &o.bounds, &cut)) {
          next.push_back(r);
          continue;
        }
        // What is left of r around the cut: above, below, left and right of it.
        const SDL_Rect rest[4] = {{r.x, r.y, r.w, cut.y - r.y},
                                  {r.x, cut.y + cut.h, r.w, r.y + r.h - cut.y - cut.h},
                                  {r.x, cut.y, cut.x - r.x, cut.h},
                                  {cut.x + cut.w, cut.y, r.x + r.w - cut.x - cut.w, cut.h}};
        for (const SDL_Rect& q : rest)
          if (q.w > 0 && q.h > 0) next.push_back(q);
      }
      if (next.size() > 64) return {start};  // too fragmented to be worth it
      region.swap(next);
    }
    return region;
  }

  void run(std::size_t index, const SDL_Rect& area) {
    const DrawCommand& c = commands[index];
    if (c.texture || c.blend != SDL_BLENDMODE_NONE) return execute(c, area);
    for (const SDL_Rect& part : uncovered(index, area)) execute(c, part);
  }

  void flush() {
    redrawnPixels = 0;
    const SDL_Rect everything{0, 0, outputWidth(), outputHeight()};
    if (keepsPixels && previousValid) {
      for (const SDL_Rect& a : changedAreas()) {
        redrawnPixels += area(a);
        for (std::size_t i = 0; i < commands.size(); ++i)
          if (SDL_HasIntersection(&commands[i].bounds, &a)) run(i, a);
      }
    } else {
      redrawnPixels = area(everything);
      for (std::size_t i = 0; i < commands.size(); ++i) run(i, everything);
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    previous.swap(commands);
    commands.clear();
    previousValid = keepsPixels;
  }

  void draw(Engine& engine);
};

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Maps a space (canvas or world) into output pixels and clips; one per space drawn.
class SdlContext final : public DrawContext {
 public:
  SdlContext(Renderer::Impl& r, Engine& engine, Affine spaceToScreen, float unitPixels)
      : r_(r), engine_(engine), unitPixels_(unitPixels) {
    const float h = static_cast<float>(r.outputHeight());
    toPixels_ = Affine{1, 0, 0, -1, 0, h} * spaceToScreen;
    fromPixels_ = toPixels_.inverse();
    const Rect area = engine.screen().gameArea();
    clipPixels_.push_back(SDL_Rect{int(area.x), int(h - area.yMax()), int(std::ceil(area.w)), int(std::ceil(area.h))});
    applyClip();
  }

  void pushClip(const Affine& toSpace, const Rect& local) {
    const SDL_Rect b = bounds(toPixels_ * toSpace, local);
    SDL_Rect out;
    if (!SDL_IntersectRect(&clipPixels_.back(), &b, &out)) out = SDL_Rect{0, 0, 0, 0};
    clipPixels_.push_back(out);
    applyClip();
  }
  void popClip() {
    if (clipPixels_.size() > 1) clipPixels_.pop_back();
    applyClip();
  }
  bool clipEmpty() const { return clipPixels_.back().w <= 0 || clipPixels_.back().h <= 0; }

  void drawSprite(const Sprite& sprite, const Affine& toSpace, const Rect& local, Color color, Rect uv, bool flipX,
                  bool flipY) override {
    if (color.a <= 0.002f || local.w == 0 || local.h == 0) return;
    const Affine m = toPixels_ * toSpace;
    if (!visible(m, local)) return;
    const Vec2 ax = m.applyVector({local.w, 0}), ay = m.applyVector({0, local.h});
    const float w = ax.length(), h = ay.length();
    if (!sprite) {
      copy({r_.whiteTexture(), 1, 1, true}, SDL_Rect{0, 0, 1, 1}, m.apply(local.center()), w, h, ax, m.determinant() > 0,
           color, false, false, false);
      return;
    }
    // The whole picture at the size it appears; a part (a wrapped strip) is cut from it 1:1.
    const int fullW = int(std::lround(w / std::max(uv.w, 1e-4f))), fullH = int(std::lround(h / std::max(uv.h, 1e-4f)));
    CachedTexture* t = r_.spriteTexture(*sprite, fullW, fullH);
    if (!t) return;
    const SDL_Rect src{int(std::lround(uv.x * t->w)), int(std::lround((1 - uv.y - uv.h) * t->h)),
                       std::max(1, int(std::lround(uv.w * t->w))), std::max(1, int(std::lround(uv.h * t->h)))};
    copy(*t, src, m.apply(local.center()), w, h, ax, m.determinant() > 0, color, flipX, flipY, true);
  }

  void drawSliced(const Sprite& sprite, const Affine& toSpace, const Rect& local, Color color,
                  float borderScale) override {
    if (!sprite || color.a <= 0.002f || local.w <= 0 || local.h <= 0) return DrawContext::drawSliced(sprite, toSpace, local, color, borderScale);
    const Affine m = toPixels_ * toSpace;
    if (!visible(m, local)) return;
    const Vec2 ax = m.applyVector({local.w, 0}), ay = m.applyVector({0, local.h});
    const float w = ax.length(), h = ay.length();
    const float cornerPixels = borderScale * ay.length() / local.h * (space_ == Space::World ? 1 / sprite->pixelsPerUnit : 1);
    if (CachedTexture* t = r_.slicedTexture(*sprite, int(std::lround(w)), int(std::lround(h)), cornerPixels))
      return copy(*t, SDL_Rect{0, 0, t->w, t->h}, m.apply(local.center()), w, h, ax, m.determinant() > 0, color, false,
                  false, true);
    DrawContext::drawSliced(sprite, toSpace, local, color, borderScale);
  }

  void drawText(FontWeight weight, float size, std::string_view utf8, const Affine& toSpace, const Rect& local,
                Color color) override {
    if (utf8.empty() || color.a <= 0.002f || local.w <= 0) return;
    const Affine m = toPixels_ * toSpace;
    if (!visible(m, local)) return;
    const Vec2 ax = m.applyVector({1, 0}), ay = m.applyVector({0, 1});
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * ay.length())));
    CachedTexture* t = r_.textTexture(engine_.assets().fonts(), weight, pixelSize, utf8,
                                      SDL_Color{channel(color.r), channel(color.g), channel(color.b), 255});
    if (!t) return;
    color = {1, 1, 1, color.a};
    const float boxW = local.w * ax.length();
    // Rendered at the pixel size, a run is within a few pixels of its measured width: drawn 1:1
    // (crisp, and cheap for the software renderer), cut to the box so it never spills out.
    if (std::abs(t->w - boxW) <= std::max(3.0f, boxW * 0.04f)) {
      const int w = std::min(t->w, int(std::ceil(boxW)));
      const float localH = t->h / std::max(ay.length(), 1e-6f);
      const Rect box{local.x, local.yMax() - localH, float(w) / std::max(ax.length(), 1e-6f), localH};
      copy(*t, SDL_Rect{0, 0, w, t->h}, m.apply(box.center()), float(w), float(t->h), m.applyVector({box.w, 0}),
           m.determinant() > 0, color, false, false, true);
      return;
    }
    const float h = t->h * (boxW / std::max(1, t->w));
    const float localH = h / std::max(ay.length(), 1e-6f);
    const Rect box{local.x, local.yMax() - localH, local.w, localH};
    copy(*t, SDL_Rect{0, 0, t->w, t->h}, m.apply(box.center()), boxW, h, m.applyVector({box.w, 0}), m.determinant() > 0,
         color, false, false, false);
  }

  Rect clip() const override {
    const SDL_Rect& c = clipPixels_.back();
    const Vec2 a = fromPixels_.apply({float(c.x), float(c.y)});
    const Vec2 b = fromPixels_.apply({float(c.x + c.w), float(c.y + c.h)});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  float pixelsPerUnit() const override { return unitPixels_; }

  enum class Space { Canvas, World };
  void setSpace(Space s) { space_ = s; }

 private:
  static SDL_Rect bounds(const Affine& m, const Rect& local) {
    const Vec2 p[4] = {m.apply({local.x, local.y}), m.apply({local.xMax(), local.y}), m.apply({local.x, local.yMax()}),
                       m.apply({local.xMax(), local.yMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    return {int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1) - std::floor(x0)), int(std::ceil(y1) - std::floor(y0))};
  }
  bool visible(const Affine& m, const Rect& local) const {
    const SDL_Rect b = bounds(m, local);
    return SDL_HasIntersection(&b, &clipPixels_.back());
  }
  void applyClip() {}

  // `snap`: the texture was made for this size; an upright copy lands on whole pixels so the
  // software renderer copies it without resampling.
  void copy(const CachedTexture& t, const SDL_Rect& src, Vec2 center, float w, float h, Vec2 xAxis, bool mirrored,
            Color color, bool flipX, bool flipY, bool snap) {
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // Output pixels run y down, so an unmirrored picture has a negative determinant here; a
    // mirror shows as a turn of the x axis plus a vertical flip.
    if (mirrored) flip ^= SDL_FLIP_VERTICAL;
    double angle = std::atan2(xAxis.y, xAxis.x) * 180.0 / 3.14159265358979;
    if (std::abs(angle) < 0.01) angle = 0;
    DrawCommand c;
    c.texture = t.texture;
    c.serial = t.texture == r_.white ? Renderer::Impl::whiteSerial : t.serial;
    c.src = src;
    c.r = channel(color.r), c.g = channel(color.g), c.b = channel(color.b), c.a = channel(color.a);
    c.blend = t.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    c.flip = flip;
    c.clip = clipPixels_.back();
    SDL_Rect box;
    if (snap && angle == 0 && std::abs(w - src.w) < 1.5f && std::abs(h - src.h) < 1.5f) {
      c.exact = true;
      c.dst = {int(std::lround(center.x - src.w / 2.0f)), int(std::lround(center.y - src.h / 2.0f)), src.w, src.h};
      box = c.dst;
    } else {
      c.dstF = {center.x - w / 2, center.y - h / 2, w, h};
      c.angle = angle;
      // A turned box reaches as far as its diagonal.
      const float reach = angle == 0 ? 0 : std::sqrt(w * w + h * h) / 2;
      const float hw = std::max(w / 2, reach), hh = std::max(h / 2, reach);
      box = {int(std::floor(center.x - hw)) - 1, int(std::floor(center.y - hh)) - 1, int(std::ceil(2 * hw)) + 3,
             int(std::ceil(2 * hh)) + 3};
    }
    if (t.texture == r_.white && angle == 0) {
      // Plain rectangles are fills, far cheaper than stretching a tinted pixel; the fill covers
      // exactly its rectangle, which is what it hides of what lies below.
      c.texture = nullptr;
      c.exact = true;
      c.dst = {int(std::lround(center.x - w / 2)), int(std::lround(center.y - h / 2)), int(std::lround(w)), int(std::lround(h))};
      c.blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
      c.dstF = {};
      c.flip = 0;
      box = c.dst;
    }
    const SDL_Rect wholeDst = c.dst;
    if (c.exact && c.flip == 0 && t.texture != r_.white && t.pieces.empty()) {
      // Only the inked part of the picture is copied: blending transparent margins costs as
      // much as blending pixels that show.
      SDL_Rect inked;
      if (!SDL_IntersectRect(&c.src, &t.ink, &inked)) return;
      c.dst = {c.dst.x + inked.x - c.src.x, c.dst.y + inked.y - c.src.y, inked.w, inked.h};
      c.src = inked;
      box = c.dst;
    }
    if (!SDL_IntersectRect(&box, &c.clip, &c.bounds)) return;
    if (c.exact && c.flip == 0 && c.a == 255 && !t.pieces.empty() && src.x == 0 && src.y == 0 && src.w == t.w &&
        src.h == t.h) {
      for (const auto& [piece, solid] : t.pieces) {
        DrawCommand part = c;
        part.src = piece;
        part.dst = {wholeDst.x + piece.x, wholeDst.y + piece.y, piece.w, piece.h};
        part.blend = solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (SDL_IntersectRect(&part.dst, &c.clip, &part.bounds)) r_.commands.push_back(part);
      }
      ++r_.stats.draws;
      return;
    }
    r_.commands.push_back(c);
    ++r_.stats.draws;
  }

  Renderer::Impl& r_;
  Engine& engine_;
  Affine toPixels_, fromPixels_;
  float unitPixels_;
  std::vector<SDL_Rect> clipPixels_;
  Space space_ = Space::Canvas;
};

void drawCanvasTree(SdlContext& context, GameObject& o, float alpha) {
  if (!o.activeInHierarchy()) return;
  if (auto* g = o.getComponent<CanvasGroup>()) {
    alpha *= g->alpha;
    if (alpha <= 0.002f) return;
  }
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->draw(context, alpha);
  const bool masks = o.getComponent<RectMask>() != nullptr;
  if (masks) {
    context.pushClip(matrixOf(o), rectOf(o));
    if (context.clipEmpty()) {
      context.popClip();
      return;
    }
  }
  for (GameObject* child : o.children()) drawCanvasTree(context, *child, alpha);
  if (masks) context.popClip();
}

void collectSprites(GameObject& o, std::vector<SpriteRenderer*>& out) {
  if (!o.activeInHierarchy() || o.getComponent<Canvas>()) return;
  for (auto* s : o.getComponents<SpriteRenderer>())
    if (s->enabled()) out.push_back(s);
  for (GameObject* child : o.children()) collectSprites(*child, out);
}

}  // namespace

void Renderer::Impl::draw(Engine& engine) {
  ++frame;
  stats = {};
  const Screen& screen = engine.screen();
  const int W = outputWidth(), H = outputHeight();
  const Rect area = screen.gameArea();
  const SDL_Rect areaPixels{int(area.x), int(H - area.yMax()), int(std::ceil(area.w)), int(std::ceil(area.h))};
  // The letterbox: only the bars beside or above and below the game area.
  if (areaPixels.x > 0) {
    fillPixels(SDL_Rect{0, 0, areaPixels.x, H}, letterbox);
    fillPixels(SDL_Rect{areaPixels.x + areaPixels.w, 0, W - areaPixels.x - areaPixels.w, H}, letterbox);
  }
  if (areaPixels.y > 0) {
    fillPixels(SDL_Rect{0, 0, W, areaPixels.y}, letterbox);
    fillPixels(SDL_Rect{0, areaPixels.y + areaPixels.h, W, H - areaPixels.y - areaPixels.h}, letterbox);
  }

  Camera* camera = Camera::main(engine);
  fillPixels(areaPixels, camera ? camera->backgroundColor : Color::rgb(14, 16, 38));
  if (camera) {
    std::vector<SpriteRenderer*> sprites;
    for (GameObject* root : engine.roots()) collectSprites(*root, sprites);
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](SpriteRenderer* a, SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    const Affine view = camera->worldToScreen();
    SdlContext world(*this, engine, view, view.axisScale().x);
    world.setSpace(SdlContext::Space::World);
    for (SpriteRenderer* s : sprites) s->draw(world, 1.0f);
  }

  engine.ui().layout();
  const float scale = screen.canvasScale();
  for (GameObject* canvas : engine.ui().canvasesInOrder()) {
    SdlContext ui(*this, engine, Affine::translate({area.x, area.y}) * Affine::scale({scale, scale}), scale);
    drawCanvasTree(ui, *canvas, 1.0f);
  }

  if (frame % 60 == 0) {
    evict(sprites);
    evict(texts);
    for (auto it = recentSizes.begin(); it != recentSizes.end();) {
      std::erase_if(it->second, [&](uint64_t f) { return frame - f > 30; });
      it = it->second.empty() ? recentSizes.erase(it) : std::next(it);
    }
  }
  flush();
  stats.cachedTextures = sprites.size() + texts.size();
  stats.redrawnPixels = redrawnPixels;
  last = stats;
}

// --- the public face --------------------------------------------------------------------------

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::offscreen(int width, int height, Log& log, std::string& error) {
  auto impl = std::make_unique<Impl>(log);
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!impl->surface) {
    error = SDL_GetError();
    return nullptr;
  }
  impl->sdl = SDL_CreateSoftwareRenderer(impl->surface);
  if (!impl->sdl) {
    error = SDL_GetError();
    return nullptr;
  }
  impl->ownsRenderer = true;
  impl->keepsPixels = true;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::forNative(void* nativeRenderer, Log& log) {
  auto impl = std::make_unique<Impl>(log);
  impl->sdl = static_cast<SDL_Renderer*>(nativeRenderer);
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::render(Engine& engine) { impl_->draw(engine); }

void Renderer::invalidate() { impl_->previousValid = false; }

void Renderer::present() {
  if (!impl_->surface) SDL_RenderPresent(impl_->sdl);
}

const Renderer::Stats& Renderer::lastFrame() const { return impl_->last; }
int Renderer::width() const { return impl_->outputWidth(); }
int Renderer::height() const { return impl_->outputHeight(); }

bool Renderer::screenshot(Engine& engine, const std::filesystem::path& file, std::string& error) {
  const int W = int(Screen::referenceWidth), H = int(Screen::referenceHeight);
  Screen& screen = engine.screen();
  const int oldW = screen.width(), oldH = screen.height();
  const float oldDensity = screen.pixelDensity();
  SDL_Texture* target = SDL_CreateTexture(impl_->sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot != nullptr;
  // The phone's picture: the scene laid out and drawn at the reference size, whatever the window.
  screen.setSize(W, H);
  if (ok && impl_->surface && impl_->surface->w == W && impl_->surface->h == H) {
    impl_->draw(engine);
    ok = SDL_BlitSurface(impl_->surface, nullptr, shot, nullptr) == 0;
  } else if (ok && target && SDL_SetRenderTarget(impl_->sdl, target) == 0) {
    // A fresh target holds nothing yet: draw all of it, and the next frame all of the output.
    impl_->previousValid = false;
    impl_->draw(engine);
    ok = SDL_RenderReadPixels(impl_->sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    SDL_SetRenderTarget(impl_->sdl, nullptr);
    impl_->previousValid = false;
  } else {
    ok = false;
  }
  if (!ok) error = SDL_GetError();
  screen.setSize(oldW, oldH, oldDensity);
  if (ok && IMG_SavePNG(shot, file.c_str()) != 0) {
    error = IMG_GetError();
    ok = false;
  }
  if (shot) SDL_FreeSurface(shot);
  if (target) SDL_DestroyTexture(target);
  return ok;
}

}  // namespace platform
