#pragma once
// The copies of one frame, kept so that the next frame can be compared with it. An output that
// keeps its pixels (the offscreen picture) is then drawn again only where the copies changed.
// Platform-internal.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform {

// One copy to the output, recorded so that a frame can be compared with the last one.
struct DrawCommand {
  SDL_Texture* texture = nullptr;
  uint64_t serial = 0;
  SDL_Rect src{};
  bool exact = false;  // whole-pixel destination, no turn
  SDL_Rect dst{};
  SDL_FRect dstF{};
  double angle = 0;
  int flip = 0;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_Rect clip{};
  SDL_Rect bounds{};  // the pixels it may touch: its box within its clip

  bool operator==(const DrawCommand& o) const {
    auto same = [](const SDL_Rect& x, const SDL_Rect& y) { return x.x == y.x && x.y == y.y && x.w == y.w && x.h == y.h; };
    return serial == o.serial && same(src, o.src) && exact == o.exact && same(dst, o.dst) && dstF.x == o.dstF.x &&
           dstF.y == o.dstF.y && dstF.w == o.dstF.w && dstF.h == o.dstF.h && angle == o.angle && flip == o.flip &&
           r == o.r && g == o.g && b == o.b && a == o.a && blend == o.blend && same(clip, o.clip);
  }
};

class DrawList {
 public:
  DrawList() = default;
  ~DrawList();
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;
  void add(const DrawCommand& command) { commands_.push_back(command); }
  std::size_t size() const { return commands_.size(); }
  const DrawCommand& operator[](std::size_t i) const { return commands_[i]; }
  // Puts `with` in place of this frame's copies from `from` to the end.
  void replaceTail(std::size_t from, const DrawCommand& with);
  // Draws one copy as the list does, within `clip`.
  void draw(SDL_Renderer* renderer, const DrawCommand& c, const SDL_Rect& clip) { execute(renderer, c, clip); }
  // A plain fill of `r` within the output.
  void fill(const SDL_Rect& r, Uint8 red, Uint8 green, Uint8 blue, const SDL_Rect& output);
  // Whether this frame's copies are exactly the last frame's and the output still shows them:
  // then nothing needs drawing or showing.
  bool sameAsShown() const { return previousShown_ && commands_ == previous_; }
  // Drops this frame's copies, keeping the last frame's as what the output shows.
  void discard() { commands_.clear(); }
  // Draws this frame's copies: where they changed since the last frame when `patch` (and the
  // last frame is on the output), else all of them. Gives the pixels drawn again. `pixels`: the
  // output's own surface, when the renderer draws into it in software and this may too.
  long flush(SDL_Renderer* renderer, const SDL_Rect& output, bool patch, SDL_Surface* pixels = nullptr);
  // The output no longer shows the last frame: draw all of the next one.
  void forget() { previousValid_ = previousShown_ = false; }
  // Copies of the last flush that the drawing library scaled itself (its slow way): none when
  // the output is drawn in software and the pictures' pixels can be read.
  int slowScaledCopies() const { return slowScaled_; }

 private:
  std::vector<SDL_Rect> changedAreas(const SDL_Rect& output) const;
  std::vector<SDL_Rect> uncovered(std::size_t index, const SDL_Rect& area) const;
  void run(SDL_Renderer* renderer, std::size_t index, const SDL_Rect& area);
  void execute(SDL_Renderer* renderer, const DrawCommand& c, const SDL_Rect& clip);
  SDL_Texture* solid(SDL_Renderer* renderer, const DrawCommand& c);
  bool drawScaledDirectly(SDL_Renderer* renderer, const DrawCommand& c, const SDL_Rect& clip);

  // See-through fills are drawn as copies of a plain picture of their colour: the software
  // renderer blends a copy with a set alpha several times faster than it blends a fill.
  struct Solid {
    SDL_Texture* texture = nullptr;
    SDL_Renderer* renderer = nullptr;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<uint32_t, Solid> solids_;  // by colour
  uint64_t flushes_ = 0;
  // The output's pixels during a flush, when see-through fills are blended into them directly
  // (quicker still than the plain picture).
  SDL_Surface* direct_ = nullptr;
  int slowScaled_ = 0;

  std::vector<DrawCommand> commands_, previous_;
  bool previousValid_ = false;  // the output keeps the last frame's pixels to patch
  bool previousShown_ = false;  // the output shows the last frame's copies
};

}  // namespace platform
