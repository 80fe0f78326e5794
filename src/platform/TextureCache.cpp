#include "platform/TextureCache.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/PictureDiskCache.h"
#include "platform/SdlPictures.h"
#include "platform/Sprite.h"

namespace platform {
namespace {

constexpr int maxRaster = 4096;
constexpr uint64_t keepUnusedFrames = 120;
constexpr uint64_t animationWindow = 30;
constexpr int largePixels = 250000;
// Sliced copies are keyed by the picture's generation (the low bits) and their corner size above
// bit 40; their animation is tracked apart from the picture's own.
constexpr uint64_t generationMask = (uint64_t(1) << 40) - 1;
constexpr uint64_t slicedAnimationBit = uint64_t(1) << 63;

// Raster sizes come in steps of about 19 %, so a growing picture is redone a few times, not
// every frame, and is never drawn from a raster much smaller than it appears.
int sizeStep(float factor) { return static_cast<int>(std::ceil(4.0f * std::log2(std::max(factor, 1.0f / 64)) - 1e-4f)); }
float stepFactor(int step) { return std::exp2(static_cast<float>(step) / 4.0f); }

template <class Map>
void evict(Map& map, uint64_t frame) {
  for (auto it = map.begin(); it != map.end();) {
    if (frame - it->second.lastUsed > keepUnusedFrames) {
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
  for (auto& [k, t] : prepared_) SDL_DestroyTexture(t.texture);
  for (auto& [k, t] : sprites_) SDL_DestroyTexture(t.texture);
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
  if (white_.texture) SDL_DestroyTexture(white_.texture);
}

void TextureCache::beginFrame() {
  ++frame_;
  rasterizations_ = largeRasterizations_ = textRenders_ = 0;
}

void TextureCache::endFrame() {
  if (frame_ % 60 != 0) return;
  evict(sprites_, frame_);
  evict(texts_, frame_);
  for (auto it = prepared_.begin(); it != prepared_.end();) {
    if (!waiting_.contains(it->first) && frame_ - it->second.lastUsed > keepUnusedFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = prepared_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = newSizeFrames_.begin(); it != newSizeFrames_.end();) {
    std::erase_if(it->second, [&](uint64_t f) { return frame_ - f > animationWindow; });
    it = it->second.empty() ? newSizeFrames_.erase(it) : std::next(it);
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
// in one frame; a picture whose size is animated needs a new one frame after frame.
bool TextureCache::animating(uint64_t id) {
  auto& frames = newSizeFrames_[id];
  std::erase_if(frames, [&](uint64_t f) { return frame_ - f > animationWindow; });
  std::size_t distinct = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) distinct += i == 0 || frames[i] != frames[i - 1];
  if (distinct >= 3) return true;
  frames.push_back(frame_);
  return false;
}

CachedTexture* TextureCache::sprite(const SpriteData& sprite, int w, int h) {
  w = std::clamp(w, 1, maxRaster);
  h = std::clamp(h, 1, maxRaster);
  if (!sprite.svg) w = h = 0;  // PNGs have the pixels they have
  if (CachedTexture* t = find(sprites_, {sprite.generation, w, h})) return t;
  if (CachedTexture* t = takePrepared({sprite.generation, w, h})) return t;
  CachedTexture* made;
  if (sprite.svg && animating(sprite.generation)) {
    // One raster per size step, scaled when drawn.
    const float factor = std::max(float(w) / std::max(1, sprite.width), float(h) / std::max(1, sprite.height));
    const int step = sizeStep(factor);
    const Key key{sprite.generation, -1 - step, 0};
    if (CachedTexture* t = find(sprites_, key)) return t;
    const float f = stepFactor(step);
    made = store(key, rasterize(sprite, int(std::ceil(sprite.width * f)), int(std::ceil(sprite.height * f))));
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

CachedTexture* TextureCache::sliced(const SpriteData& sprite, int w, int h, float cornerPixels) {
  if (!sprite.svg) return nullptr;
  w = std::clamp(w, 1, maxRaster);
  h = std::clamp(h, 1, maxRaster);
  const uint64_t id = sprite.generation ^ (uint64_t(1000000 + std::lround(cornerPixels * 1000)) << 40);
  const Key key{id, w, h};
  if (CachedTexture* t = find(sprites_, key)) return t;
  // The corner size scales with the picture, so it is left out here: a panel whose size is
  // animated would otherwise look like a new picture in every frame and be composed anew each
  // time (a screen springing open made twenty full-size copies).
  if (animating(sprite.generation | slicedAnimationBit)) return nearestSliced(sprite.generation, w, h);
  SDL_Surface* natural =
      rasterize(sprite, int(std::ceil(sprite.width * cornerPixels)), int(std::ceil(sprite.height * cornerPixels)));
  if (!natural) return nullptr;
  int corners[4];
  SDL_Surface* out = composeSliced(natural, sprite, w, h, corners);
  SDL_FreeSurface(natural);
  if (!out) return nullptr;
  auto pieces = opaquePieces(out, corners[0], corners[1], corners[2], corners[3]);
  CachedTexture* made = store(key, out);
  if (made && !made->opaque) made->pieces = std::move(pieces);
  return made;
}

CachedTexture* TextureCache::text(FontLibrary& fonts, FontWeight weight, int pixelSize, std::string_view text,
                                  SDL_Color rgb) {
  const int colour = (rgb.r << 16) | (rgb.g << 8) | rgb.b;
  auto key = std::make_tuple(int(weight) | (colour << 1), pixelSize, std::string(text));
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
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
  return SDL_CreateTextureFromSurface(sdl_, s);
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

CachedTexture* TextureCache::store(const Key& key, SDL_Surface* s) {
  if (!s) return nullptr;
  CachedTexture entry = makeEntry(s);
  if (!entry.texture) return nullptr;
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
  if (rasterized) {
    s = rasterize(sprite, w, h);
    if (!s) return nullptr;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      if (!(s = argb)) return nullptr;
    }
    look = {inkBox(s), isOpaque(s)};
    if (s->w == w && s->h == h) disk_->save(sprite, s, look);
  }
  CachedTexture entry = makeEntry(s, &look.ink, &look.opaque);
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

bool TextureCache::stripStep(Job& job) {
  const auto [id, w, h] = job.key;
  if (!job.surface && onDisk(*job.sprite, w, h)) {
    PictureDiskCache::Look look;
    if (SDL_Surface* kept = disk_->load(*job.sprite, w, h, look)) {
      CachedTexture entry = makeEntry(kept, &look.ink, &look.opaque);
      if (entry.texture) {
        prepared_[job.key] = entry;
        waiting_.insert(job.key);
        return true;
      }
    }
  }
  if (!job.surface) {
    job.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!job.surface) return true;
  }
  const int rows = std::min(stripRows(w), h - job.rowsDone);
  SDL_Surface* band = rasterizeBand(*job.sprite, w, h, job.rowsDone, rows);
  if (!band && job.rowsDone == 0) {
    // A picture that cannot be cut into bands is made whole, in one step.
    band = rasterize(*job.sprite, w, h);
    if (band && (band->w != w || band->h != h)) SDL_FreeSurface(std::exchange(band, nullptr));
  }
  if (!band) {
    // Left to the ordinary path when it is drawn, which reports what is wrong.
    SDL_FreeSurface(std::exchange(job.surface, nullptr));
    return true;
  }
  SDL_SetSurfaceBlendMode(band, SDL_BLENDMODE_NONE);
  SDL_Rect at{0, job.rowsDone, w, band->h};
  SDL_BlitSurface(band, nullptr, job.surface, &at);
  job.rowsDone += band->h;
  SDL_FreeSurface(band);
  if (job.rowsDone < h) return false;
  const PictureDiskCache::Look look{inkBox(job.surface), isOpaque(job.surface)};
  if (onDisk(*job.sprite, w, h)) disk_->save(*job.sprite, job.surface, look);
  CachedTexture entry = makeEntry(std::exchange(job.surface, nullptr), &look.ink, &look.opaque);
  if (entry.texture) {
    prepared_[job.key] = entry;
    waiting_.insert(job.key);
  }
  return true;
}

int TextureCache::advancePrepared(double seconds) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const double tick = 1.0 / double(SDL_GetPerformanceFrequency());
  int strips = 0;
  // Another strip only when one more like the last still fits.
  double last = 0, spent = 0;
  while (!jobs_.empty() && (strips == 0 || spent + last <= seconds)) {
    ++strips;
    if (stripStep(jobs_.front())) jobs_.erase(jobs_.begin());
    const double now = double(SDL_GetPerformanceCounter() - start) * tick;
    last = now - spent, spent = now;
  }
  return strips;
}

void TextureCache::releasePrepared() {
  for (Job& j : jobs_)
    if (j.surface) SDL_FreeSurface(j.surface);
  jobs_.clear();
  for (const Key& k : waiting_)
    if (auto it = prepared_.find(k); it != prepared_.end()) it->second.lastUsed = frame_;
  waiting_.clear();
}

CachedTexture* TextureCache::takePrepared(const Key& key) {
  for (auto j = jobs_.begin(); j != jobs_.end(); ++j) {
    if (j->key != key) continue;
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
  waiting_.erase(key);
  it->second.lastUsed = frame_;
  return &it->second;
}

}  // namespace platform
