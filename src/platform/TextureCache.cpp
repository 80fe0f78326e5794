#include "platform/TextureCache.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/PictureDiskCache.h"
#include "platform/PictureScan.h"
#include "platform/SdlPictures.h"
#include "platform/Sprite.h"

namespace platform {
namespace {

constexpr int maxRaster = 4096;
constexpr uint64_t keepUnusedFrames = 120;
constexpr uint64_t animationWindow = 30;
// A large picture that sliced copies are composed from takes a tenth of a second to make again:
// the menu's screens share one, opened now and then, and a match played between two openings
// must not cost the next one that tenth (ten minutes of frames).
constexpr uint64_t keepLargeNaturalFrames = 36000;
constexpr long largePicturePixels = 512 * 512;
constexpr int tileSide = 64;  // of the tiles a large see-through picture is copied in
// A picture held at one size this long has stopped growing: it gets its exact raster.
constexpr uint64_t settleFrames = 45;
// A picture whose size was animated this recently goes on in size steps from its first new
// size: the ball's shadow grows and shrinks with every change of speed, with lulls between.
constexpr uint64_t recentlyAnimatedFrames = 3600;
// Turned rasters are for pictures of moderate size (flippers, portals, the ball); more than
// this in all and further turns are copied turned instead.
constexpr int maxTurnedSide = 512;
constexpr std::size_t turnedBudgetBytes = std::size_t(24) << 20;
// A turned raster of a portal takes about four turned copies' time: a picture's first turn is
// spread over frames, one new raster a frame, the others copied turned meanwhile.
constexpr int newTurnsPerFrame = 1;
constexpr int largePixels = 250000;
// Sliced copies are keyed by the picture's generation (the low bits) and their corner size above
// bit 40; their animation is tracked apart from the picture's own.
constexpr uint64_t generationMask = (uint64_t(1) << 40) - 1;
constexpr uint64_t slicedAnimationBit = uint64_t(1) << 63;
constexpr uint64_t turnedAnimationBit = uint64_t(1) << 62;
constexpr uint64_t textAnimationBit = uint64_t(1) << 61;
// What is made ahead for hidden UI stays this long unless made ahead again: the renderer goes
// over the hidden screens again every few seconds while they are listed.
constexpr uint64_t keepAheadFrames = 1800;
// A picture or text borrowed while its size moves may be drawn from one this much smaller (a
// spring's overshoot) or, since it is fading in from nothing, any amount larger.
constexpr float mostBorrowedGrowth = 1.25f;

// Raster sizes come in steps of about 19 %, so a growing picture is redone a few times, not
// every frame, and is never drawn from a raster much smaller than it appears.
int sizeStep(float factor, int perOctave = 4) {
  return static_cast<int>(std::ceil(float(perOctave) * std::log2(std::max(factor, 1.0f / 64)) - 1e-4f));
}
float stepFactor(int step, int perOctave = 4) { return std::exp2(static_cast<float>(step) / float(perOctave)); }

template <class Map>
void evict(Map& map, uint64_t frame) {
  for (auto it = map.begin(); it != map.end();) {
    if (frame - it->second.lastUsed > keepUnusedFrames && it->second.keptUntil <= frame) {
      SDL_DestroyTexture(it->second.texture);
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

TextureCache::~TextureCache() {
  releasePrepared();
  for (Job& j : jobs_) freeJob(j);
  for (auto& [k, t] : prepared_) SDL_DestroyTexture(t.texture);
  for (auto& [k, t] : sprites_) SDL_DestroyTexture(t.texture);
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
  for (auto& [k, t] : turned_) SDL_DestroyTexture(t.texture);
  for (auto& [k, n] : naturals_) SDL_FreeSurface(n.surface);
  if (white_.texture) SDL_DestroyTexture(white_.texture);
}

void TextureCache::beginFrame() {
  ++frame_;
  rasterizations_ = largeRasterizations_ = textRenders_ = newTurns_ = 0;
}

void TextureCache::endFrame() {
  if (frame_ % 60 != 0) return;
  evict(sprites_, frame_);
  evict(texts_, frame_);
  evictTurned();
  for (auto it = naturals_.begin(); it != naturals_.end();) {
    const Natural& n = it->second;
    const bool large = n.surface->w * n.surface->h >= largePixels;
    if (frame_ - n.lastUsed > (large ? keepLargeNaturalFrames : keepUnusedFrames)) {
      // One made ahead and never drawn was a wrong guess: it is not made ahead again.
      if (n.used) naturalsAsked_.erase(it->first);
      SDL_FreeSurface(n.surface);
      it = naturals_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = prepared_.begin(); it != prepared_.end();) {
    if (!waiting_.contains(it->first) && !kept(it->second) && frame_ - it->second.lastUsed > keepUnusedFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = prepared_.erase(it);
    } else {
      ++it;
    }
  }
  keptBytes_ = 0;
  auto count = [this](const auto& map) {
    for (const auto& [k, t] : map)
      if (kept(t)) keptBytes_ += std::size_t(t.w) * std::size_t(t.h) * 4;
  };
  count(sprites_);
  count(texts_);
  count(prepared_);
  for (auto it = motions_.begin(); it != motions_.end();) {
    SizeMotion& m = it->second;
    std::erase_if(m.changes, [&](uint64_t f) { return frame_ - f > animationWindow; });
    const bool forgotten =
        m.changes.empty() && (m.lastAnimated == 0 || frame_ - m.lastAnimated > recentlyAnimatedFrames);
    it = forgotten ? motions_.erase(it) : std::next(it);
  }
}

// A spinning picture comes back to each of its turns only once a turn, which may take longer
// than an unused raster is kept: its turns stay as long as any of them is drawn.
void TextureCache::evictTurned() {
  std::map<std::tuple<uint64_t, int, int, int>, uint64_t> drawn;  // (picture, w, h, flip): last drawn at any turn
  for (const auto& [k, t] : turned_) {
    uint64_t& last = drawn[{std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k) & 3}];
    last = std::max(last, t.lastUsed);
  }
  for (auto it = turned_.begin(); it != turned_.end();) {
    const auto& [id, w, h, turn] = it->first;
    if (frame_ - drawn[{id, w, h, turn & 3}] > keepUnusedFrames) {
      turnedBytes_ -= std::size_t(it->second.w) * std::size_t(it->second.h) * 4;
      SDL_DestroyTexture(it->second.texture);
      it = turned_.erase(it);
    } else {
      ++it;
    }
  }
}

const CachedTexture& TextureCache::white() {
  if (!white_.texture) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    white_.texture = SDL_CreateTextureFromSurface(sdl_, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(white_.texture, SDL_BLENDMODE_BLEND);
    white_.w = white_.h = 1;
    white_.opaque = true;
    white_.ink = {0, 0, 1, 1};
    white_.serial = whiteSerial;
  }
  return white_;
}

CachedTexture* TextureCache::find(std::map<Key, CachedTexture>& map, const Key& key) {
  auto it = map.find(key);
  if (it == map.end()) return nullptr;
  it->second.lastUsed = frame_;
  return &it->second;
}

// One picture shown at several sizes at once (an icon in a list and in a title) needs them all
// in one frame; a picture whose size is animated needs a new one frame after frame. Asked only
// for sizes that are not cached.
bool TextureCache::animating(uint64_t id, int w, int h) {
  SizeMotion& m = motions_[id];
  if (w != m.w || h != m.h) {
    if (m.changes.empty() || m.changes.back() != frame_) m.changes.push_back(frame_);
    m.w = w, m.h = h, m.since = frame_;
  }
  std::erase_if(m.changes, [&](uint64_t f) { return frame_ - f > animationWindow; });
  const bool recently = m.lastAnimated != 0 && frame_ - m.lastAnimated <= recentlyAnimatedFrames;
  const bool moving = (m.changes.size() >= 3 || recently) && frame_ - m.since < settleFrames;
  if (moving) m.lastAnimated = frame_;
  return moving;
}

CachedTexture* TextureCache::sprite(const SpriteData& sprite, int w, int h) {
  w = std::clamp(w, 1, maxRaster);
  h = std::clamp(h, 1, maxRaster);
  if (!sprite.svg) w = h = 0;  // PNGs have the pixels they have
  if (CachedTexture* t = find(sprites_, {sprite.generation, w, h})) return t;
  if (CachedTexture* t = takePrepared({sprite.generation, w, h})) return t;
  CachedTexture* made;
  const bool moving = sprite.svg && animating(sprite.generation, w, h);
  if (!moving && sprite.svg && w * h < largePixels && motions_[sprite.generation].since == frame_) {
    // A small picture at a size new this frame, below one made ahead for it (one that grows in
    // from there): drawn from that as if its size were animated, until it settles at one size.
    // It spares the frame that shows it first a raster, and one per frame of a growth that has
    // not yet been seen to move.
    if (CachedTexture* t = nearestLarger(sprite.generation, w, h, true)) {
      motions_[sprite.generation].lastAnimated = frame_;
      return t;
    }
  }
  if (moving) {
    // One raster per size step of each side, scaled when drawn. The sides step apart: a picture
    // stretched tall would otherwise be made as wide as it is tall, many times the pixels it
    // covers (a row picture of 256 x 96 drawn 768 x 2306 came out 6144 x 2304).
    const int stepX = sizeStep(float(w) / std::max(1, sprite.width));
    const int stepY = sizeStep(float(h) / std::max(1, sprite.height));
    const Key key{sprite.generation, -1 - stepX, -1 - stepY};
    if (CachedTexture* t = find(sprites_, key)) return t;
    if (CachedTexture* t = nearestLarger(sprite.generation, w, h)) return t;
    const int rw = std::min(maxRaster, int(std::ceil(sprite.width * stepFactor(stepX))));
    const int rh = std::min(maxRaster, int(std::ceil(sprite.height * stepFactor(stepY))));
    made = store(key, rasterize(sprite, rw, rh));
  } else {
    made = storeWhole({sprite.generation, w, h}, sprite, w, h);
  }
  if (made) return made;
  // A picture that loaded but cannot be rasterized: one log line, then the placeholder.
  if (sprite.generation == Assets::placeholderSprite()->generation) return nullptr;
  if (failed_.insert(sprite.generation).second)
    log_.write("Sprite '" + sprite.path + "' couldn't be drawn: " + IMG_GetError());
  return this->sprite(*Assets::placeholderSprite(), w, h);
}

CachedTexture* TextureCache::nearestLarger(uint64_t generation, int w, int h, bool madeAheadOnly) {
  // Scaled down by more than this, thin lines start to shimmer.
  constexpr float mostShrink = 2.75f;
  CachedTexture* best = nullptr;
  CachedTexture* below = nullptr;  // one kept for hidden UI, a little smaller
  auto consider = [&](CachedTexture& t, bool ahead) {
    const bool larger = t.w >= w && t.h >= h;
    if (larger && ((t.w <= w * mostShrink && t.h <= h * mostShrink) || ahead) && (!best || t.w * t.h < best->w * best->h)) best = &t;
    if (!larger && ahead && t.w * mostBorrowedGrowth >= w && t.h * mostBorrowedGrowth >= h &&
        (!below || t.w * t.h > below->w * below->h))
      below = &t;
  };
  for (auto it = sprites_.lower_bound({generation, std::numeric_limits<int>::min(), 0});
       it != sprites_.end() && std::get<0>(it->first) == generation; ++it)
    if (!madeAheadOnly || kept(it->second)) consider(it->second, kept(it->second));
  for (auto& [key, t] : prepared_)
    if (std::get<0>(key) == generation) consider(t, kept(t));
  if (!best) best = below;
  if (!best) return nullptr;
  best->lastUsed = frame_;
  return best;
}

// While a sliced picture's size is animated, a copy already composed is drawn scaled: the
// smallest one at least as large as asked for (shrinking stays crisp), else the largest.
CachedTexture* TextureCache::nearestSliced(uint64_t generation, int w, int h) {
  CachedTexture* above = nullptr;
  CachedTexture* largest = nullptr;
  for (auto& [key, t] : sprites_) {
    const auto [id, kw, kh] = key;
    if ((id & generationMask) != generation || kw <= 0 || (id >> 40) == 0) continue;
    if (!largest || kw * kh > largest->w * largest->h) largest = &t;
    if (kw >= w && kh >= h && (!above || kw * kh < above->w * above->h)) above = &t;
  }
  CachedTexture* t = above ? above : largest;
  if (t) t->lastUsed = frame_;
  return t;
}

TextureCache::Key TextureCache::slicedKey(uint64_t generation, int w, int h, float cornerPixels) {
  return {generation ^ (uint64_t(1000000 + std::lround(cornerPixels * 1000)) << 40), std::clamp(w, 1, maxRaster),
          std::clamp(h, 1, maxRaster)};
}

CachedTexture* TextureCache::sliced(const SpriteData& sprite, int w, int h, float cornerPixels) {
  if (!sprite.svg) return nullptr;
  const Key key = slicedKey(sprite.generation, w, h, cornerPixels);
  std::tie(std::ignore, w, h) = key;
  if (CachedTexture* t = find(sprites_, key)) return t;
  // The corner size scales with the picture, so it is left out here: a panel whose size is
  // animated would otherwise look like a new picture in every frame and be composed anew each
  // time (a screen springing open made twenty full-size copies).
  const uint64_t motion = sprite.generation | slicedAnimationBit;
  const bool moving = animating(motion, w, h);
  if (moving || motions_[motion].since == frame_) {
    // A hidden screen's panel made ahead at rest: drawn from that from its first frame on.
    for (const auto& [k, t] : sprites_)
      if ((std::get<0>(k) & generationMask) == sprite.generation && (std::get<0>(k) >> 40) != 0 && kept(t)) {
        motions_[motion].lastAnimated = frame_;
        return nearestSliced(sprite.generation, w, h);
      }
  }
  if (moving) return nearestSliced(sprite.generation, w, h);
  return makeSliced(sprite, key, cornerPixels);
}

CachedTexture* TextureCache::slicedAtRest(const SpriteData& sprite, int w, int h, float cornerPixels) {
  if (!sprite.svg) return nullptr;
  const Key key = slicedKey(sprite.generation, w, h, cornerPixels);
  if (CachedTexture* t = find(sprites_, key)) return t;
  return makeSliced(sprite, key, cornerPixels);
}

CachedTexture* TextureCache::makeSliced(const SpriteData& sprite, const Key& key, float cornerPixels) {
  const auto [id, w, h] = key;
  SDL_Surface* natural =
      this->natural(sprite, int(std::ceil(sprite.width * cornerPixels)), int(std::ceil(sprite.height * cornerPixels)));
  if (!natural) return nullptr;
  int corners[4];
  SDL_Surface* out = composeSliced(natural, sprite, w, h, corners);
  if (!out) return nullptr;
  auto pieces = opaquePieces(out, corners[0], corners[1], corners[2], corners[3]);
  // Its pieces come from its slices, not from tiles.
  CachedTexture entry = makeEntry(out);
  if (!entry.texture) return nullptr;
  if (!entry.opaque) entry.pieces = std::move(pieces);
  ++rasterizations_;
  largeRasterizations_ += entry.w * entry.h >= largePixels;
  return &(sprites_[key] = entry);
}

SDL_Surface* TextureCache::natural(const SpriteData& sprite, int w, int h) {
  w = std::clamp(w, 1, maxRaster);
  h = std::clamp(h, 1, maxRaster);
  const Key key{sprite.generation, w, h};
  for (auto j = jobs_.begin(); j != jobs_.end(); ++j) {
    if (j->key != key || !j->keepPixels) continue;
    // Wanted before it was made: the rest of it now.
    Job job = std::move(*j);
    jobs_.erase(j);
    while (!stripStep(job)) {
    }
    ++largeRasterizations_;
    break;
  }
  if (auto it = naturals_.find(key); it != naturals_.end()) {
    it->second.lastUsed = frame_;
    it->second.used = true;
    return it->second.surface;
  }
  SDL_Surface* s = rasterize(sprite, w, h);
  if (!s) return nullptr;
  largeRasterizations_ += w * h >= largePixels;
  return (naturals_[key] = Natural{s, frame_, true}).surface;
}

void TextureCache::prepareSliced(const std::shared_ptr<const SpriteData>& sprite, float cornerPixels) {
  if (!sprite || !sprite->svg || sprite->placeholder) return;
  const int w = std::clamp(int(std::ceil(sprite->width * cornerPixels)), 1, maxRaster);
  const int h = std::clamp(int(std::ceil(sprite->height * cornerPixels)), 1, maxRaster);
  const Key key{sprite->generation, w, h};
  // Small ones are quick to make when they are wanted.
  if (w * h < largePixels || naturals_.contains(key) || !naturalsAsked_.insert(key).second) return;
  Job job{key, sprite};
  job.keepPixels = true;
  jobs_.push_back(std::move(job));
}

int TextureCache::turnSteps(int w, int h) {
  const double outerEdge = 3.14159265358979 * std::max(w, h);  // the path of its outermost pixels in a turn
  return std::clamp(8 * int(std::ceil(outerEdge / 1.5 / 8)), 32, 720);
}

CachedTexture* TextureCache::turned(const SpriteData& sprite, int w, int h, int step, int flip) {
  if (!sprite.svg || sprite.placeholder || w > maxTurnedSide || h > maxTurnedSide) return nullptr;
  w = std::max(w, 1);
  h = std::max(h, 1);
  const std::tuple<uint64_t, int, int, int> key{sprite.generation, w, h, step * 4 + (flip & 3)};
  if (auto it = turned_.find(key); it != turned_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  // New turns of a size already turned are rasterized; a new size only while sizes are not
  // animated (a picture that turns and grows is copied turned from its size steps).
  const auto sameSize = turned_.lower_bound({sprite.generation, w, h, INT_MIN});
  const bool knownSize = sameSize != turned_.end() && std::get<0>(sameSize->first) == sprite.generation &&
                         std::get<1>(sameSize->first) == w && std::get<2>(sameSize->first) == h;
  if (!knownSize && animating(sprite.generation | turnedAnimationBit, w, h)) return nullptr;
  if (turnedBytes_ > turnedBudgetBytes || newTurns_ >= newTurnsPerFrame) return nullptr;
  ++newTurns_;
  int boxW = 0, boxH = 0;
  SDL_Surface* s = rasterizeTurned(sprite, w, h, step * 360.0 / turnSteps(w, h), flip, boxW, boxH);
  if (!s) return nullptr;
  // Only the inked part is kept: a turned picture's corners are empty.
  SDL_Rect ink = inkBox(s);
  if (ink.w <= 0 || ink.h <= 0) ink = {0, 0, 1, 1};
  SDL_Surface* inked = SDL_CreateRGBSurfaceWithFormat(0, ink.w, ink.h, 32, s->format->format);
  if (inked) {
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(s, &ink, inked, nullptr);
  }
  SDL_FreeSurface(s);
  if (!inked) return nullptr;
  CachedTexture entry = makeEntry(inked);
  if (!entry.texture) return nullptr;
  entry.fromCentre = {ink.x - boxW / 2.0f, ink.y - boxH / 2.0f};
  ++rasterizations_;
  turnedBytes_ += std::size_t(entry.w) * std::size_t(entry.h) * 4;
  return &(turned_[key] = entry);
}

CachedTexture* TextureCache::text(FontLibrary& fonts, FontWeight weight, int pixelSize, std::string_view text,
                                  SDL_Color rgb) {
  const int colour = (rgb.r << 16) | (rgb.g << 8) | rgb.b;
  auto key = std::make_tuple(int(weight) | (colour << 1), pixelSize, std::string(text));
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  // A label whose size is animated (points that rise and shrink into the score) would be
  // rendered anew in every frame: it is drawn scaled down from a size a little larger, made at
  // steps of an eighth of an octave apart.
  const uint64_t motion =
      textAnimationBit | (std::hash<std::string_view>{}(text) ^ uint64_t(std::get<0>(key)) * 0x9E3779B97F4A7C15ull) >> 8;
  const bool moving = animating(motion, pixelSize, 1);
  if (moving || motions_[motion].since == frame_) {
    // The run made ahead for a hidden screen at rest, which springs open now: drawn from that
    // while its size moves.
    CachedTexture* above = nullptr;
    CachedTexture* below = nullptr;
    int aboveSize = 0, belowSize = 0;
    for (auto& [k, t] : texts_) {
      const int size = std::get<1>(k);
      if (std::get<0>(k) != std::get<0>(key) || !kept(t) || std::get<2>(k) != text) continue;
      if (size >= pixelSize && (!above || size < aboveSize)) above = &t, aboveSize = size;
      if (size < pixelSize && size * mostBorrowedGrowth >= pixelSize && (!below || size > belowSize))
        below = &t, belowSize = size;
    }
    if (CachedTexture* t = above ? above : below) {
      motions_[motion].lastAnimated = frame_;
      t->lastUsed = frame_;
      return t;
    }
  }
  if (moving) {
    CachedTexture* nearest = nullptr;
    int nearestSize = 0;
    for (auto& [k, t] : texts_)
      if (std::get<0>(k) == std::get<0>(key) && std::get<1>(k) >= pixelSize && std::get<1>(k) <= pixelSize * 1.2f &&
          std::get<2>(k) == text && (!nearest || std::get<1>(k) < nearestSize))
        nearest = &t, nearestSize = std::get<1>(k);
    if (nearest) {
      nearest->lastUsed = frame_;
      return nearest;
    }
    std::get<1>(key) = int(std::ceil(stepFactor(sizeStep(float(pixelSize), 8), 8) - 1e-3f));
    if (auto it = texts_.find(key); it != texts_.end()) {
      it->second.lastUsed = frame_;
      return &it->second;
    }
  }
  return renderText(fonts, weight, std::move(key), rgb);
}

CachedTexture* TextureCache::renderText(FontLibrary& fonts, FontWeight weight, std::tuple<int, int, std::string> key,
                                        SDL_Color rgb) {
  const int pixelSize = std::get<1>(key);
  auto* font = static_cast<TTF_Font*>(fonts.openAt(weight, pixelSize));
  if (!font) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, std::get<2>(key).c_str(), SDL_Color{rgb.r, rgb.g, rgb.b, 255});
  if (!s) return nullptr;
  CachedTexture entry = makeEntry(s);
  if (!entry.texture) return nullptr;
  entry.opaque = false;  // glyph edges always blend
  ++textRenders_;
  return &(texts_[std::move(key)] = entry);
}

// Textures in the output's own pixel format: the software renderer then copies and blends
// without converting every pixel (several times faster).
SDL_Texture* TextureCache::upload(SDL_Surface*& s) {
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0)) {
      SDL_FreeSurface(s);
      s = argb;
    }
  }
  // Drawn in software, a picture is made readable (the software renderer hands out its own pixels,
  // no copy), so that a scaled copy of it can be drawn without the renderer's slow scaled blend.
  if (software() && s->format->format == SDL_PIXELFORMAT_ARGB8888) {
    if (SDL_Texture* t = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h)) {
      if (SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) == 0) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
      }
      SDL_DestroyTexture(t);
    }
  }
  return SDL_CreateTextureFromSurface(sdl_, s);
}

bool TextureCache::software() {
  if (software_ < 0) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) ? 1 : 0;
  }
  return software_ == 1;
}

// Turns a surface (freed here) into an entry; no texture when that failed.
CachedTexture TextureCache::makeEntry(SDL_Surface* s, const SDL_Rect* ink, const bool* opaque) {
  CachedTexture entry;
  entry.texture = upload(s);
  entry.w = s->w;
  entry.h = s->h;
  entry.opaque = opaque ? *opaque : isOpaque(s);
  entry.ink = ink ? *ink : inkBox(s);
  SDL_FreeSurface(s);
  if (!entry.texture) return entry;
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  entry.lastUsed = frame_;
  entry.serial = nextSerial_++;
  return entry;
}

// A large picture that is mostly see-through (walls over the whole table) is copied in tiles:
// the transparent ones skipped, the opaque ones copied without blending.
static std::vector<std::pair<SDL_Rect, bool>> tilesOf(SDL_Surface* s) {
  return long(s->w) * s->h >= largePicturePixels ? tiledPieces(s, tileSide) : std::vector<std::pair<SDL_Rect, bool>>{};
}

CachedTexture TextureCache::wholeEntry(SDL_Surface* s, const SDL_Rect& ink, bool opaque) {
  auto tiles = opaque ? std::vector<std::pair<SDL_Rect, bool>>{} : tilesOf(s);
  CachedTexture entry = makeEntry(s, &ink, &opaque);
  entry.pieces = std::move(tiles);
  return entry;
}

CachedTexture TextureCache::scannedEntry(SDL_Surface* s, PictureScan& scan) {
  const SDL_Rect ink = scan.ink();
  const bool opaque = scan.opaque();
  auto tiles = !opaque && long(s->w) * s->h >= largePicturePixels ? scan.takePieces()
                                                                  : std::vector<std::pair<SDL_Rect, bool>>{};
  CachedTexture entry = makeEntry(s, &ink, &opaque);
  entry.pieces = std::move(tiles);
  return entry;
}

CachedTexture* TextureCache::store(const Key& key, SDL_Surface* s) {
  if (!s) return nullptr;
  auto tiles = tilesOf(s);
  CachedTexture entry = makeEntry(s);
  if (!entry.texture) return nullptr;
  if (!entry.opaque) entry.pieces = std::move(tiles);
  ++rasterizations_;
  largeRasterizations_ += entry.w * entry.h >= largePixels;
  return &(sprites_[key] = entry);
}

void TextureCache::setDiskCache(std::unique_ptr<PictureDiskCache> disk) { disk_ = std::move(disk); }

bool TextureCache::onDisk(const SpriteData& sprite, int w, int h) const {
  return disk_ && sprite.svg && !sprite.placeholder && w * h >= largePixels;
}

CachedTexture* TextureCache::storeWhole(const Key& key, const SpriteData& sprite, int w, int h) {
  if (!onDisk(sprite, w, h)) return store(key, rasterize(sprite, w, h));
  PictureDiskCache::Look look;
  SDL_Surface* s = disk_->load(sprite, w, h, look);
  const bool rasterized = s == nullptr;
  CachedTexture entry;
  if (rasterized) {
    s = rasterize(sprite, w, h);
    if (!s) return nullptr;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      if (!(s = argb)) return nullptr;
    }
    // Its ink, opacity and tiles in one pass over its pixels.
    PictureScan scan(s->w, s->h, tileSide);
    scan.add(s->pixels, s->pitch, 0, s->h);
    if (s->w == w && s->h == h) disk_->save(sprite, s, {scan.ink(), scan.opaque()});
    entry = scannedEntry(s, scan);
  } else {
    // Read back with its ink and opacity: only a see-through one is looked over, for its tiles.
    entry = wholeEntry(s, look.ink, look.opaque);
  }
  if (!entry.texture) return nullptr;
  if (rasterized) {
    ++rasterizations_;
    largeRasterizations_ += entry.w * entry.h >= largePixels;
  }
  return &(sprites_[key] = entry);
}

// --- made ahead --------------------------------------------------------------------------------

namespace {

// Strips of about 32 000 pixels: at most a few milliseconds each for the largest pictures (the
// rasterizer reads the whole picture for every strip, so smaller ones cost more in all).
int stripRows(int w) { return std::max(8, 32768 / std::max(1, w)); }

}  // namespace

void TextureCache::prepare(const std::shared_ptr<const SpriteData>& sprite, int w, int h) {
  if (!sprite || !sprite->svg || sprite->placeholder) return;
  w = std::clamp(w, 1, maxRaster);
  h = std::clamp(h, 1, maxRaster);
  const Key key{sprite->generation, w, h};
  // Made already (the scene shown now may have it): kept from here on like one made ahead, so
  // it is not let go of while unused before the next scene shows it.
  if (auto it = sprites_.find(key); it != sprites_.end()) prepared_.insert(sprites_.extract(it));
  if (prepared_.contains(key)) {
    waiting_.insert(key);
    return;
  }
  for (const Job& j : jobs_)
    if (j.key == key) return;
  jobs_.push_back(Job{key, sprite});
}

void TextureCache::freeJob(Job& job) {
  if (job.surface) SDL_FreeSurface(std::exchange(job.surface, nullptr));
  std::free(std::exchange(job.pixels, nullptr));
  job.reading.reset();
  job.writing.reset();  // an unfinished copy is dropped
}

void TextureCache::startStrips(Job& job) {
  const auto [id, w, h] = job.key;
  job.reading.reset();
  job.rowsDone = 0;
  job.scan = std::make_unique<PictureScan>(w, h, tileSide);
  if (onDisk(*job.sprite, w, h)) job.writing = disk_->startWriting(*job.sprite, w, h);
  job.stage = Stage::Strips;
}

bool TextureCache::stripStep(Job& job) {
  const auto [id, w, h] = job.key;
  auto rowsAt = [&job](int y) { return static_cast<uint8_t*>(job.surface->pixels) + std::ptrdiff_t(y) * job.surface->pitch; };
  switch (job.stage) {
    case Stage::Start:
      // Pages the system hands out zeroed and only as they are first written, strip by strip:
      // a whole large picture's at once cost as much as several strips.
      job.pixels = std::calloc(std::size_t(w) * std::size_t(h), 4);
      if (job.pixels)
        job.surface = SDL_CreateRGBSurfaceWithFormatFrom(job.pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
      if (!job.surface) {
        freeJob(job);
        return true;
      }
      if (onDisk(*job.sprite, w, h) && (job.reading = disk_->startReading(*job.sprite, w, h))) {
        // Looked over as it is read, for its tiles: its ink and opacity come out as kept.
        job.scan = std::make_unique<PictureScan>(w, h, tileSide);
        job.stage = Stage::ReadBack;
        return false;
      }
      startStrips(job);
      return false;
    case Stage::ReadBack: {
      // Reading is quicker than drawing: a step reads several strips' worth.
      const int rows = std::min(4 * stripRows(w), h - job.rowsDone);
      if (!job.reading->read(rowsAt(job.rowsDone), job.surface->pitch, rows)) {
        startStrips(job);
        return false;
      }
      job.scan->add(rowsAt(job.rowsDone), job.surface->pitch, job.rowsDone, rows);
      job.rowsDone += rows;
      if (job.rowsDone < h) return false;
      if (!job.reading->finish()) {
        startStrips(job);  // damaged: made anew, and kept anew
        return false;
      }
      job.reading.reset();
      job.stage = Stage::Upload;
      return false;
    }
    case Stage::Strips: {
      const int rows = std::min(stripRows(w), h - job.rowsDone);
      SDL_Surface* band = rasterizeBand(*job.sprite, w, h, job.rowsDone, rows);
      if (!band && job.rowsDone == 0) {
        // A picture that cannot be cut into bands is made whole, in one step.
        band = rasterize(*job.sprite, w, h);
        if (band && (band->w != w || band->h != h)) SDL_FreeSurface(std::exchange(band, nullptr));
      }
      if (!band) {
        // Left to the ordinary path when it is drawn, which reports what is wrong.
        freeJob(job);
        return true;
      }
      SDL_SetSurfaceBlendMode(band, SDL_BLENDMODE_NONE);
      SDL_Rect at{0, job.rowsDone, w, band->h};
      SDL_BlitSurface(band, nullptr, job.surface, &at);
      job.scan->add(rowsAt(job.rowsDone), job.surface->pitch, job.rowsDone, band->h);
      if (job.writing) job.writing->write(rowsAt(job.rowsDone), job.surface->pitch, band->h);
      job.rowsDone += band->h;
      SDL_FreeSurface(band);
      if (job.rowsDone < h) return false;
      if (job.writing) std::exchange(job.writing, nullptr)->finish({job.scan->ink(), job.scan->opaque()});
      job.stage = Stage::Upload;
      return false;
    }
    case Stage::Upload: {
      if (job.keepPixels) {
        SDL_Surface* kept = SDL_DuplicateSurface(job.surface);
        freeJob(job);
        if (kept) naturals_[job.key] = Natural{kept, frame_};
        return true;
      }
      CachedTexture entry = scannedEntry(std::exchange(job.surface, nullptr), *job.scan);
      freeJob(job);
      if (entry.texture) {
        prepared_[job.key] = entry;
        waiting_.insert(job.key);
      }
      return true;
    }
  }
  return true;
}

int TextureCache::advancePrepared(double seconds) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const double tick = 1.0 / double(SDL_GetPerformanceFrequency());
  int strips = 0;
  // Another step only when one more like the last still fits; making a texture, the longest
  // step, only first.
  double last = 0, spent = 0;
  while (!jobs_.empty() &&
         (strips == 0 || (spent + last <= seconds && jobs_.front().stage != Stage::Upload))) {
    ++strips;
    if (stripStep(jobs_.front())) jobs_.erase(jobs_.begin());
    const double now = double(SDL_GetPerformanceCounter() - start) * tick;
    last = now - spent, spent = now;
  }
  return strips;
}

void TextureCache::releasePrepared() {
  // A sliced picture's raster is the shown scene's, not a wish of the next one.
  std::erase_if(jobs_, [](Job& j) {
    if (j.keepPixels) return false;
    freeJob(j);
    return true;
  });
  for (const Key& k : waiting_)
    if (auto it = prepared_.find(k); it != prepared_.end()) it->second.lastUsed = frame_;
  waiting_.clear();
}

CachedTexture* TextureCache::takePrepared(const Key& key) {
  for (auto j = jobs_.begin(); j != jobs_.end(); ++j) {
    if (j->key != key || j->keepPixels) continue;
    // Shown before it was made: the rest of it now.
    Job job = std::move(*j);
    jobs_.erase(j);
    while (!stripStep(job)) {
    }
    ++rasterizations_;
    largeRasterizations_ += std::get<1>(key) * std::get<2>(key) >= largePixels;
    break;
  }
  auto it = prepared_.find(key);
  if (it == prepared_.end()) return nullptr;
  it->second.lastUsed = frame_;
  return &it->second;
}

// --- made ahead for hidden UI ----------------------------------------------------------------

void TextureCache::keep(CachedTexture& t) {
  t.keptUntil = frame_ + keepAheadFrames;
  t.lastUsed = std::max(t.lastUsed, frame_);
}

void TextureCache::releaseKept() {
  for (auto* map : {&sprites_, &prepared_})
    for (auto& [k, t] : *map) t.keptUntil = 0;
  for (auto& [k, t] : texts_) t.keptUntil = 0;
  keptBytes_ = 0;
}

bool TextureCache::aheadSprite(const std::shared_ptr<const SpriteData>& sprite, int w, int h) {
  if (!sprite || sprite->placeholder || failed_.contains(sprite->generation)) return true;
  w = std::clamp(w, 1, maxRaster);
  h = std::clamp(h, 1, maxRaster);
  if (!sprite->svg) w = h = 0;
  const Key key{sprite->generation, w, h};
  CachedTexture* t = find(sprites_, key);
  if (!t)
    if (auto it = prepared_.find(key); it != prepared_.end()) t = &it->second;
  if (t) {
    keep(*t);
    return true;
  }
  if (!withinBudget()) return false;
  if (sprite->svg && w * h >= largePixels) {
    // Too slow for one frame: a strip at a time, as for the next scene.
    prepare(sprite, w, h);
    return false;
  }
  if (CachedTexture* made = storeWhole(key, *sprite, w, h)) keep(*made);
  return true;  // or it cannot be drawn: the ordinary path reports that when it is shown
}

void TextureCache::queueNatural(const std::shared_ptr<const SpriteData>& sprite, const Key& key) {
  if (naturals_.contains(key)) return;
  for (const Job& j : jobs_)
    if (j.key == key && j.keepPixels) return;
  Job job{key, sprite};
  job.keepPixels = true;
  jobs_.push_back(std::move(job));
}

bool TextureCache::aheadSliced(const std::shared_ptr<const SpriteData>& sprite, int w, int h, float cornerPixels) {
  if (!sprite || !sprite->svg || sprite->placeholder || failed_.contains(sprite->generation)) return true;
  const Key key = slicedKey(sprite->generation, w, h, cornerPixels);
  if (CachedTexture* t = find(sprites_, key)) {
    keep(*t);
    return true;
  }
  if (!withinBudget()) return false;
  const Key natural{sprite->generation, std::clamp(int(std::ceil(sprite->width * cornerPixels)), 1, maxRaster),
                    std::clamp(int(std::ceil(sprite->height * cornerPixels)), 1, maxRaster)};
  if (std::get<1>(natural) * std::get<2>(natural) >= largePixels && !naturals_.contains(natural)) {
    queueNatural(sprite, natural);
    return false;
  }
  if (auto it = naturals_.find(natural); it != naturals_.end()) it->second.lastUsed = frame_;
  if (CachedTexture* made = makeSliced(*sprite, key, cornerPixels)) keep(*made);
  return true;
}

bool TextureCache::aheadText(FontLibrary& fonts, FontWeight weight, int pixelSize, std::string_view text, SDL_Color rgb) {
  const int colour = (rgb.r << 16) | (rgb.g << 8) | rgb.b;
  auto key = std::make_tuple(int(weight) | (colour << 1), pixelSize, std::string(text));
  if (auto it = texts_.find(key); it != texts_.end()) {
    keep(it->second);
    return true;
  }
  if (!withinBudget()) return false;
  if (CachedTexture* made = renderText(fonts, weight, std::move(key), rgb)) keep(*made);
  return true;
}

}  // namespace platform
