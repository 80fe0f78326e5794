#pragma once
// Large rasterized pictures kept on disk between runs, by the picture's bytes and pixel size, so
// a level started at once (the first scene, a random table) shows its background and walls
// without rasterizing them: reading one back takes a few milliseconds where rasterizing takes a
// hundred or more. The folder is kept under a size; the files used longest ago go first. A file
// that is short, foreign or damaged is ignored and written anew. Platform-internal.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

struct SpriteData;

class PictureDiskCache {
 public:
  explicit PictureDiskCache(std::filesystem::path folder, std::uintmax_t maxBytes = std::uintmax_t(96) << 20)
      : folder_(std::move(folder)), maxBytes_(maxBytes) {}

  // $XDG_CACHE_HOME/pinrise/pictures, else ~/.cache/pinrise/pictures.
  static std::filesystem::path defaultFolder();

  // What the renderer works out of a picture's pixels, kept with them.
  struct Look {
    SDL_Rect ink{};
    bool opaque = false;
  };
  // The picture as saved at exactly w x h (ARGB8888), or null.
  SDL_Surface* load(const SpriteData& sprite, int w, int h, Look& look);
  // Keeps `argb` (ARGB8888, w x h) for later runs; failures only mean it is rasterized again.
  void save(const SpriteData& sprite, const SDL_Surface* argb, const Look& look);

  std::filesystem::path fileFor(const SpriteData& sprite, int w, int h) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  void trim();

  std::filesystem::path folder_;
  std::uintmax_t maxBytes_;
};

}  // namespace platform
