#pragma once
// A see-through plain fill blended straight into a 32-bit output surface: what the software
// renderer makes of it, in a half to a third of the time (a dimmed screen under an overlay, a
// fade from the dark). Platform-internal.

#include <SDL.h>

namespace platform {

// Whether `s` is laid out as the blend expects: 32 bits a pixel, red, green and blue in the low
// three bytes from high to low.
bool blendsDirectly(const SDL_Surface* s);
// Blends (r, g, b) at alpha `a` over `area` of `s`, leaving it opaque: each channel becomes
// (d * (256 - a) + c * a) / 256.
void blendSolid(SDL_Surface* s, const SDL_Rect& area, Uint8 r, Uint8 g, Uint8 b, Uint8 a);

}  // namespace platform
