#pragma once
// Large rasterized pictures kept on disk between runs, by the picture's bytes and pixel size, so
// a level started at once (the first scene, a random table) shows its background and walls
// without rasterizing them: reading one back takes a few milliseconds where rasterizing takes a
// hundred or more. The folder is kept under a size; the files used longest ago go first. A file
// that is short, foreign or damaged is ignored and written anew. Platform-internal.

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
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

  // A kept picture read back a band of rows at a time, for a picture made ahead over several
  // frames.
  class Reading {
   public:
    ~Reading();
    const Look& look() const { return look_; }
    // Its next `rows` rows (ARGB8888) into `pixels`, `pitch` bytes a row; false when the file
    // ends short.
    bool read(void* pixels, int pitch, int rows);
    // After the last row: whether the file held exactly these pixels, undamaged.
    bool finish();

   private:
    friend class PictureDiskCache;
    std::FILE* in_ = nullptr;
    std::filesystem::path file_;
    int w_ = 0;
    Look look_;
    uint64_t expected_ = 0, sum_ = 0;
  };
  // Null when there is no copy of the picture at w x h, or one of something else.
  std::unique_ptr<Reading> startReading(const SpriteData& sprite, int w, int h);

  // A picture kept a band of rows at a time, as it is made; it takes the place of an older copy
  // only when finished.
  class Writing {
   public:
    ~Writing();
    // Its next `rows` rows (ARGB8888) from `pixels`, `pitch` bytes a row.
    void write(const void* pixels, int pitch, int rows);
    // After the last row.
    void finish(const Look& look);

   private:
    friend class PictureDiskCache;
    PictureDiskCache* cache_ = nullptr;
    std::FILE* out_ = nullptr;
    std::filesystem::path file_, partial_;
    uint64_t content_ = 0, sum_ = 0;
    int w_ = 0, h_ = 0, rows_ = 0;
    bool ok_ = true;
  };
  // Null when the folder cannot be written.
  std::unique_ptr<Writing> startWriting(const SpriteData& sprite, int w, int h);

  std::filesystem::path fileFor(const SpriteData& sprite, int w, int h) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  void trim();
  std::filesystem::path fileFor(uint64_t content, int w, int h) const;

  std::filesystem::path folder_;
  std::uintmax_t maxBytes_;
};

}  // namespace platform
