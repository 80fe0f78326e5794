/*
 * Stores rasterized ARGB pixels as raw files, named by a hash of the picture's bytes and the pixel
 * size, and reads them back. load and save are one-band forms of the streaming objects:
 * startReading or startWriting opens a file, read or write takes the bands from top to bottom, and
 * finish ends the work. Both directions carry a running sum over the pixels; the writer stores it
 * in the header and the reader compares it at the end, so pixels read back count as good once
 * finish returns true. A finished write then trims the folder.
 */
#include "platform/PictureDiskCache.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/Sprite.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr char magic[8] = {'P', 'N', 'R', 'R', 'A', 'S', 'T', '2'};

// Written and read as raw memory, so field order, sizes and byte order are the file format.
// `unused` fills bytes 44 to 47 and puts `pixels` at offset 48 with no padding, 56 bytes in all. A
// changed layout needs a new magic, or older files would be misread.
struct Header {
  char magic[8];
  uint64_t content;  // the picture's bytes
  int32_t w, h;
  int32_t ink[4];    // x, y, w, h
  int32_t opaque;
  int32_t unused;
  uint64_t pixels;   // a sum over the pixels, for damage
};

// Order-dependent and wrapping modulo 2^64. The result is both in the file name and in the header,
// so a change to either constant orphans the copies already on disk.
uint64_t contentHash(std::string_view bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

// A sum over the pixels row after row, for damage; `sum` carries it from band to band.
uint64_t pixelSum(uint64_t sum, const void* pixels, int pitch, int w, int rows) {
  for (int y = 0; y < rows; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + std::ptrdiff_t(y) * pitch);
    // Rotating by 7 bits before each addition makes the order count: from 0, the pixels 1, 2 give
    // 130, while 2, 1 give 257.
    for (int x = 0; x < w; ++x) sum = (sum << 7 | sum >> 57) + row[x];
  }
  return sum;
}

}  // namespace

fs::path PictureDiskCache::defaultFolder() {
  // A relative XDG_CACHE_HOME is passed over, as the XDG rules ask; an unset or empty HOME falls
  // back to /tmp.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "pinrise" / "pictures";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".cache" / "pinrise" / "pictures";
}

fs::path PictureDiskCache::fileFor(const SpriteData& sprite, int w, int h) const {
  return fileFor(contentHash(sprite.bytes), w, h);
}

fs::path PictureDiskCache::fileFor(uint64_t content, int w, int h) const {
  char name[64];
  // Content 0xab at 640 x 480 gives "00000000000000ab-640x480.raw". The longest possible name is
  // 44 characters, so it fits the buffer.
  std::snprintf(name, sizeof name, "%016llx-%dx%d.raw", static_cast<unsigned long long>(content), w, h);
  return folder_ / name;
}

// The caller owns the returned surface. `look` is left untouched when null is returned, since it
// is set after the sum has been checked.
SDL_Surface* PictureDiskCache::load(const SpriteData& sprite, int w, int h, Look& look) {
  auto reading = startReading(sprite, w, h);
  if (!reading) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s && reading->read(s->pixels, s->pitch, h) && reading->finish()) {
    look = reading->look();
    return s;
  }
  if (s) SDL_FreeSurface(s);
  return nullptr;
}

void PictureDiskCache::save(const SpriteData& sprite, const SDL_Surface* argb, const Look& look) {
  if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  if (auto writing = startWriting(sprite, argb->w, argb->h)) {
    writing->write(argb->pixels, argb->pitch, argb->h);
    writing->finish(look);
  }
}

std::unique_ptr<PictureDiskCache::Reading> PictureDiskCache::startReading(const SpriteData& sprite, int w, int h) {
  auto reading = std::unique_ptr<Reading>(new Reading);
  const uint64_t content = contentHash(sprite.bytes);
  reading->file_ = fileFor(content, w, h);
  reading->in_ = std::fopen(reading->file_.c_str(), "rb");
  if (!reading->in_) return nullptr;
  Header header{};
  // The name alone is not relied on: the header must repeat the hash and size. The early return
  // destroys `reading`, which closes the file.
  if (std::fread(&header, sizeof header, 1, reading->in_) != 1 || std::memcmp(header.magic, magic, sizeof magic) != 0 ||
      header.content != content || header.w != w || header.h != h)
    return nullptr;
  reading->w_ = w;
  reading->look_ = {{header.ink[0], header.ink[1], header.ink[2], header.ink[3]}, header.opaque != 0};
  reading->expected_ = header.pixels;
  return reading;
}

PictureDiskCache::Reading::~Reading() {
  if (in_) std::fclose(in_);
}

bool PictureDiskCache::Reading::read(void* pixels, int pitch, int rows) {
  if (!in_) return false;
  for (int y = 0; y < rows; ++y)
    if (std::fread(static_cast<uint8_t*>(pixels) + std::ptrdiff_t(y) * pitch, 4, size_t(w_), in_) != size_t(w_))
      return false;
  sum_ = pixelSum(sum_, pixels, pitch, w_, rows);
  return true;
}

bool PictureDiskCache::Reading::finish() {
  if (!in_) return false;
  // A byte left over means that the file is longer than the rows read, so this also fails when
  // finish comes before the last band.
  const bool whole = std::fgetc(in_) == EOF && sum_ == expected_;
  // Clearing in_ keeps the destructor from closing the file twice and makes a second finish return
  // false.
  std::fclose(std::exchange(in_, nullptr));
  std::error_code ignored;
  // trim sorts by modification time, so touching the file here turns that order into one of last
  // use.
  if (whole) fs::last_write_time(file_, fs::file_time_type::clock::now(), ignored);  // used: kept longest
  return whole;
}

std::unique_ptr<PictureDiskCache::Writing> PictureDiskCache::startWriting(const SpriteData& sprite, int w, int h) {
  std::error_code error;
  fs::create_directories(folder_, error);
  auto writing = std::unique_ptr<Writing>(new Writing);
  // A plain pointer that finish uses to call trim, so the cache must outlive the Writing.
  writing->cache_ = this;
  writing->content_ = contentHash(sprite.bytes);
  writing->file_ = fileFor(writing->content_, w, h);
  // The name ends in ".raw.part", whose extension is ".part", so trim neither counts nor removes a
  // file still being written.
  writing->partial_ = fs::path(writing->file_).concat(".part");
  writing->out_ = std::fopen(writing->partial_.c_str(), "wb");
  if (!writing->out_) return nullptr;
  writing->w_ = w, writing->h_ = h;
  // The header, known only at the end, is written over this then.
  const Header blank{};
  writing->ok_ = std::fwrite(&blank, sizeof blank, 1, writing->out_) == 1;
  return writing;
}

PictureDiskCache::Writing::~Writing() {
  if (!out_) return;
  // Not finished: no copy at all rather than a short one.
  std::fclose(out_);
  std::error_code ignored;
  fs::remove(partial_, ignored);
}

void PictureDiskCache::Writing::write(const void* pixels, int pitch, int rows) {
  for (int y = 0; ok_ && y < rows; ++y)
    ok_ = std::fwrite(static_cast<const uint8_t*>(pixels) + std::ptrdiff_t(y) * pitch, 4, size_t(w_), out_) == size_t(w_);
  sum_ = pixelSum(sum_, pixels, pitch, w_, rows);
  rows_ += rows;
}

void PictureDiskCache::Writing::finish(const Look& look) {
  if (!out_) return;
  Header header{};
  std::memcpy(header.magic, magic, sizeof magic);
  header.content = content_;
  header.w = w_, header.h = h_;
  header.ink[0] = look.ink.x, header.ink[1] = look.ink.y, header.ink[2] = look.ink.w, header.ink[3] = look.ink.h;
  header.opaque = look.opaque;
  header.pixels = sum_;
  // A picture with too few or too many rows is refused here, before the header is written.
  bool ok = ok_ && rows_ == h_ && std::fseek(out_, 0, SEEK_SET) == 0 && std::fwrite(&header, sizeof header, 1, out_) == 1;
  // fclose stands before `&& ok` so that it runs in either case. It also flushes buffered data, so
  // its failure means the copy is incomplete.
  ok = std::fclose(std::exchange(out_, nullptr)) == 0 && ok;
  // Written whole under another name first, so a run stopped halfway leaves no short file.
  std::error_code error;
  if (ok) fs::rename(partial_, file_, error);
  if (!ok || error) fs::remove(partial_, error);
  cache_->trim();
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
  // If the folder cannot be opened, the iterator is already at its end and nothing is trimmed.
  for (const auto& e : fs::directory_iterator(folder_, error)) {
    if (e.path().extension() != ".raw") continue;
    Entry entry{e.path(), e.file_size(error), e.last_write_time(error)};
    total += entry.size;
    files.push_back(std::move(entry));
  }
  std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
  // With a limit of 96 and files of 40, 40 and 30 from oldest to newest, the total of 110 drops to
  // 70 after one removal and the loop stops. A file that could not be removed still counts, so the
  // next one is tried.
  for (const Entry& f : files) {
    if (total <= maxBytes_) break;
    if (fs::remove(f.path, error)) total -= f.size;
  }
}

}  // namespace platform
