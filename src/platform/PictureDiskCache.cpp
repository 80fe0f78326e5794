#include "platform/PictureDiskCache.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/Sprite.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr char magic[8] = {'P', 'N', 'R', 'R', 'A', 'S', 'T', '2'};

struct Header {
  char magic[8];
  uint64_t content;  // the picture's bytes
  int32_t w, h;
  int32_t ink[4];    // x, y, w, h
  int32_t opaque;
  int32_t unused;
  uint64_t pixels;   // a sum over the pixels, for damage
};

uint64_t contentHash(std::string_view bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

uint64_t pixelSum(const SDL_Surface* s) {
  uint64_t sum = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) sum = (sum << 7 | sum >> 57) + row[x];
  }
  return sum;
}

}  // namespace

fs::path PictureDiskCache::defaultFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "pinrise" / "pictures";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".cache" / "pinrise" / "pictures";
}

fs::path PictureDiskCache::fileFor(const SpriteData& sprite, int w, int h) const {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d.raw", static_cast<unsigned long long>(contentHash(sprite.bytes)), w, h);
  return folder_ / name;
}

SDL_Surface* PictureDiskCache::load(const SpriteData& sprite, int w, int h, Look& look) {
  const fs::path file = fileFor(sprite, w, h);
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return nullptr;
  Header header{};
  SDL_Surface* s = nullptr;
  if (std::fread(&header, sizeof header, 1, in) == 1 && std::memcmp(header.magic, magic, sizeof magic) == 0 &&
      header.content == contentHash(sprite.bytes) && header.w == w && header.h == h) {
    s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool whole = s != nullptr;
    for (int y = 0; whole && y < h; ++y)
      whole = std::fread(static_cast<uint8_t*>(s->pixels) + y * s->pitch, 4, size_t(w), in) == size_t(w);
    if (!whole || std::fgetc(in) != EOF || pixelSum(s) != header.pixels) {
      if (s) SDL_FreeSurface(s);
      s = nullptr;
    }
  }
  std::fclose(in);
  if (s) look = {{header.ink[0], header.ink[1], header.ink[2], header.ink[3]}, header.opaque != 0};
  std::error_code ignored;
  if (s) fs::last_write_time(file, fs::file_time_type::clock::now(), ignored);  // used: kept longest
  return s;
}

void PictureDiskCache::save(const SpriteData& sprite, const SDL_Surface* argb, const Look& look) {
  if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  std::error_code error;
  fs::create_directories(folder_, error);
  const fs::path file = fileFor(sprite, argb->w, argb->h);
  const fs::path partial = fs::path(file).concat(".part");
  std::FILE* out = std::fopen(partial.c_str(), "wb");
  if (!out) return;
  Header header{};
  std::memcpy(header.magic, magic, sizeof magic);
  header.content = contentHash(sprite.bytes);
  header.w = argb->w, header.h = argb->h;
  header.ink[0] = look.ink.x, header.ink[1] = look.ink.y, header.ink[2] = look.ink.w, header.ink[3] = look.ink.h;
  header.opaque = look.opaque;
  header.pixels = pixelSum(argb);
  bool ok = std::fwrite(&header, sizeof header, 1, out) == 1;
  for (int y = 0; ok && y < argb->h; ++y)
    ok = std::fwrite(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch, 4, size_t(argb->w), out) ==
         size_t(argb->w);
  ok = std::fclose(out) == 0 && ok;
  // Written whole under another name first, so a run stopped halfway leaves no short file.
  if (ok) fs::rename(partial, file, error);
  if (!ok || error) fs::remove(partial, error);
  trim();
}

void PictureDiskCache::trim() {
  struct Entry {
    fs::path path;
    std::uintmax_t size;
    fs::file_time_type time;
  };
  std::vector<Entry> files;
  std::uintmax_t total = 0;
  std::error_code error;
  for (const auto& e : fs::directory_iterator(folder_, error)) {
    if (e.path().extension() != ".raw") continue;
    Entry entry{e.path(), e.file_size(error), e.last_write_time(error)};
    total += entry.size;
    files.push_back(std::move(entry));
  }
  std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
  for (const Entry& f : files) {
    if (total <= maxBytes_) break;
    if (fs::remove(f.path, error)) total -= f.size;
  }
}

}  // namespace platform
