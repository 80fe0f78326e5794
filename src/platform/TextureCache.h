#pragma once
// The renderer's textures: pictures rasterized at the size they are drawn, nine-sliced pictures
// composed at theirs, and text runs rendered per font, pixel size, colour and text. Entries not
// used for two seconds go. Platform-internal.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/Fonts.h"
#include "platform/PictureDiskCache.h"
#include "platform/PictureScan.h"

namespace platform {

class Log;
struct SpriteData;

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  bool opaque = false;  // every pixel opaque: copied without blending when drawn at full alpha
  // A nine-sliced picture's pieces, each opaque (copied) or not (blended): an opaque panel then
  // blends only its rounded corners and its thin outer edge.
  std::vector<std::pair<SDL_Rect, bool>> pieces;
  SDL_Rect ink{};  // the box of pixels that are not fully transparent; copies skip the rest
  // A turned raster keeps only its inked pixels: where their top left lies from the centre of
  // the turned picture.
  SDL_FPoint fromCentre{};
  uint64_t lastUsed = 0;
  // Made ahead for hidden UI: kept until this frame, drawn or not.
  uint64_t keptUntil = 0;
  uint64_t serial = 0;  // which texture this is, for comparing frames (addresses get reused)
};

class TextureCache {
 public:
  static constexpr uint64_t whiteSerial = 0;

  TextureCache(SDL_Renderer* renderer, Log& log) : sdl_(renderer), log_(log) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Counts frames for eviction and resets the per-frame counts.
  void beginFrame();
  void endFrame();

  // A picture at exactly w x h pixels, so the software renderer copies it without scaling (and
  // a phone's GPU draws it crisp). Pictures whose drawn size keeps changing (a scale animation)
  // get rasters in steps of about 19 % instead, so they are not redone every frame. A picture
  // that cannot be drawn logs once and shows the placeholder.
  CachedTexture* sprite(const SpriteData& sprite, int w, int h);
  // An SVG picture at w x h, flipped by `flip` and turned by step `step` of `turnSteps(w, h)`,
  // rasterized so and copied upright: a turned copy resamples its raster on every draw (slow
  // on the software renderer, and soft). Null when the picture is not an SVG, is large, its
  // size keeps changing, the turned rasters' budget is spent or another turn was rasterized in
  // this frame: it is then copied turned.
  CachedTexture* turned(const SpriteData& sprite, int w, int h, int step, int flip);
  // Steps per whole turn for a w x h picture: fine enough that its outer edge moves about a
  // pixel and a half from one to the next, so a spinning picture turns without a visible
  // stutter; a multiple of 8, so right and half-right angles are steps.
  static int turnSteps(int w, int h);
  // A nine-sliced picture composed once at its drawn size: corners at their natural size times
  // `cornerPixels`, edges and middle stretched. While the size keeps changing, the nearest copy
  // composed before (drawn scaled), or null when there is none.
  CachedTexture* sliced(const SpriteData& sprite, int w, int h, float cornerPixels);
  // The copy at the size and corners a springing picture comes to rest at, composed now if need
  // be: drawn scaled while nothing composed is near, so that the spring never falls back to
  // rasterizing the whole picture at each part's stretch in every frame.
  CachedTexture* slicedAtRest(const SpriteData& sprite, int w, int h, float cornerPixels);
  // A sliced picture drawn now at another corner size (springing open) will soon rest at
  // `cornerPixels`: its raster at that corner size, a large one the slowest part of composing
  // it, is made ahead a strip at a time. Asked once per picture and corner size.
  void prepareSliced(const std::shared_ptr<const SpriteData>& sprite, float cornerPixels);
  // Runs are rendered in their colour (a tint while drawing is the software renderer's slow
  // path); fading alpha is applied while drawing.
  CachedTexture* text(FontLibrary& fonts, FontWeight weight, int pixelSize, std::string_view text, SDL_Color rgb);
  // One white pixel, for plain rectangles that are turned.
  const CachedTexture& white();

  // Large pictures are read from and kept in this between runs; none when null.
  void setDiskCache(std::unique_ptr<PictureDiskCache> disk);

  // --- pictures made ahead of the scene that shows them ---
  // Starts making a picture at exactly w x h, a strip at a time; once made it waits, never
  // evicted, until it is drawn (then it is an ordinary entry) or released. Nothing to do when it
  // is made or being made already.
  void prepare(const std::shared_ptr<const SpriteData>& sprite, int w, int h);
  // Makes strips of the pictures asked for until `seconds` have gone by, at least one strip
  // while there are any; the number made.
  int advancePrepared(double seconds);
  // What was asked for before is no longer awaited: made pictures age as ordinary entries, and
  // unfinished ones are dropped.
  void releasePrepared();
  int preparing() const { return int(jobs_.size()); }

  // --- the hidden UI's pictures and texts (a menu's closed screens), made ahead of its showing ---
  // Each makes exactly the size asked for, if it is not made yet, and keeps it for a while, drawn
  // or not; false when it will be there only later: a large picture made a strip at a time by
  // `advancePrepared`, or nothing made because `withinBudget` was false. While their size is
  // animated or new, the pictures and texts drawn are borrowed from these at their nearest size,
  // so a hidden screen that springs open for the first time draws what it will rest at, scaled.
  bool aheadSprite(const std::shared_ptr<const SpriteData>& sprite, int w, int h);
  bool aheadSliced(const std::shared_ptr<const SpriteData>& sprite, int w, int h, float cornerPixels);
  bool aheadText(FontLibrary& fonts, FontWeight weight, int pixelSize, std::string_view text, SDL_Color rgb);
  // What is kept so lies under a bound; beyond it nothing more is made ahead.
  bool withinBudget() const { return keptBytes_ < keptBudgetBytes; }
  // Nothing hidden is awaited any more (the scene went): what was kept ages as ordinary entries.
  void releaseKept();
  static constexpr std::size_t keptBudgetBytes = std::size_t(64) << 20;

  int rasterizations() const { return rasterizations_; }
  // Of those, pictures of a quarter of a million pixels or more (a background, a table's walls).
  int largeRasterizations() const { return largeRasterizations_; }
  int textRenders() const { return textRenders_; }
  std::size_t size() const { return sprites_.size() + texts_.size() + turned_.size() + prepared_.size(); }

 private:
  using Key = std::tuple<uint64_t, int, int>;
  // A sliced copy's key: the picture's generation with its corner size above bit 40, and its
  // drawn size within the rasters' limits.
  static Key slicedKey(uint64_t generation, int w, int h, float cornerPixels);
  CachedTexture* find(std::map<Key, CachedTexture>& map, const Key& key);
  CachedTexture* store(const Key& key, SDL_Surface* s);
  // A picture at exactly w x h: from the disk cache when it is large and kept there, else
  // rasterized (and kept there when large).
  CachedTexture* storeWhole(const Key& key, const SpriteData& sprite, int w, int h);
  bool onDisk(const SpriteData& sprite, int w, int h) const;
  CachedTexture* nearestSliced(uint64_t generation, int w, int h);
  // The picture at its natural size times a corner size, that sliced copies are composed from;
  // kept while copies of it are composed. Not to be freed by the caller.
  SDL_Surface* natural(const SpriteData& sprite, int w, int h);
  // A raster of the picture already made (or made ahead) at least w x h and not much larger, for
  // a picture whose size is animated: drawn scaled down, it spares a new size step.
  CachedTexture* nearestLarger(uint64_t generation, int w, int h, bool madeAheadOnly = false);
  // `ink` and `opaque` when known already (kept on disk with the pixels).
  CachedTexture makeEntry(SDL_Surface* s, const SDL_Rect* ink = nullptr, const bool* opaque = nullptr);
  // A whole picture whose ink and opacity are known; a large see-through one gets its tiles.
  CachedTexture wholeEntry(SDL_Surface* s, const SDL_Rect& ink, bool opaque);
  // The same with what a scan of all its rows found, tiles included.
  CachedTexture scannedEntry(SDL_Surface* s, PictureScan& scan);
  SDL_Texture* upload(SDL_Surface*& s);
  bool software();  // the renderer draws in software
  // Whether a picture's size is animated: asked for at new sizes in three or more of the last
  // frames, or soon after it last was, and not held at one size since.
  bool animating(uint64_t id, int w, int h);
  void evictTurned();
  bool kept(const CachedTexture& t) const { return t.keptUntil > frame_; }
  void keep(CachedTexture& t);
  // A made sliced copy, composed at its size from the natural raster.
  CachedTexture* makeSliced(const SpriteData& sprite, const Key& key, float cornerPixels);
  // A text run rendered at exactly its key's pixel size.
  CachedTexture* renderText(FontLibrary& fonts, FontWeight weight, std::tuple<int, int, std::string> key, SDL_Color rgb);
  // The natural raster of a sliced picture made a strip at a time from now on, unless it is
  // made or being made.
  void queueNatural(const std::shared_ptr<const SpriteData>& sprite, const Key& key);
  // A picture made ahead goes through these steps, each in a frame of its own or shared with
  // others, so that none of them holds a frame up: read back from its disk copy strip by strip,
  // or rasterized strip by strip (and kept on disk as it goes); then made a texture.
  enum class Stage { Start, ReadBack, Strips, Upload };
  struct Job {
    Key key;
    std::shared_ptr<const SpriteData> sprite;
    Stage stage = Stage::Start;
    SDL_Surface* surface = nullptr;  // the whole picture, filled strip by strip
    void* pixels = nullptr;          // the surface's
    int rowsDone = 0;
    std::unique_ptr<PictureScan> scan;  // of the rows done
    std::unique_ptr<PictureDiskCache::Reading> reading;
    std::unique_ptr<PictureDiskCache::Writing> writing;
    bool keepPixels = false;  // a sliced picture's raster: kept as pixels, not made a texture
  };
  static void freeJob(Job& job);
  // A picture made or being made ahead, marked used; a job still open is finished first.
  CachedTexture* takePrepared(const Key& key);
  // One step more; true when the picture is whole and stored (or cannot be made).
  bool stripStep(Job& job);
  // Rasterizes the job's picture from its first row on (its disk copy missing or damaged).
  void startStrips(Job& job);

  SDL_Renderer* sdl_;
  Log& log_;
  int software_ = -1;  // not asked yet
  uint64_t frame_ = 0;
  uint64_t nextSerial_ = 1;
  int rasterizations_ = 0, largeRasterizations_ = 0, textRenders_ = 0;
  CachedTexture white_;
  std::map<Key, CachedTexture> sprites_;                                // (picture, w, h)
  std::map<std::tuple<int, int, std::string>, CachedTexture> texts_;    // (weight and colour, pixel size, text)
  std::map<std::tuple<uint64_t, int, int, int>, CachedTexture> turned_;  // (picture, w, h, step and flip)
  std::size_t turnedBytes_ = 0;
  int newTurns_ = 0;  // turned rasters made this frame
  struct SizeMotion {
    std::vector<uint64_t> changes;  // frames that asked for a size not cached
    int w = -1, h = -1;             // the last such size
    uint64_t since = 0;             // when it was first asked for
    uint64_t lastAnimated = 0;      // when it was last found animated (0: never)
  };
  std::map<uint64_t, SizeMotion> motions_;
  std::unique_ptr<PictureDiskCache> disk_;
  std::vector<Job> jobs_;                                               // being made ahead, first first
  std::map<Key, CachedTexture> prepared_;                               // made ahead
  // Of those, the ones the wish in force asked for: kept until it changes, though the scene shown
  // now draws one (the next table's coins may be this one's) and then lets it go unused.
  std::set<Key> waiting_;
  struct Natural {
    SDL_Surface* surface = nullptr;
    uint64_t lastUsed = 0;
    bool used = false;  // composed from, not only made ahead
  };
  std::map<Key, Natural> naturals_;                                     // (picture, w, h)
  std::set<Key> naturalsAsked_;                                         // asked for ahead once
  std::unordered_set<uint64_t> failed_;                                 // pictures reported as undrawable
  std::size_t keptBytes_ = 0;                                           // of the entries kept, last counted
};

}  // namespace platform
