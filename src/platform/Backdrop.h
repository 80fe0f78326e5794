#pragma once
// A still backdrop flattened into one picture: the copies of a table's background (opaque, the
// whole table) and the wall art laid over it are composed once into a texture of the
// background's size, and later frames that draw the same copies at the same places relative to
// each other copy that texture alone, wherever the camera has moved them. Platform-internal.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/DrawList.h"

namespace platform {

class Backdrop {
 public:
  // Serials of flattened pictures: apart from the texture cache's, which count up from 1.
  static constexpr uint64_t firstSerial = uint64_t(1) << 62;

  Backdrop() = default;
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  // Replaces this frame's copies from `from` to the end of `list` (the backdrop's, in drawing
  // order) with one copy of their flattened picture when they can be flattened: the first is an
  // opaque whole-pixel copy that holds every other. A new arrangement is flattened once it has
  // been drawn in two frames running, so a backdrop that keeps changing is left as it is.
  void flatten(SDL_Renderer* renderer, DrawList& list, std::size_t from);
  // Textures belong to one renderer: drop the picture when the renderer goes.
  void release();

 private:
  struct Layer {
    uint64_t serial;
    SDL_Rect src, dst;  // dst relative to the first copy's
    Uint8 r, g, b, a;
    SDL_BlendMode blend;
    bool operator==(const Layer& o) const;
  };
  static bool layersOf(const DrawList& list, std::size_t from, std::vector<Layer>& out);
  bool compose(SDL_Renderer* renderer, DrawList& list, std::size_t from);

  std::vector<Layer> made_, seen_;  // what the picture holds; what the last frame drew
  SDL_Texture* picture_ = nullptr;
  uint64_t serial_ = firstSerial;
  int w_ = 0, h_ = 0;
};

}  // namespace platform
