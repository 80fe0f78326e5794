#pragma once
// Draws a frame: the letterbox, the world through the main camera (sprite renderers by sorting
// order), then every canvas in order. Pictures are rasterized at the size they are drawn at and
// kept; text runs are rendered once per font, pixel size and text and kept while they are used,
// so a frame in which nothing changed renders no text and rasterizes no picture.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class Engine;
class Log;

class Renderer {
 public:
  // Draws into a picture in memory of this size (headless runs, screenshots, benchmarks).
  static std::unique_ptr<Renderer> offscreen(int width, int height, Log& log, std::string& error);
  // Draws with the window's native renderer (an SDL_Renderer*), which stays the window's.
  // `keepsPixels`: the output holds what was drawn until it is drawn over (a software renderer's
  // window surface), so a frame draws again only where it changed.
  static std::unique_ptr<Renderer> forNative(void* nativeRenderer, Log& log, bool keepsPixels = false);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Lays out the UI and draws one frame at the screen's current size.
  void render(Engine& engine);
  // Draws the whole picture next frame, not only what changed (the output was disturbed).
  void invalidate();
  // Large pictures (backgrounds, walls) are kept rasterized in this folder between runs; none
  // when empty (the default).
  void setPictureCache(const std::filesystem::path& folder);
  // $XDG_CACHE_HOME/pinrise/pictures, else ~/.cache/pinrise/pictures.
  static std::filesystem::path defaultPictureCache();
  // Shows the frame (window) or does nothing (offscreen, or a frame that equals the last).
  void present();
  // Draws the current scene at 1080 x 1920, as a phone would show it, and writes it as PNG.
  bool screenshot(Engine& engine, const std::filesystem::path& file, std::string& error);

  struct Stats {
    int draws = 0;
    int textRenders = 0;      // text runs rendered anew
    int rasterizations = 0;   // pictures rasterized anew
    int turnedCopies = 0;     // copies turned while drawn (each resamples its texture)
    int scaledCopies = 0;     // copies drawn at another size than their texture's (each resamples it)
    int slowScaledCopies = 0;  // of those and the turned ones, copies the drawing library resampled itself
    int largeRasterizations = 0;  // of those, a quarter of a million pixels or more
    int preparedStrips = 0;   // strips of pictures made ahead for a scene not shown yet
    int preparing = 0;        // pictures still being made ahead
    std::size_t cachedTextures = 0;
    long redrawnPixels = 0;   // offscreen: only what changed since the last frame is drawn again
    bool unchanged = false;   // the frame equals the one shown: nothing was drawn, nothing is shown
  };
  const Stats& lastFrame() const;

  // Output size in pixels.
  int width() const;
  int height() const;

  struct Impl;  // the drawing library's side, private to Renderer.cpp

 private:
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
