/*
 * Lays a translucent colour over a clipped rectangle by weighting the old pixel with 256 - a and
 * the colour with a, then dividing by 256 with a shift. The colour's share is the same for every
 * pixel; SSE2, where compiled in, takes four pixels a step and the scalar lambda finishes each
 * row. Callers need a surface that passes `blendsDirectly`, since `blendSolid` assumes that layout
 * without testing it.
 */
#include "platform/SolidBlend.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

bool blendsDirectly(const SDL_Surface* s) {
  return s && s->format && s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000u &&
         s->format->Gmask == 0x0000FF00u && s->format->Bmask == 0x000000FFu &&
         (s->format->Amask == 0 || s->format->Amask == 0xFF000000u);
}

void blendSolid(SDL_Surface* s, const SDL_Rect& area, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  SDL_Rect box;
  const SDL_Rect whole{0, 0, s->w, s->h};
  if (!SDL_IntersectRect(&area, &whole, &box)) return;
  const uint32_t colour = (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
  // At a = 128, old 100 and new 200 give (100 * 128 + 200 * 128) >> 8 = 150. The largest sum, 255
  // * 256 = 65280, still fits 16 bits.
  const uint32_t keep = 256u - a;
  // Red and blue side by side in one word, green in another: both products stay within 16 bits
  // a channel.
  const uint32_t addRB = (colour & 0xFF00FFu) * a, addG = (colour & 0xFF00u) * a;
  auto blend = [&](uint32_t d) {
    const uint32_t rb = (((d & 0xFF00FFu) * keep + addRB) >> 8) & 0xFF00FFu;
    const uint32_t gg = (((d & 0xFF00u) * keep + addG) >> 8) & 0xFF00u;
    return rb | gg | 0xFF000000u;
  };
  SDL_LockSurface(s);
  for (int y = box.y; y < box.y + box.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch) + box.x;
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in a 16-bit lane: the same sums.
    const __m128i zero = _mm_setzero_si128();
    const __m128i add = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero), _mm_set1_epi16(short(a)));
    const __m128i keepV = _mm_set1_epi16(short(keep));
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; x + 4 <= box.w; x += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      // Sums up to 65280 need unsigned lanes, hence the logical shift; an arithmetic one would
      // smear the top bit.
      const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keepV), add), 8);
      const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keepV), add), 8);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#endif
    for (; x < box.w; ++x) row[x] = blend(row[x]);
  }
  SDL_UnlockSurface(s);
}

}  // namespace platform
