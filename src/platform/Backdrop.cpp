/*
 * Replaces the tail of a draw list with one copy of a cached picture. Each frame flatten() has
 * layersOf() describe the tail relative to its first copy, then compares that with what the
 * picture holds and what was last recorded. compose() redraws the picture only for an arrangement
 * that has changed and then held still.
 */
#include "platform/Backdrop.h"

namespace platform {

bool Backdrop::Layer::operator==(const Layer& o) const {
  auto same = [](const SDL_Rect& x, const SDL_Rect& y) { return x.x == y.x && x.y == y.y && x.w == y.w && x.h == y.h; };
  return serial == o.serial && same(src, o.src) && same(dst, o.dst) && r == o.r && g == o.g && b == o.b && a == o.a &&
         blend == o.blend;
}

Backdrop::~Backdrop() { release(); }

void Backdrop::release() {
  if (picture_) SDL_DestroyTexture(picture_);
  picture_ = nullptr;
  made_.clear();
  seen_.clear();
}

bool Backdrop::layersOf(const DrawList& list, std::size_t from, std::vector<Layer>& out) {
  out.clear();
  if (from + 1 >= list.size()) return false;  // one copy is already as cheap as it gets
  const DrawCommand& base = list[from];
  if (!base.texture || !base.exact || base.flip || base.blend != SDL_BLENDMODE_NONE) return false;
  for (std::size_t i = from; i < list.size(); ++i) {
    const DrawCommand& c = list[i];
    // The intersection must equal the copy itself: one that sticks out of the base, or is empty,
    // rules out flattening.
    SDL_Rect inside;
    if (!c.texture || !c.exact || c.flip || !SDL_IntersectRect(&c.dst, &base.dst, &inside) ||
        !SDL_RectEquals(&inside, &c.dst))
      return false;
    // Offsets from the base cancel camera movement: a base at x 10 with art at 30 gives 20, and so
    // does 15 with 35.
    out.push_back(Layer{c.serial, c.src, {c.dst.x - base.dst.x, c.dst.y - base.dst.y, c.dst.w, c.dst.h}, c.r, c.g, c.b,
                        c.a, c.blend});
  }
  return true;
}

bool Backdrop::compose(SDL_Renderer* renderer, DrawList& list, std::size_t from) {
  const DrawCommand& base = list[from];
  if (!picture_ || w_ != base.dst.w || h_ != base.dst.h) {
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, base.dst.w, base.dst.h);
    if (!picture_) return false;
    w_ = base.dst.w, h_ = base.dst.h;
  }
  SDL_Texture* before = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, picture_) != 0) return false;
  const SDL_Rect whole{0, 0, w_, h_};
  for (std::size_t i = from; i < list.size(); ++i) {
    DrawCommand c = list[i];
    c.dst.x -= base.dst.x;
    c.dst.y -= base.dst.y;
    // The screen's clip would cut off parts that a later camera position may show, so the whole
    // picture is drawn.
    c.clip = whole;
    list.draw(renderer, c, whole);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderTarget(renderer, before);
  SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
  // New contents get a new serial even when the texture is reused.
  ++serial_;
  return true;
}

void Backdrop::flatten(SDL_Renderer* renderer, DrawList& list, std::size_t from) {
  std::vector<Layer> layers;
  if (!layersOf(list, from, layers)) {
    seen_.clear();
    return;
  }
  const bool held = picture_ && layers == made_;
  if (!held) {
    // For a new arrangement, the first frame only records it in seen_; the second matches,
    // composes and already draws the picture.
    const bool steady = layers == seen_;
    seen_ = layers;
    if (!steady || !compose(renderer, list, from)) return;
    made_ = std::move(layers);
  }
  const DrawCommand& base = list[from];
  DrawCommand c = base;
  c.serial = serial_;
  c.texture = picture_;
  c.src = {0, 0, w_, h_};
  // The layers' tints are already in the picture, so they must not be applied twice.
  c.r = c.g = c.b = c.a = 255;
  c.blend = SDL_BLENDMODE_NONE;
  SDL_IntersectRect(&c.dst, &c.clip, &c.bounds);
  list.replaceTail(from, c);
}

}  // namespace platform
