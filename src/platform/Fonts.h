#pragma once
// The game's one font family, regular and bold, with Latin and Cyrillic. Text is measured at the
// reference size (deterministic layout whatever the window) and rendered at the pixel size the
// screen needs.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log;

enum class FontWeight { Regular, Bold };

class FontLibrary {
 public:
  explicit FontLibrary(Log& log);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Looks for the font files in the given folders, in order. On failure gives false and, in
  // `error`, one line naming every path tried.
  bool load(const std::vector<std::filesystem::path>& folders, std::string& error);
  bool loaded() const;

  // Width of `utf8` at `size` (reference units), without wrapping.
  float measure(FontWeight weight, float size, std::string_view utf8);
  // Distance between baselines, and the part of it above the baseline, at `size`.
  float lineHeight(FontWeight weight, float size);
  float ascent(FontWeight weight, float size);

  // The loaded file of a weight; empty if not loaded.
  const std::filesystem::path& file(FontWeight weight) const;
  // For the renderer: an opened font at a whole pixel size (an internal TTF_Font*).
  void* openAt(FontWeight weight, int pixelSize);

  // File names of the family, regular then bold.
  static const std::vector<std::string>& fileNames();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
