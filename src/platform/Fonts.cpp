/*
 * Finds and opens the regular and bold font files through SDL_ttf and answers text measurements.
 * load() must succeed first; openAt() then opens each weight and pixel size on demand and keeps
 * it, and the measuring methods share the font at measureSize and scale its numbers to the size
 * asked for.
 */
#include "platform/Fonts.h"

#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <string>

#include "platform/Log.h"

namespace platform {
namespace {

// Measuring happens at one size and scales linearly, so layout does not depend on the window.
constexpr int measureSize = 100;

}  // namespace

// Owns every opened font. They must be closed before TTF_Quit, which runs only if TTF_Init
// succeeded.
struct FontLibrary::Impl {
  std::filesystem::path files[2];
  std::map<std::pair<int, int>, TTF_Font*> open;  // (weight, pixel size)
  bool ttfReady = false;
  ~Impl() {
    for (auto& [key, font] : open) TTF_CloseFont(font);
    if (ttfReady) TTF_Quit();
  }
};

FontLibrary::FontLibrary(Log&) : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
FontLibrary::~FontLibrary() = default;

const std::vector<std::string>& FontLibrary::fileNames() {
  static const std::vector<std::string> names{"NotoSans-Regular.ttf", "NotoSans-Bold.ttf"};
  return names;
}

bool FontLibrary::load(const std::vector<std::filesystem::path>& folders, std::string& error) {
  if (!impl_->ttfReady) {
    if (TTF_Init() != 0) {
      error = std::string("the font renderer did not start: ") + TTF_GetError();
      return false;
    }
    impl_->ttfReady = true;
  }
  std::string tried;
  for (size_t w = 0; w < 2; ++w) {
    impl_->files[w].clear();
    for (const auto& folder : folders) {
      const auto candidate = folder / fileNames()[w];
      // With an error code, a folder that can't be read counts as not having the file instead of
      // throwing.
      std::error_code ec;
      if (std::filesystem::is_regular_file(candidate, ec)) {
        impl_->files[w] = candidate;
        break;
      }
      tried += (tried.empty() ? "" : ", ") + candidate.string();
    }
    if (impl_->files[w].empty()) {
      error = "no font file found; tried " + tried;
      return false;
    }
    // Opening at the measuring size proves that the file is usable and readies the font for
    // measure().
    if (!openAt(static_cast<FontWeight>(w), measureSize)) {
      error = "the font " + impl_->files[w].string() + " couldn't be opened: " + TTF_GetError();
      impl_->files[w].clear();
      return false;
    }
  }
  return true;
}

// Both weights are required, so a load that found only the regular file still counts as not
// loaded.
bool FontLibrary::loaded() const { return !impl_->files[0].empty() && !impl_->files[1].empty(); }

const std::filesystem::path& FontLibrary::file(FontWeight weight) const { return impl_->files[int(weight)]; }

// Sizes below 1 become 1. A failed open isn't kept, so the next call tries again. The library
// keeps ownership of the returned font; callers must not close it.
void* FontLibrary::openAt(FontWeight weight, int pixelSize) {
  const int w = int(weight);
  pixelSize = std::max(1, pixelSize);
  if (auto it = impl_->open.find({w, pixelSize}); it != impl_->open.end()) return it->second;
  if (impl_->files[w].empty()) return nullptr;
  TTF_Font* font = TTF_OpenFont(impl_->files[w].c_str(), pixelSize);
  if (!font) return nullptr;
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  impl_->open[{w, pixelSize}] = font;
  return font;
}

float FontLibrary::measure(FontWeight weight, float size, std::string_view utf8) {
  auto* font = static_cast<TTF_Font*>(openAt(weight, measureSize));
  if (!font || utf8.empty()) return 0;
  int w = 0, h = 0;
  // SDL_ttf needs a terminated string, which a string_view doesn't promise.
  const std::string text(utf8);
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  // A text 250 pixels wide at 100 measures 250 * 24 / 100 = 60 at size 24.
  return static_cast<float>(w) * size / measureSize;
}

float FontLibrary::lineHeight(FontWeight weight, float size) {
  auto* font = static_cast<TTF_Font*>(openAt(weight, measureSize));
  // Without a font an estimate keeps layout going: size 20 gives a line height of 24.
  return font ? static_cast<float>(TTF_FontLineSkip(font)) * size / measureSize : size * 1.2f;
}

float FontLibrary::ascent(FontWeight weight, float size) {
  auto* font = static_cast<TTF_Font*>(openAt(weight, measureSize));
  return font ? static_cast<float>(TTF_FontAscent(font)) * size / measureSize : size * 0.9f;
}

}  // namespace platform
