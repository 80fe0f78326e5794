#pragma once
// What a picture's pixels say about it, gathered band by band as a picture is made over several
// frames: the box of its ink, whether it is opaque and its tiles. The same as inkBox, isOpaque
// and tiledPieces say of the whole picture, without going over its pixels again at the end.
// Platform-internal.

#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

class PictureScan {
 public:
  // A w x h ARGB picture, cut into tiles of `tile` pixels.
  PictureScan(int w, int h, int tile);
  // Its next `count` rows, from row y0 on, at `pixels` with `pitch` bytes a row. Rows come in
  // order, each once.
  void add(const void* pixels, int pitch, int y0, int count);

  SDL_Rect ink() const;
  bool opaque() const { return opaque_; }
  // Runs of tiles along each tile row, transparent ones left out, each marked opaque or not.
  std::vector<std::pair<SDL_Rect, bool>> takePieces() { return std::move(pieces_); }

 private:
  void closeTileRow(int top, int rows);

  int w_, h_, tile_;
  int x0_, y0_, x1_ = -1, y1_ = -1;
  bool opaque_ = true;
  std::vector<uint8_t> any_, all_;  // per tile of the tile row under way
  std::vector<std::pair<SDL_Rect, bool>> pieces_;
};

}  // namespace platform
