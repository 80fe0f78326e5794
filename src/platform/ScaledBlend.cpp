#include "platform/ScaledBlend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// x / 255 rounded down, exact for every product of two bytes.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

struct Mods {
  uint32_t r, g, b, a;
  bool colour, alpha;
};

inline uint32_t blendOne(uint32_t s, uint32_t d, const Mods& m, bool blend) {
  uint32_t sa = s >> 24, sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
  if (m.colour) sr = div255(sr * m.r), sg = div255(sg * m.g), sb = div255(sb * m.b);
  if (m.alpha) sa = div255(sa * m.a);
  if (!blend) return (sa << 24) | (sr << 16) | (sg << 8) | sb;
  sr = div255(sr * sa), sg = div255(sg * sa), sb = div255(sb * sa);
  const uint32_t keep = 255 - sa;
  const uint32_t da = d >> 24, dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
  return ((sa + div255(da * keep)) << 24) | ((sr + div255(dr * keep)) << 16) | ((sg + div255(dg * keep)) << 8) |
         (sb + div255(db * keep));
}

// For each output pixel from `first` on, the picture's pixel under its centre: the column (or
// row) of `src` that the centre falls in, mirrored when flipped.
void sampleSpan(std::vector<int>& out, int first, int count, float dstStart, float dstSize, int srcStart, int srcSize,
                bool flip) {
  out.resize(std::size_t(count));
  const double step = double(srcSize) / double(dstSize);
  for (int i = 0; i < count; ++i) {
    int k = int(std::floor((double(first + i) + 0.5 - double(dstStart)) * step));
    k = std::clamp(k, 0, srcSize - 1);
    out[std::size_t(i)] = srcStart + (flip ? srcSize - 1 - k : k);
  }
}

// The output pixels whose centres lie within [start, start + size).
void coveredSpan(float start, float size, int& first, int& end) {
  first = int(std::ceil(double(start) - 0.5));
  end = int(std::ceil(double(start) + double(size) - 0.5));
}

#if defined(__SSE2__)
inline __m128i div255(__m128i x) {
  const __m128i one = _mm_set1_epi16(1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels, each channel in a 16-bit lane (blue, green, red, alpha).
inline __m128i blendTwo(__m128i s, __m128i d, const Mods& m, __m128i modV, bool blend) {
  if (m.colour || m.alpha) s = div255(_mm_mullo_epi16(s, modV));
  if (!blend) return s;
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  // The colours are multiplied by alpha, alpha itself by 255 (kept).
  const __m128i rgbLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  s = div255(_mm_mullo_epi16(s, _mm_or_si128(_mm_and_si128(alpha, rgbLanes), alphaLane)));
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return _mm_add_epi16(s, div255(_mm_mullo_epi16(d, keep)));
}
#endif

void drawRow(uint32_t* out, const uint32_t* srcRow, const int* columns, int count, const Mods& m, bool blend) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
  const __m128i modV = _mm_set_epi16(short(m.a), short(m.r), short(m.g), short(m.b), short(m.a), short(m.r),
                                     short(m.g), short(m.b));
  const bool plain = !m.colour && !m.alpha;
  // A copy at its own size reads its row straight through.
  const bool straight = count > 0 && columns[count - 1] - columns[0] == count - 1;
  for (; x + 4 <= count; x += 4) {
    const __m128i s = straight ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(srcRow + columns[x]))
                               : _mm_set_epi32(int(srcRow[columns[x + 3]]), int(srcRow[columns[x + 2]]),
                                               int(srcRow[columns[x + 1]]), int(srcRow[columns[x]]));
    __m128i* at = reinterpret_cast<__m128i*>(out + x);
    if (plain) {
      const __m128i a = _mm_and_si128(s, alphaMask);
      // Opaque pixels replace the output's, transparent ones leave it: most of a panel is one or
      // the other.
      if (!blend || _mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask)) == 0xFFFF) {
        _mm_storeu_si128(at, s);
        continue;
      }
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
    }
    const __m128i d = blend ? _mm_loadu_si128(at) : zero;
    const __m128i lo = blendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), m, modV, blend);
    const __m128i hi = blendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), m, modV, blend);
    _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < count; ++x) out[x] = blendOne(srcRow[columns[x]], out[x], m, blend);
}

}  // namespace

long copyScaled(SDL_Surface* to, const SDL_Rect& clip, const PixelSource& from, const ScaledCopy& copy) {
  SDL_Rect src;
  const SDL_Rect picture{0, 0, from.w, from.h};
  if (!from.pixels || copy.dst.w <= 0 || copy.dst.h <= 0 || !SDL_IntersectRect(&copy.src, &picture, &src)) return 0;
  SDL_Rect area;
  const SDL_Rect whole{0, 0, to->w, to->h};
  if (!SDL_IntersectRect(&clip, &whole, &area)) return 0;
  int x0, x1, y0, y1;
  coveredSpan(copy.dst.x, copy.dst.w, x0, x1);
  coveredSpan(copy.dst.y, copy.dst.h, y0, y1);
  x0 = std::max(x0, area.x), x1 = std::min(x1, area.x + area.w);
  y0 = std::max(y0, area.y), y1 = std::min(y1, area.y + area.h);
  if (x0 >= x1 || y0 >= y1) return 0;
  // Scaled by the picture's own width and height when only a part of it is copied, so that a
  // part lands where it lies in the whole (the source rectangle was cut to the picture).
  const float sx = copy.dst.w / float(copy.src.w), sy = copy.dst.h / float(copy.src.h);
  const float left = copy.flipX ? copy.dst.x + float(copy.src.x + copy.src.w - src.x - src.w) * sx
                                : copy.dst.x + float(src.x - copy.src.x) * sx;
  const float top = copy.flipY ? copy.dst.y + float(copy.src.y + copy.src.h - src.y - src.h) * sy
                               : copy.dst.y + float(src.y - copy.src.y) * sy;
  static std::vector<int> columns, rows;  // kept between copies: no allocation per copy
  sampleSpan(columns, x0, x1 - x0, left, float(src.w) * sx, src.x, src.w, copy.flipX);
  sampleSpan(rows, y0, y1 - y0, top, float(src.h) * sy, src.y, src.h, copy.flipY);
  const Mods m{copy.r, copy.g, copy.b, copy.a, (copy.r & copy.g & copy.b) != 255, copy.a != 255};
  SDL_LockSurface(to);
  for (int y = y0; y < y1; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + std::ptrdiff_t(y) * to->pitch) + x0;
    const auto* srcRow = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(from.pixels) +
                                                           std::ptrdiff_t(rows[std::size_t(y - y0)]) * from.pitch);
    drawRow(out, srcRow, columns.data(), x1 - x0, m, copy.blend);
  }
  SDL_UnlockSurface(to);
  return long(x1 - x0) * long(y1 - y0);
}

}  // namespace platform
