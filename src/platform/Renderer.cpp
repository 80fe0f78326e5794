#include "platform/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Backdrop.h"
#include "platform/BrowserStorage.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Fonts.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/PictureDiskCache.h"
#include "platform/PictureRequests.h"
#include "platform/RectMask.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextureCache.h"
#include "platform/Transform.h"

namespace platform {
namespace {

const Color letterbox = Color::rgb(0, 0, 0);
// Time per frame for making pictures ahead: with a level frame's few milliseconds, far inside
// a sixtieth of a second. A frame whose own drawing took long (a fade over the whole screen)
// makes none, unless that went on for half a second.
constexpr double prepareSeconds = 0.003;
constexpr double busyDrawSeconds = 0.006;
constexpr int mostBusyFramesSkipped = 30;
// Hidden screens are gone over again this many frames after the last of them was, for texts
// that changed since and to keep what they show made.
constexpr int hiddenRestFrames = 60;

}  // namespace

struct Renderer::Impl {
  Log& log;
  SDL_Renderer* sdl = nullptr;
  SDL_Surface* surface = nullptr;  // the offscreen picture, when there is one
  bool ownsRenderer = false;
  // An offscreen picture (or a window surface drawn by software) keeps its pixels between frames,
  // so only the places where the copies differ are drawn again; a GPU window is drawn whole every
  // frame.
  bool keepsPixels = false;
  std::unique_ptr<TextureCache> cache;
  Backdrop backdrop;
  DrawList list;
  Stats stats, last;
  // The frame-time overlay's lines, written anew twice a second so that they stay readable (and
  // a still screen stays still in between).
  std::string overlayLines[2];
  std::chrono::steady_clock::time_point overlayWritten{};
  unsigned picturesSerial = 0;  // the wish list last taken, and the output size it was made for
  int picturesW = 0, picturesH = 0;
  int busyFrames = 0;
  std::size_t hiddenNext = 0;  // the hidden part of the UI made ahead next
  int hiddenRest = 0;          // frames until the hidden parts are gone over again
  bool hiddenKept = false;     // something is kept for hidden parts

  explicit Impl(Log& l) : log(l) {}
  ~Impl() {
    backdrop.release();
    cache.reset();
    if (ownsRenderer && sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
  void attach(SDL_Renderer* renderer) {
    sdl = renderer;
    cache = std::make_unique<TextureCache>(sdl, log);
  }
  SDL_Rect output() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    return {0, 0, w, h};
  }
  // The pixels the software renderer draws into, when drawing goes to the output itself.
  SDL_Surface* outputPixels() const {
    if (!keepsPixels || SDL_GetRenderTarget(sdl)) return nullptr;
    if (surface) return surface;
    SDL_Window* window = SDL_RenderGetWindow(sdl);
    return window ? SDL_GetWindowSurface(window) : nullptr;
  }
  void fill(const SDL_Rect& r, Color c) {
    list.fill(r, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), output());
  }
  void draw(Engine& engine, bool ahead = true);
  void takePictureRequests(Engine& engine);
  // Makes what a hidden part of the UI needs, until `seconds` have gone by; at most one part.
  void prepareHidden(Engine& engine, double seconds);
};

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Maps a space (canvas or world) into output pixels and clips; one per space drawn.
class SdlContext final : public DrawContext {
 public:
  SdlContext(Renderer::Impl& r, Engine& engine, Affine spaceToScreen, float unitPixels)
      : r_(r), engine_(engine), unitPixels_(unitPixels) {
    const float h = static_cast<float>(r.output().h);
    toPixels_ = Affine{1, 0, 0, -1, 0, h} * spaceToScreen;
    const Rect area = engine.screen().gameArea();
    clipPixels_.push_back(SDL_Rect{int(area.x), int(h - area.yMax()), int(std::ceil(area.w)), int(std::ceil(area.h))});
  }

  void pushClip(const Affine& toSpace, const Rect& local) {
    const SDL_Rect b = bounds(toPixels_ * toSpace, local);
    SDL_Rect out;
    if (!SDL_IntersectRect(&clipPixels_.back(), &b, &out)) out = SDL_Rect{0, 0, 0, 0};
    clipPixels_.push_back(out);
  }
  void popClip() {
    if (clipPixels_.size() > 1) clipPixels_.pop_back();
  }
  bool clipEmpty() const { return clipPixels_.back().w <= 0 || clipPixels_.back().h <= 0; }

  // Drawing hidden UI ahead of its showing: nothing is drawn, what it would be drawn from is made
  // until `deadline`; `later` counts what is still to be made.
  void makeAhead(std::chrono::steady_clock::time_point deadline) {
    ahead_ = true;
    deadline_ = deadline;
  }
  int later() const { return later_; }

  void drawSprite(const Sprite& sprite, const Affine& toSpace, const Rect& local, Color color, Rect uv, bool flipX,
                  bool flipY) override {
    if ((color.a <= 0.002f && !ahead_) || local.w == 0 || local.h == 0) return;
    const Affine m = toPixels_ * toSpace;
    if (!visible(m, local)) return;
    const Vec2 ax = m.applyVector({local.w, 0}), ay = m.applyVector({0, local.h});
    const float w = ax.length(), h = ay.length();
    if (ahead_) {
      if (!sprite) return;
      const int fullW = int(std::lround(w / std::max(uv.w, 1e-4f))), fullH = int(std::lround(h / std::max(uv.h, 1e-4f)));
      if (!inTime() || !r_.cache->aheadSprite(sprite, fullW, fullH)) ++later_;
      return;
    }
    if (!sprite) {
      copy(r_.cache->white(), SDL_Rect{0, 0, 1, 1}, m.apply(local.center()), w, h, ax, m.determinant() > 0, color,
           false, false, false);
      return;
    }
    // The whole picture at the size it appears; a part (a wrapped strip) is cut from it 1:1.
    const int fullW = int(std::lround(w / std::max(uv.w, 1e-4f))), fullH = int(std::lround(h / std::max(uv.h, 1e-4f)));
    const double angle = turnOf(ax);
    if (angle != 0 && sprite->svg && uv.x == 0 && uv.y == 0 && uv.w == 1 && uv.h == 1) {
      // Turned at the nearest step of a turn: rasterized so, copied upright on whole pixels. Step 0
      // too, so that a spinning picture's every step is kept with the others.
      const int steps = TextureCache::turnSteps(fullW, fullH);
      const int step = (int(std::lround(angle / 360 * steps)) % steps + steps) % steps;
      if (CachedTexture* t = r_.cache->turned(*sprite, fullW, fullH, step, flipOf(m.determinant() > 0, flipX, flipY))) {
        const Vec2 at = m.apply(local.center()) + Vec2{t->fromCentre.x + t->w / 2.0f, t->fromCentre.y + t->h / 2.0f};
        copy(*t, SDL_Rect{0, 0, t->w, t->h}, at, float(t->w), float(t->h), Vec2{1, 0}, false, color, false, false, true);
        return;
      }
    }
    CachedTexture* t = r_.cache->sprite(*sprite, fullW, fullH);
    if (!t) return;
    const SDL_Rect src{int(std::lround(uv.x * t->w)), int(std::lround((1 - uv.y - uv.h) * t->h)),
                       std::max(1, int(std::lround(uv.w * t->w))), std::max(1, int(std::lround(uv.h * t->h)))};
    copy(*t, src, m.apply(local.center()), w, h, ax, m.determinant() > 0, color, flipX, flipY, true);
  }

  void drawSliced(const Sprite& sprite, const Affine& toSpace, const Rect& local, Color color,
                  float borderScale) override {
    if (!sprite || (color.a <= 0.002f && !ahead_) || local.w <= 0 || local.h <= 0) return DrawContext::drawSliced(sprite, toSpace, local, color, borderScale);
    const Affine m = toPixels_ * toSpace;
    if (!visible(m, local)) return;
    const Vec2 ax = m.applyVector({local.w, 0}), ay = m.applyVector({0, local.h});
    const float w = ax.length(), h = ay.length();
    const float cornerPixels = borderScale * ay.length() / local.h * (space_ == Space::World ? 1 / sprite->pixelsPerUnit : 1);
    if (ahead_) {
      if (!inTime() || !r_.cache->aheadSliced(sprite, int(std::lround(w)), int(std::lround(h)), cornerPixels)) ++later_;
      return;
    }
    // Drawn scaled on a canvas, it is most likely springing open, to rest unscaled.
    const float restCorner = borderScale * unitPixels_;
    const bool springing = space_ == Space::Canvas && std::abs(cornerPixels - restCorner) > 0.01f && cornerPixels > 0;
    if (springing) r_.cache->prepareSliced(sprite, restCorner);
    CachedTexture* t = r_.cache->sliced(*sprite, int(std::lround(w)), int(std::lround(h)), cornerPixels);
    if (!t && springing) {
      const float toRest = restCorner / cornerPixels;
      t = r_.cache->slicedAtRest(*sprite, int(std::lround(w * toRest)), int(std::lround(h * toRest)), restCorner);
    }
    if (t)
      return copy(*t, SDL_Rect{0, 0, t->w, t->h}, m.apply(local.center()), w, h, ax, m.determinant() > 0, color, false,
                  false, true);
    DrawContext::drawSliced(sprite, toSpace, local, color, borderScale);
  }

  void drawText(FontWeight weight, float size, std::string_view utf8, const Affine& toSpace, const Rect& local,
                Color color) override {
    if (utf8.empty() || (color.a <= 0.002f && !ahead_) || local.w <= 0) return;
    const Affine m = toPixels_ * toSpace;
    if (!visible(m, local)) return;
    const Vec2 ax = m.applyVector({1, 0}), ay = m.applyVector({0, 1});
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * ay.length())));
    if (ahead_) {
      if (!inTime() || !r_.cache->aheadText(engine_.assets().fonts(), weight, pixelSize, utf8,
                                            SDL_Color{channel(color.r), channel(color.g), channel(color.b), 255}))
        ++later_;
      return;
    }
    CachedTexture* t = r_.cache->text(engine_.assets().fonts(), weight, pixelSize, utf8,
                                      SDL_Color{channel(color.r), channel(color.g), channel(color.b), 255});
    if (!t) return;
    color = {1, 1, 1, color.a};
    const float boxW = local.w * ax.length();
    // Rendered at the pixel size, a run is within a few pixels of its measured width: drawn 1:1
    // (crisp, and cheap for the software renderer). Whole: the few pixels over are the rounding up
    // of the size and the last glyph's overhang, and cutting them shaves its right edge off; a
    // label's padding leaves them room.
    if (std::abs(t->w - boxW) <= std::max(3.0f, boxW * 0.04f)) {
      const int w = t->w;
      const float localH = t->h / std::max(ay.length(), 1e-6f);
      const Rect box{local.x, local.yMax() - localH, float(w) / std::max(ax.length(), 1e-6f), localH};
      copy(*t, SDL_Rect{0, 0, w, t->h}, m.apply(box.center()), float(w), float(t->h), m.applyVector({box.w, 0}),
           m.determinant() > 0, color, false, false, true);
      return;
    }
    const float h = t->h * (boxW / std::max(1, t->w));
    const float localH = h / std::max(ay.length(), 1e-6f);
    const Rect box{local.x, local.yMax() - localH, local.w, localH};
    copy(*t, SDL_Rect{0, 0, t->w, t->h}, m.apply(box.center()), boxW, h, m.applyVector({box.w, 0}), m.determinant() > 0,
         color, false, false, false);
  }


  enum class Space { Canvas, World };
  void setSpace(Space s) { space_ = s; }

 private:
  static SDL_Rect bounds(const Affine& m, const Rect& local) {
    const Vec2 p[4] = {m.apply({local.x, local.y}), m.apply({local.xMax(), local.y}), m.apply({local.x, local.yMax()}),
                       m.apply({local.xMax(), local.yMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    return {int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1) - std::floor(x0)), int(std::ceil(y1) - std::floor(y0))};
  }
  bool inTime() const { return std::chrono::steady_clock::now() < deadline_; }
  bool visible(const Affine& m, const Rect& local) const {
    const SDL_Rect b = bounds(m, local);
    return SDL_HasIntersection(&b, &clipPixels_.back());
  }

  // Output pixels run y down, so an unmirrored picture has a negative determinant here; a
  // mirror shows as a turn of the x axis plus a vertical flip.
  static int flipOf(bool mirrored, bool flipX, bool flipY) {
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (mirrored) flip ^= SDL_FLIP_VERTICAL;
    return flip;
  }
  // Degrees clockwise on the output, 0 when within a hundredth of upright.
  static double turnOf(Vec2 xAxis) {
    const double angle = std::atan2(xAxis.y, xAxis.x) * 180.0 / 3.14159265358979;
    return std::abs(angle) < 0.01 ? 0 : angle;
  }

  // `snap`: the texture was made for this size; an upright copy lands on whole pixels so the
  // software renderer copies it without resampling.
  void copy(const CachedTexture& t, const SDL_Rect& src, Vec2 center, float w, float h, Vec2 xAxis, bool mirrored,
            Color color, bool flipX, bool flipY, bool snap) {
    const int flip = flipOf(mirrored, flipX, flipY);
    const double angle = turnOf(xAxis);
    DrawCommand c;
    c.texture = t.texture;
    const bool plain = t.texture == r_.cache->white().texture;
    c.serial = t.serial;
    c.src = src;
    c.r = channel(color.r), c.g = channel(color.g), c.b = channel(color.b), c.a = channel(color.a);
    c.blend = t.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    c.flip = flip;
    c.clip = clipPixels_.back();
    SDL_Rect box;
    if (snap && angle == 0 && std::abs(w - src.w) < 1.5f && std::abs(h - src.h) < 1.5f) {
      c.exact = true;
      c.dst = {int(std::lround(center.x - src.w / 2.0f)), int(std::lround(center.y - src.h / 2.0f)), src.w, src.h};
      box = c.dst;
    } else {
      c.dstF = {center.x - w / 2, center.y - h / 2, w, h};
      c.angle = angle;
      // A turned box reaches as far as its diagonal.
      const float reach = angle == 0 ? 0 : std::sqrt(w * w + h * h) / 2;
      const float hw = std::max(w / 2, reach), hh = std::max(h / 2, reach);
      box = {int(std::floor(center.x - hw)) - 1, int(std::floor(center.y - hh)) - 1, int(std::ceil(2 * hw)) + 3,
             int(std::ceil(2 * hh)) + 3};
    }
    if (plain && angle == 0) {
      // Plain rectangles are fills, far cheaper than stretching a tinted pixel; the fill covers
      // exactly its rectangle, which is what it hides of what lies below.
      c.texture = nullptr;
      c.exact = true;
      c.dst = {int(std::lround(center.x - w / 2)), int(std::lround(center.y - h / 2)), int(std::lround(w)), int(std::lround(h))};
      c.blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
      c.dstF = {};
      c.flip = 0;
      box = c.dst;
    }
    const SDL_Rect wholeDst = c.dst;
    if (c.exact && c.flip == 0 && !plain && t.pieces.empty()) {
      // Only the inked part of the picture is copied: blending transparent margins costs as
      // much as blending pixels that show.
      SDL_Rect inked;
      if (!SDL_IntersectRect(&c.src, &t.ink, &inked)) return;
      c.dst = {c.dst.x + inked.x - c.src.x, c.dst.y + inked.y - c.src.y, inked.w, inked.h};
      c.src = inked;
      box = c.dst;
    }
    if (!SDL_IntersectRect(&box, &c.clip, &c.bounds)) return;
    if (c.exact && c.flip == 0 && c.a == 255 && !t.pieces.empty() && src.x == 0 && src.y == 0 && src.w == t.w &&
        src.h == t.h) {
      for (const auto& [piece, solid] : t.pieces) {
        DrawCommand part = c;
        part.src = piece;
        part.dst = {wholeDst.x + piece.x, wholeDst.y + piece.y, piece.w, piece.h};
        part.blend = solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (SDL_IntersectRect(&part.dst, &c.clip, &part.bounds)) r_.list.add(part);
      }
      ++r_.stats.draws;
      return;
    }
    if (c.angle != 0) ++r_.stats.turnedCopies;
    else if (!c.exact && c.texture) ++r_.stats.scaledCopies;
    r_.list.add(c);
    ++r_.stats.draws;
  }

  Renderer::Impl& r_;
  Engine& engine_;
  Affine toPixels_;
  float unitPixels_;
  std::vector<SDL_Rect> clipPixels_;
  Space space_ = Space::Canvas;
  bool ahead_ = false;
  std::chrono::steady_clock::time_point deadline_{};
  int later_ = 0;
};

// A canvas's part as it is drawn now; or, `atRest`, a hidden part as it will be drawn once shown:
// its own children that are on, whatever their fades, within its masks.
void drawCanvasTree(SdlContext& context, GameObject& o, float alpha, bool atRest = false) {
  if (!atRest) {
    if (!o.activeInHierarchy()) return;
    if (auto* g = o.getComponent<CanvasGroup>()) {
      alpha *= g->alpha;
      if (alpha <= 0.002f) return;
    }
  }
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->draw(context, alpha);
  const bool masks = o.getComponent<RectMask>() != nullptr;
  if (masks) {
    context.pushClip(matrixOf(o), rectOf(o));
    if (context.clipEmpty()) {
      context.popClip();
      return;
    }
  }
  for (GameObject* child : o.children())
    if (!atRest || child->activeSelf()) drawCanvasTree(context, *child, alpha, atRest);
  if (masks) context.popClip();
}

void collectSprites(GameObject& o, std::vector<SpriteRenderer*>& out) {
  if (!o.activeInHierarchy() || o.getComponent<Canvas>()) return;
  for (auto* s : o.getComponents<SpriteRenderer>())
    if (s->enabled()) out.push_back(s);
  for (GameObject* child : o.children()) collectSprites(*child, out);
}

}  // namespace

// The development overlay: the last second's median and worst frame and where the time went, in
// a dark band at the top of the game area.
static void drawFrameOverlay(Renderer::Impl& r, SdlContext& ui, Engine& engine) {
  const auto now = std::chrono::steady_clock::now();
  if (r.overlayLines[0].empty() || now - r.overlayWritten > std::chrono::milliseconds(500)) {
    r.overlayLines[0] = FrameStats::describe(engine.frameStats().lastSecond(now), r.overlayLines[1]);
    r.overlayWritten = now;
  }
  const float size = 34, lineHeight = 46, top = Screen::referenceHeight - 8;
  ui.fill(Affine{}, Rect{8, top - 2 * lineHeight - 16, Screen::referenceWidth - 16, 2 * lineHeight + 16},
          Color{0, 0, 0, 0.72f});
  FontLibrary& fonts = engine.assets().fonts();
  for (int i = 0; i < 2; ++i) {
    const std::string& line = r.overlayLines[i];
    const float w = fonts.measure(FontWeight::Regular, size, line);
    ui.drawText(FontWeight::Regular, size, line, Affine{}, Rect{24, top - 8 - lineHeight * float(i + 1), w, lineHeight},
                Color{0.55f, 1, 0.6f, 1});
  }
}

// Pixel sizes exactly as a sprite renderer of that size works them out when it draws them.
void Renderer::Impl::takePictureRequests(Engine& engine) {
  const PictureRequests& wishes = engine.pictures();
  const SDL_Rect out = output();
  if (wishes.serial() == picturesSerial && out.w == picturesW && out.h == picturesH) return;
  picturesSerial = wishes.serial(), picturesW = out.w, picturesH = out.h;
  cache->releasePrepared();
  const Rect area = engine.screen().gameArea();
  for (const PictureRequest& r : wishes.wanted()) {
    const float ppu = area.h / (2 * std::max(r.orthographicSize, 0.001f));
    const Affine m = Affine{1, 0, 0, -1, 0, float(out.h)} * Affine::translate(area.center()) * Affine::scale({ppu, ppu});
    const float w = m.applyVector({r.worldSize.x, 0}).length(), h = m.applyVector({0, r.worldSize.y}).length();
    cache->prepare(r.sprite, int(std::lround(w)), int(std::lround(h)));
  }
}

void Renderer::Impl::prepareHidden(Engine& engine, double seconds) {
  std::vector<GameObject*> parts;
  for (const Ref<GameObject>& r : engine.pictures().hidden())
    if (GameObject* o = r.get()) parts.push_back(o);
  if (parts.empty()) {
    // The scene that listed them went: what was kept for them ages as any other entry.
    if (std::exchange(hiddenKept, false)) cache->releaseKept();
    return;
  }
  if (hiddenRest > 0) {
    --hiddenRest;
    return;
  }
  hiddenKept = true;
  GameObject* part = parts[hiddenNext % parts.size()];
  // Only a part hidden under a canvas that is shown: one shown now is drawn as it is.
  GameObject* canvas = part->parent();
  while (canvas && canvas->parent()) canvas = canvas->parent();
  const bool shownCanvas = canvas && canvas->activeInHierarchy() && canvas->getComponent<Canvas>();
  bool done = true;
  if (!part->activeInHierarchy() && shownCanvas && (!part->parent() || part->parent()->activeInHierarchy())) {
    const Rect area = engine.screen().gameArea();
    const float scale = engine.screen().canvasScale();
    SdlContext ui(*this, engine, Affine::translate({area.x, area.y}) * Affine::scale({scale, scale}), scale);
    ui.makeAhead(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                         std::chrono::duration<double>(seconds)));
    // At the size it rests at once shown (a screen is hidden shrunk away, and springs in to this).
    Transform* t = Transform::of(*part);
    const Vec3 scaleWas = t ? t->localScale() : Vec3{1, 1, 1};
    if (t) t->setLocalScale({1, 1, 1});
    drawCanvasTree(ui, *part, 1.0f, /*atRest=*/true);
    if (t) t->setLocalScale(scaleWas);
    done = ui.later() == 0 || !cache->withinBudget();
  }
  if (!done) return;
  if (++hiddenNext % parts.size() == 0) hiddenRest = hiddenRestFrames;
}

void Renderer::Impl::draw(Engine& engine, bool ahead) {
  using Clock = std::chrono::steady_clock;
  FrameStats& frameStats = engine.frameStats();
  // The layout has a timer of its own; drawing is the rest.
  const auto drawStart = Clock::now();
  auto drawingSince = drawStart;
  auto addDrawing = [&] {
    const auto now = Clock::now();
    frameStats.add(&FrameStats::Sample::drawing, std::chrono::duration<double>(now - drawingSince).count());
    drawingSince = now;
  };
  cache->beginFrame();
  stats = {};
  if (ahead) takePictureRequests(engine);
  const Screen& screen = engine.screen();
  const int W = output().w, H = output().h;
  const Rect area = screen.gameArea();
  const SDL_Rect areaPixels{int(area.x), int(H - area.yMax()), int(std::ceil(area.w)), int(std::ceil(area.h))};
  // The letterbox: only the bars beside or above and below the game area.
  if (areaPixels.x > 0) {
    fill(SDL_Rect{0, 0, areaPixels.x, H}, letterbox);
    fill(SDL_Rect{areaPixels.x + areaPixels.w, 0, W - areaPixels.x - areaPixels.w, H}, letterbox);
  }
  if (areaPixels.y > 0) {
    fill(SDL_Rect{0, 0, W, areaPixels.y}, letterbox);
    fill(SDL_Rect{0, areaPixels.y + areaPixels.h, W, H - areaPixels.y - areaPixels.h}, letterbox);
  }

  Camera* camera = Camera::main(engine);
  fill(areaPixels, camera ? camera->backgroundColor : Color::rgb(14, 16, 38));
  if (camera) {
    std::vector<SpriteRenderer*> sprites;
    for (GameObject* root : engine.roots()) collectSprites(*root, sprites);
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](SpriteRenderer* a, SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    const Affine view = camera->worldToScreen();
    SdlContext world(*this, engine, view, view.axisScale().x);
    world.setSpace(SdlContext::Space::World);
    std::size_t i = 0;
    const std::size_t backdropFrom = list.size();
    for (; i < sprites.size() && sprites[i]->backdrop; ++i) sprites[i]->draw(world, 1.0f);
    backdrop.flatten(sdl, list, backdropFrom);
    for (; i < sprites.size(); ++i) sprites[i]->draw(world, 1.0f);
  }

  addDrawing();
  engine.ui().layout();
  drawingSince = Clock::now();
  const float scale = screen.canvasScale();
  const Affine canvasToScreen = Affine::translate({area.x, area.y}) * Affine::scale({scale, scale});
  for (GameObject* canvas : engine.ui().canvasesInOrder()) {
    SdlContext ui(*this, engine, canvasToScreen, scale);
    drawCanvasTree(ui, *canvas, 1.0f);
  }
  if (frameStats.overlayShown) {
    SdlContext ui(*this, engine, canvasToScreen, scale);
    drawFrameOverlay(*this, ui, engine);
  }

  // A frame that equals the one on the output is neither drawn nor shown: a still screen then
  // costs only the walk that found nothing changed.
  stats.unchanged = list.sameAsShown();
  if (stats.unchanged) list.discard();
  else stats.redrawnPixels = list.flush(sdl, output(), keepsPixels, outputPixels());
  stats.slowScaledCopies = stats.unchanged ? 0 : list.slowScaledCopies();
  if (ahead && cache->preparing() > 0) {
    const double drawn = std::chrono::duration<double>(Clock::now() - drawStart).count();
    if (drawn < busyDrawSeconds || ++busyFrames > mostBusyFramesSkipped) {
      busyFrames = 0;
      stats.preparedStrips = cache->advancePrepared(prepareSeconds);
    }
  } else if (ahead && std::chrono::duration<double>(Clock::now() - drawStart).count() < busyDrawSeconds) {
    prepareHidden(engine, prepareSeconds);
  }
  cache->endFrame();
  stats.rasterizations = cache->rasterizations();
  stats.largeRasterizations = cache->largeRasterizations();
  stats.preparing = cache->preparing();
  stats.textRenders = cache->textRenders();
  stats.cachedTextures = cache->size();
  last = stats;
  addDrawing();
}

// --- the public face --------------------------------------------------------------------------

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::offscreen(int width, int height, Log& log, std::string& error) {
  auto impl = std::make_unique<Impl>(log);
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!impl->surface) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(impl->surface);
  if (!software) {
    error = SDL_GetError();
    return nullptr;
  }
  impl->attach(software);
  impl->ownsRenderer = true;
  impl->keepsPixels = true;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::forNative(void* nativeRenderer, Log& log, bool keepsPixels) {
  auto impl = std::make_unique<Impl>(log);
  impl->attach(static_cast<SDL_Renderer*>(nativeRenderer));
  impl->keepsPixels = keepsPixels;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::render(Engine& engine) { impl_->draw(engine); }

void Renderer::setPictureCache(const std::filesystem::path& folder) {
  impl_->cache->setDiskCache(folder.empty() ? nullptr : std::make_unique<PictureDiskCache>(folder));
}

// A browser page's files live in its memory: a cache of pictures there would only double them.
std::filesystem::path Renderer::defaultPictureCache() {
  return runsInBrowser() ? std::filesystem::path() : PictureDiskCache::defaultFolder();
}

void Renderer::invalidate() { impl_->list.forget(); }

void Renderer::present() {
  if (!impl_->surface && !impl_->last.unchanged) SDL_RenderPresent(impl_->sdl);
}

const Renderer::Stats& Renderer::lastFrame() const { return impl_->last; }
int Renderer::width() const { return impl_->output().w; }
int Renderer::height() const { return impl_->output().h; }

bool Renderer::screenshot(Engine& engine, const std::filesystem::path& file, std::string& error) {
  const int W = int(Screen::referenceWidth), H = int(Screen::referenceHeight);
  Screen& screen = engine.screen();
  const int oldW = screen.width(), oldH = screen.height();
  const float oldDensity = screen.pixelDensity();
  SDL_Texture* target = SDL_CreateTexture(impl_->sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot != nullptr;
  // The phone's picture: the scene laid out and drawn at the reference size, whatever the window.
  screen.setSize(W, H);
  if (ok && impl_->surface && impl_->surface->w == W && impl_->surface->h == H) {
    impl_->draw(engine);
    ok = SDL_BlitSurface(impl_->surface, nullptr, shot, nullptr) == 0;
  } else if (ok && target && SDL_SetRenderTarget(impl_->sdl, target) == 0) {
    // A fresh target holds nothing yet: draw all of it, and the next frame all of the output.
    impl_->list.forget();
    impl_->draw(engine, false);
    ok = SDL_RenderReadPixels(impl_->sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    SDL_SetRenderTarget(impl_->sdl, nullptr);
    impl_->list.forget();
  } else {
    ok = false;
  }
  if (!ok) error = SDL_GetError();
  screen.setSize(oldW, oldH, oldDensity);
  if (ok && IMG_SavePNG(shot, file.c_str()) != 0) {
    error = IMG_GetError();
    ok = false;
  }
  if (shot) SDL_FreeSurface(shot);
  if (target) SDL_DestroyTexture(target);
  return ok;
}

}  // namespace platform
