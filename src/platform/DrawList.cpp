#include "platform/DrawList.h"

#include <algorithm>
#include <unordered_map>

#include "platform/ScaledBlend.h"
#include "platform/SolidBlend.h"

namespace platform {
namespace {

constexpr int solidTile = 256;

uint64_t hashOf(const DrawCommand& c) {
  uint64_t h = c.serial * 0x9E3779B97F4A7C15ull;
  auto mix = [&h](int64_t v) { h = (h ^ static_cast<uint64_t>(v)) * 0x100000001B3ull; };
  mix(c.dst.x), mix(c.dst.y), mix(c.dst.w), mix(c.dst.h), mix(c.src.x), mix(c.src.y);
  mix(static_cast<int64_t>(c.dstF.x * 64)), mix(static_cast<int64_t>(c.dstF.y * 64)), mix(c.a), mix(c.r), mix(c.clip.x);
  return h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

long area(const SDL_Rect& r) { return long(r.w) * long(r.h); }

}  // namespace

DrawList::~DrawList() {
  for (auto& [colour, s] : solids_) SDL_DestroyTexture(s.texture);
}

SDL_Texture* DrawList::solid(SDL_Renderer* sdl, const DrawCommand& c) {
  Solid& s = solids_[(uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b];
  s.lastUsed = flushes_;
  if (s.texture && s.renderer == sdl) return s.texture;
  if (s.texture) SDL_DestroyTexture(s.texture);
  s = Solid{nullptr, sdl, flushes_};
  // Without an alpha channel the copy blends by the texture's alpha alone, the fast way.
  SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, solidTile, solidTile, 32, SDL_PIXELFORMAT_RGB888);
  if (!plain) return nullptr;
  SDL_FillRect(plain, nullptr, SDL_MapRGB(plain->format, c.r, c.g, c.b));
  s.texture = SDL_CreateTextureFromSurface(sdl, plain);
  SDL_FreeSurface(plain);
  if (s.texture) SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
  return s.texture;
}

void DrawList::execute(SDL_Renderer* sdl, const DrawCommand& c, const SDL_Rect& clip) {
  SDL_Rect effective;
  if (!SDL_IntersectRect(&c.clip, &clip, &effective)) return;
  SDL_RenderSetClipRect(sdl, &effective);
  if (!c.texture && c.blend == SDL_BLENDMODE_BLEND && c.a < 255 && long(c.dst.w) * c.dst.h >= 4096) {
    SDL_Rect area;
    if (!SDL_IntersectRect(&c.dst, &effective, &area)) return;
    if (direct_) {
      SDL_RenderFlush(sdl);  // what lies below lands first
      blendSolid(direct_, area, c.r, c.g, c.b, c.a);
      return;
    }
    if (SDL_Texture* t = solid(sdl, c)) {
      // A small plain picture laid over the area tile by tile: no large texture to make when a
      // colour is first seen (a whole screen's took 20 ms).
      SDL_SetTextureAlphaMod(t, c.a);
      for (int y = area.y; y < area.y + area.h; y += solidTile)
        for (int x = area.x; x < area.x + area.w; x += solidTile) {
          const SDL_Rect tile{x, y, std::min(solidTile, area.x + area.w - x), std::min(solidTile, area.y + area.h - y)};
          const SDL_Rect src{0, 0, tile.w, tile.h};
          SDL_RenderCopy(sdl, t, &src, &tile);
        }
      return;
    }
  }
  if (!c.texture) {
    SDL_SetRenderDrawBlendMode(sdl, c.blend);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(sdl, &c.dst);
    return;
  }
  // Whole-pixel copies that are neither faded nor tinted stay with the renderer, whose own copy of
  // those is quick; a faded one (every copy of a screen fading in) takes its general path too.
  const bool modulated = c.a != 255 || (c.r & c.g & c.b) != 255;
  if (direct_ && (!c.exact || modulated) && c.angle == 0 &&
      (c.blend == SDL_BLENDMODE_BLEND || c.blend == SDL_BLENDMODE_NONE) && drawScaledDirectly(sdl, c, effective))
    return;
  if (!c.exact && c.angle == 0) ++slowScaled_;
  SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(c.texture, c.a);
  SDL_SetTextureBlendMode(c.texture, c.blend);
  if (c.exact && c.flip == 0) SDL_RenderCopy(sdl, c.texture, &c.src, &c.dst);
  else if (c.exact) SDL_RenderCopyEx(sdl, c.texture, &c.src, &c.dst, 0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
  else SDL_RenderCopyExF(sdl, c.texture, &c.src, &c.dstF, c.angle, nullptr, static_cast<SDL_RendererFlip>(c.flip));
}

// The software renderer's scaled or faded copy blends each pixel through its general path, and an
// unturned scaled one still goes through a turned copy's intermediate pictures: a whole screen
// springing open took some 30 ms a frame so. A picture whose pixels can be read is drawn here
// instead.
bool DrawList::drawScaledDirectly(SDL_Renderer* sdl, const DrawCommand& c, const SDL_Rect& clip) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(c.texture, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
      format != SDL_PIXELFORMAT_ARGB8888)
    return false;
  SDL_RenderFlush(sdl);  // what lies below lands first
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(c.texture, nullptr, &pixels, &pitch) != 0) return false;
  ScaledCopy copy;
  copy.src = c.src;
  copy.dst = c.exact ? SDL_FRect{float(c.dst.x), float(c.dst.y), float(c.dst.w), float(c.dst.h)} : c.dstF;
  copy.flipX = c.flip & SDL_FLIP_HORIZONTAL;
  copy.flipY = c.flip & SDL_FLIP_VERTICAL;
  copy.r = c.r, copy.g = c.g, copy.b = c.b, copy.a = c.a;
  copy.blend = c.blend == SDL_BLENDMODE_BLEND;
  copyScaled(direct_, clip, PixelSource{static_cast<const uint32_t*>(pixels), pitch, w, h}, copy);
  SDL_UnlockTexture(c.texture);
  return true;
}

// The places where this frame's copies differ from the last frame's, as a few rectangles.
std::vector<SDL_Rect> DrawList::changedAreas(const SDL_Rect& output) const {
  std::unordered_multimap<uint64_t, const DrawCommand*> before;
  for (const DrawCommand& c : previous_) before.emplace(hashOf(c), &c);
  std::vector<SDL_Rect> areas;
  auto add = [&areas](const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    areas.push_back(r);
  };
  std::vector<const DrawCommand*> matched;
  bool orderKept = true;
  std::size_t lastMatch = 0;
  for (const DrawCommand& c : commands_) {
    auto range = before.equal_range(hashOf(c));
    auto hit = range.second;
    // Of equal commands (the pieces of a pile resting on one spot), the first one at or after the
    // last match: taking any other would read as a change of order and redraw everything.
    std::size_t hitIndex = 0;
    bool hitInOrder = false;
    for (auto it = range.first; it != range.second; ++it) {
      if (!(*it->second == c)) continue;
      const std::size_t index = static_cast<std::size_t>(it->second - previous_.data());
      const bool inOrder = index >= lastMatch;
      if (hit == range.second || (inOrder && (!hitInOrder || index < hitIndex)) ||
          (!inOrder && !hitInOrder && index < hitIndex)) {
        hit = it;
        hitIndex = index;
        hitInOrder = inOrder;
      }
    }
    if (hit == range.second) {
      add(c.bounds);
    } else {
      const std::size_t index = static_cast<std::size_t>(hit->second - previous_.data());
      orderKept = orderKept && index >= lastMatch;
      lastMatch = index;
      before.erase(hit);
    }
  }
  for (auto& [h, c] : before) add(c->bounds);  // gone: what lay under it shows again
  if (!orderKept) return {output};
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
std::vector<SDL_Rect> DrawList::uncovered(std::size_t index, const SDL_Rect& area) const {
  std::vector<SDL_Rect> region;
  SDL_Rect start;
  if (!SDL_IntersectRect(&commands_[index].bounds, &area, &start)) return region;
  region.push_back(start);
  for (std::size_t j = index + 1; j < commands_.size() && !region.empty(); ++j) {
    const DrawCommand& o = commands_[j];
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

void DrawList::run(SDL_Renderer* sdl, std::size_t index, const SDL_Rect& area) {
  const DrawCommand& c = commands_[index];
  if (c.texture || c.blend != SDL_BLENDMODE_NONE) return execute(sdl, c, area);
  for (const SDL_Rect& part : uncovered(index, area)) execute(sdl, c, part);
}

void DrawList::fill(const SDL_Rect& r, Uint8 red, Uint8 green, Uint8 blue, const SDL_Rect& output) {
  DrawCommand c;
  c.texture = nullptr;  // a plain fill
  c.src = {0, 0, 1, 1};
  c.exact = true;
  c.dst = r;
  c.r = red, c.g = green, c.b = blue;
  c.blend = SDL_BLENDMODE_NONE;
  c.clip = output;
  if (SDL_IntersectRect(&r, &c.clip, &c.bounds)) commands_.push_back(c);
}

void DrawList::replaceTail(std::size_t from, const DrawCommand& with) {
  commands_.resize(std::min(from, commands_.size()));
  commands_.push_back(with);
}

long DrawList::flush(SDL_Renderer* sdl, const SDL_Rect& output, bool patch, SDL_Surface* pixels) {
  slowScaled_ = 0;
  direct_ = blendsDirectly(pixels) && pixels->w == output.w && pixels->h == output.h ? pixels : nullptr;
  long redrawn = 0;
  if (patch && previousValid_) {
    for (const SDL_Rect& a : changedAreas(output)) {
      redrawn += area(a);
      for (std::size_t i = 0; i < commands_.size(); ++i)
        if (SDL_HasIntersection(&commands_[i].bounds, &a)) run(sdl, i, a);
    }
  } else {
    redrawn = area(output);
    for (std::size_t i = 0; i < commands_.size(); ++i) run(sdl, i, output);
  }
  SDL_RenderSetClipRect(sdl, nullptr);
  SDL_RenderFlush(sdl);
  direct_ = nullptr;
  // Colours not filled for a few seconds give their pictures back.
  if (++flushes_ % 60 == 0)
    std::erase_if(solids_, [this](auto& entry) {
      if (flushes_ - entry.second.lastUsed <= 240) return false;
      SDL_DestroyTexture(entry.second.texture);
      return true;
    });
  previous_.swap(commands_);
  commands_.clear();
  previousValid_ = patch;
  previousShown_ = true;
  return redrawn;
}

}  // namespace platform
