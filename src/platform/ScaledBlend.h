#pragma once
// A picture copied at another size straight into a 32-bit output surface, nearest pixel: what the
// software renderer does for a scaled copy (every copy of a screen springing open), several times
// faster. Each output pixel takes the picture's pixel under its centre, so a copy cut into parts
// (a patch of the output drawn again, the pieces of a sliced panel side by side) looks the same
// as the copy drawn whole. Platform-internal.

#include <SDL.h>

#include <cstdint>

namespace platform {

// A picture's pixels as 32-bit words, alpha in the top byte, red, green and blue below it.
struct PixelSource {
  const uint32_t* pixels = nullptr;
  int pitch = 0;  // bytes from one row to the next
  int w = 0, h = 0;
};

struct ScaledCopy {
  SDL_Rect src{};   // the part of the picture copied
  SDL_FRect dst{};  // where it lands, in output pixels
  bool flipX = false, flipY = false;
  Uint8 r = 255, g = 255, b = 255, a = 255;  // the picture's colours and alpha are multiplied by these
  bool blend = true;                         // blended by its alpha, else its pixels replace the output's
};

// Draws `copy` of `from` into `to` (laid out as `blendsDirectly` expects), only within `clip`.
// A blended pixel becomes, per channel, c' + d * (255 - a') / 255 with a' the picture's alpha
// times the copy's and c' its colour times the copy's and a'; a copied one is c and a times the
// copy's. Gives the pixels written.
long copyScaled(SDL_Surface* to, const SDL_Rect& clip, const PixelSource& from, const ScaledCopy& copy);

}  // namespace platform
