/*
 * Goes over bands of ARGB pixels once, looking at alpha alone, and builds the box of
 * non-transparent pixels, an overall opaque flag and a list of rectangles. add gathers two flags
 * per tile; when a tile row is complete, closeTileRow turns them into rectangles and resets them,
 * so the results are whole only after the last row.
 */
#include "platform/PictureScan.h"

#include <algorithm>

namespace platform {

PictureScan::PictureScan(int w, int h, int tile)
    : w_(w), h_(h), tile_(std::max(tile, 1)), x0_(w), y0_(h) {
  // Rounded up: width 10 with tiles of 4 gives 3 tiles, the last 2 pixels wide.
  const int tiles = (w_ + tile_ - 1) / tile_;
  any_.assign(std::size_t(tiles), 0);
  all_.assign(std::size_t(tiles), 1);
}

void PictureScan::add(const void* pixels, int pitch, int y0, int count) {
  constexpr uint32_t mask = 0xFF000000u;
  for (int j = 0; j < count; ++j) {
    const int y = y0 + j;
    if (y < 0 || y >= h_) continue;
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + std::ptrdiff_t(j) * pitch);
    int first = w_, last = -1;
    for (int t = 0, x = 0; x < w_; ++t) {
      const int end = std::min(x + tile_, w_);
      bool any = false, all = true;
      for (; x < end; ++x) {
        const uint32_t a = row[x] & mask;
        if (a != 0) {
          any = true;
          first = std::min(first, x), last = x;
        }
        all = all && a == mask;
      }
      any_[std::size_t(t)] |= any;
      all_[std::size_t(t)] &= all;
    }
    if (last >= 0) x0_ = std::min(x0_, first), x1_ = std::max(x1_, last), y0_ = std::min(y0_, y), y1_ = y;
    const int top = y - y % tile_;
    if (y + 1 == h_ || (y + 1) % tile_ == 0) closeTileRow(top, y + 1 - top);
  }
}

// Joins neighbouring tiles of one kind: at width 10 and tile 4, kinds 1, 1, 2 give an opaque piece
// 8 wide and a partly covered one 2 wide.
void PictureScan::closeTileRow(int top, int rows) {
  int runStart = 0, runKind = 0;  // 0 transparent, 1 opaque, 2 partly
  auto close = [&](int x) {
    if (runKind != 0 && x > runStart) pieces_.push_back({{runStart, top, x - runStart, rows}, runKind == 1});
  };
  for (std::size_t t = 0; t < any_.size(); ++t) {
    const int x = int(t) * tile_;
    const int kind = all_[t] ? 1 : any_[t] ? 2 : 0;
    opaque_ = opaque_ && kind == 1;
    if (kind != runKind) {
      close(x);
      runStart = x, runKind = kind;
    }
  }
  close(w_);
  std::fill(any_.begin(), any_.end(), 0);
  std::fill(all_.begin(), all_.end(), 1);
}

SDL_Rect PictureScan::ink() const {
  return x1_ < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0_, y0_, x1_ - x0_ + 1, y1_ - y0_ + 1};
}

}  // namespace platform
