/*
 * Loads two images in one pixel format and reduces them to a mean channel difference and a share
 * of clearly differing pixels. A failed load or a size mismatch leaves both measures at 0 and the
 * reason in the error text.
 */
#include "platform/PictureCompare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

namespace platform {
namespace {

// Converting gives four bytes per pixel whatever the file held, which the comparison loop relies
// on. The caller frees the result.
SDL_Surface* loadRgba(const std::filesystem::path& path, std::string& error) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) {
    error = path.string() + ": " + IMG_GetError();
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) error = path.string() + ": " + SDL_GetError();
  return rgba;
}

}  // namespace

PictureDifference comparePictures(const std::filesystem::path& a, const std::filesystem::path& b) {
  PictureDifference d;
  SDL_Surface* pa = loadRgba(a, d.error);
  SDL_Surface* pb = pa ? loadRgba(b, d.error) : nullptr;
  if (pa && pb && (pa->w != pb->w || pa->h != pb->h))
    d.error = "sizes differ: " + std::to_string(pa->w) + "x" + std::to_string(pa->h) + " and " +
              std::to_string(pb->w) + "x" + std::to_string(pb->h);
  if (pa && pb && d.error.empty()) {
    d.comparable = true;
    uint64_t sum = 0, differing = 0;
    for (int y = 0; y < pa->h; ++y) {
      // Rows are stepped by pitch, as a surface may pad them.
      const auto* ra = static_cast<const uint8_t*>(pa->pixels) + y * pa->pitch;
      const auto* rb = static_cast<const uint8_t*>(pb->pixels) + y * pb->pitch;
      for (int x = 0; x < pa->w * 4; x += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
          const int diff = std::abs(int(ra[x + c]) - int(rb[x + c]));
          sum += static_cast<uint64_t>(diff);
          worst = std::max(worst, diff);
        }
        // A pixel counts once, by its worst channel; exactly 48 does not count.
        differing += worst > 48;
      }
    }
    const double pixels = double(pa->w) * pa->h;
    // In a 2x1 picture with one channel off by 96, the mean is 96 / 8 = 12 and the share 0.5.
    d.meanDifference = double(sum) / (pixels * 4);
    d.differingShare = double(differing) / pixels;
  }
  if (pa) SDL_FreeSurface(pa);
  if (pb) SDL_FreeSurface(pb);
  return d;
}

}  // namespace platform
