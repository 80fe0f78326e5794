/*
 * Turns picture bytes into shared sprites and keeps them by path or name. A request looks in its
 * cache first, then hands the bytes to decodeSprite, which either takes an SVG's size from its
 * text or decodes the picture through SDL_image. A failed decode comes back as a placeholder with
 * the reason in `error`, so callers have something to draw either way. The touch mask is made
 * during a full decode, or on the first alphaAt for an SVG whose size came from its text.
 */
#include "platform/Assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <fstream>
#include <sstream>

#include "platform/Fonts.h"
#include "platform/Log.h"

#ifndef PINRISE_ASSETS_DIR
#define PINRISE_ASSETS_DIR "assets"
#endif

namespace platform {
namespace {

// Atomic, so that decodes on different threads can't draw the same number.
std::atomic<uint64_t> nextGeneration{1};

// Magenta with a dark cross: impossible to mistake for art.
constexpr std::string_view placeholderSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
    R"(<rect width="64" height="64" fill="#ff00ff"/><path d="M0 0L64 64M64 0L0 64" stroke="#200020" stroke-width="8"/>)"
    R"(<rect x="2" y="2" width="60" height="60" fill="none" stroke="#200020" stroke-width="4"/></svg>)";

// The 512-byte limit leaves room for an XML prolog or comment before the root, while the same
// letters deep inside a binary file don't count.
bool looksLikeSvg(const std::string& path, const std::string& bytes) {
  if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0) return true;
  return bytes.find("<svg") != std::string::npos && bytes.find("<svg") < 512;
}

// The stream reads straight out of `bytes`. The 0 keeps IMG_Load_RW from closing it, and
// IMG_LoadSVG_RW doesn't close it either, so the one close here serves both. The caller frees the
// surface.
SDL_Surface* decodeSurface(const std::string& bytes, bool svg) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = svg ? IMG_LoadSVG_RW(rw) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  return s;
}

void buildMask(const SpriteData& data, SDL_Surface* surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // Without a mask alphaAt answers 1, so a failed conversion leaves the whole rectangle touchable.
  if (!rgba) return;
  // Coarse enough to stay small, fine enough for round buttons.
  const int mw = std::min(rgba->w, 128), mh = std::min(rgba->h, 128);
  data.maskWidth = mw;
  data.maskHeight = mh;
  data.alphaMask.resize(static_cast<size_t>(mw * mh));
  SDL_LockSurface(rgba);
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < mh; ++y)
    for (int x = 0; x < mw; ++x) {
      // Nearest-pixel sampling: a picture 512 wide has mw = 128, so x = 5 reads column 20. RGBA32
      // keeps alpha in the fourth byte on either endianness, and rows are `pitch` bytes apart,
      // which may be more than w * 4.
      const int sx = x * rgba->w / mw, sy = y * rgba->h / mh;
      data.alphaMask[static_cast<size_t>(y * mw + x)] = pixels[sy * rgba->pitch + sx * 4 + 3];
    }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

// decodeSprite calls this on failure, and this calls decodeSprite. That ends because the built-in
// SVG has a plain size and a closing tag, so it returns before anything is rasterized; an edit to
// it must keep both.
Sprite placeholder(std::string path) {
  std::string error;
  auto data = std::make_shared<SpriteData>(*decodeSprite(std::move(path), std::string(placeholderSvg), error));
  data->placeholder = true;
  data->alphaMask.clear();  // a missing picture still takes touches
  data->maskWidth = data->maskHeight = 0;
  data->maskMade = true;
  return data;
}

}  // namespace

// The natural size from the root element's width and height, without rasterizing; 0 when
// they are missing or not plain pixel numbers.
bool svgSize(const std::string& bytes, int& w, int& h) {
  const auto root = bytes.find("<svg");
  if (root == std::string::npos) return false;
  const auto end = bytes.find('>', root);
  const std::string tag = bytes.substr(root, end == std::string::npos ? std::string::npos : end - root);
  auto number = [&tag](const char* name) -> int {
    // The leading space keeps "width" from matching inside "stroke-width".
    const std::string key = std::string(" ") + name + "=\"";
    const auto at = tag.find(key);
    if (at == std::string::npos) return 0;
    char* stop = nullptr;
    const double v = std::strtod(tag.c_str() + at + key.size(), &stop);
    // The number must run up to the closing quote or to px: "12.5px" is rounded up to 13, while
    // "50%" and "2em" give 0.
    if (!stop || (*stop != '"' && std::strncmp(stop, "px\"", 3) != 0)) return 0;
    return v > 0 && v < 100000 ? static_cast<int>(std::ceil(v)) : 0;
  };
  w = number("width");
  h = number("height");
  return w > 0 && h > 0;
}

float SpriteData::alphaAt(float u, float v) const {
  if (!maskMade) {
    // Set before decoding, so a picture that fails is not decoded again on every touch.
    maskMade = true;
    if (SDL_Surface* s = decodeSurface(bytes, svg)) {
      buildMask(*this, s);
      SDL_FreeSurface(s);
    }
  }
  if (alphaMask.empty() || maskWidth <= 0 || maskHeight <= 0) return 1.0f;
  // The clamp covers the far edge: u = 1 on a mask 64 wide gives 64, held to 63. v rises from the
  // bottom while mask rows run down, so v = 1 is row 0.
  const int x = std::clamp(static_cast<int>(u * maskWidth), 0, maskWidth - 1);
  const int y = std::clamp(static_cast<int>((1.0f - v) * maskHeight), 0, maskHeight - 1);
  return alphaMask[static_cast<size_t>(y * maskWidth + x)] / 255.0f;
}

Sprite decodeSprite(std::string path, std::string bytes, std::string& error) {
  auto data = std::make_shared<SpriteData>();
  data->path = std::move(path);
  data->svg = looksLikeSvg(data->path, bytes);
  // An SVG that passes here costs no rasterizing yet. One without a plain size, or cut off before
  // its closing tag, goes on to SDL_image, which decides whether it can be drawn.
  if (data->svg && bytes.find("<svg") != std::string::npos && svgSize(bytes, data->width, data->height) &&
      bytes.find("</svg>") != std::string::npos) {
    data->bytes = std::move(bytes);
    data->generation = nextGeneration++;
    return data;
  }
  SDL_Surface* surface = decodeSurface(bytes, data->svg);
  if (!surface) {
    error = IMG_GetError();
    if (error.empty()) error = "not a picture SDL_image can read";
    return placeholder(data->path);
  }
  data->width = surface->w;
  data->height = surface->h;
  buildMask(*data, surface);
  data->maskMade = true;
  SDL_FreeSurface(surface);
  data->bytes = std::move(bytes);
  data->generation = nextGeneration++;
  return data;
}

Assets::Assets(Log& log) : log_(log), root_(defaultRoot()), fonts_(std::make_unique<FontLibrary>(log)) {}
Assets::~Assets() = default;

std::filesystem::path Assets::defaultRoot() {
  std::error_code ec;
  // The error_code overload answers false for a folder that can't be examined instead of throwing.
  if (std::filesystem::is_directory(PINRISE_ASSETS_DIR, ec)) return PINRISE_ASSETS_DIR;
  return "assets";
}

const Sprite& Assets::placeholderSprite() {
  static const Sprite p = placeholder("(placeholder)");
  return p;
}

const Sprite& Assets::white() {
  static const Sprite w = [] {
    auto d = std::make_shared<SpriteData>();
    d->path = "(white)";
    d->bytes = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#fff"/></svg>)";
    d->svg = true;
    d->width = d->height = 8;
    d->generation = nextGeneration++;
    return Sprite(d);
  }();
  return w;
}

// Pass `error` in empty: decodeSprite writes it only on failure, and a sprite is kept only when it
// is empty. New bytes under a known name replace the entry, while holders of the old sprite keep
// theirs.
Sprite Assets::generatedSprite(const std::string& name, std::string bytes, std::string& error) {
  if (auto it = generated_.find(name); it != generated_.end() && it->second->bytes == bytes) return it->second;
  Sprite sprite = decodeSprite(name, std::move(bytes), error);
  if (error.empty()) generated_[name] = sprite;
  return sprite;
}

Sprite Assets::sprite(std::string_view relativePath) { return slicedSprite(relativePath, 0, 0, 0, 0); }

Sprite Assets::slicedSprite(std::string_view relativePath, float left, float bottom, float right, float top) {
  const std::string key(relativePath);
  // The key is the path alone, so borders given on a later call are ignored.
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
  std::string error;
  std::ifstream in(root_ / key, std::ios::binary);
  Sprite sprite;
  if (!in) {
    error = "no such file";
  } else {
    std::ostringstream bytes;
    bytes << in.rdbuf();
    sprite = decodeSprite(key, bytes.str(), error);
  }
  if (!sprite) sprite = placeholder(key);
  if (!error.empty()) log_.write("Sprite '" + (root_ / key).string() + "' couldn't be loaded: " + error);
  // Writing through the cast is possible because the sprite was just made as a non-const
  // SpriteData and nobody else holds it yet. Each failed path has a placeholder of its own for the
  // same reason.
  auto data = std::const_pointer_cast<SpriteData>(sprite);
  data->border[0] = left;
  data->border[1] = bottom;
  data->border[2] = right;
  data->border[3] = top;
  // Placeholders are kept too: a bad file logs once, and one added later under that path is not
  // picked up.
  sprites_.emplace(key, sprite);
  return sprite;
}

}  // namespace platform
