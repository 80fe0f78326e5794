/*
 * Makes clips from sound files or from nothing, and loads and drops their samples on demand.
 * `open` fills in channels, rate and length from the header, trying a direct read of Ogg Vorbis
 * pages before falling back to libsndfile; `decode` reads everything at once through AudioStream.
 * For an opened clip, `pcm` brings the samples in when first needed and `releaseSamples` drops
 * them again, both working on the data that copies of the clip share.
 */
#include "platform/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/AudioStream.h"

namespace platform {
namespace {

int64_t decodedTotal = 0;

// On success the caller must close the handle. A file that opens but has no frames counts as a
// failure, so callers never see a zero length or rate.
SNDFILE* openFile(const std::string& path, SF_INFO& info, std::string& error) {
  info = {};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    error = sf_strerror(nullptr);
    return nullptr;
  }
  if (info.frames <= 0 || info.channels <= 0 || info.samplerate <= 0) {
    sf_close(file);
    error = "no samples";
    return nullptr;
  }
  return file;
}

// Starts at the highest byte: 44 AC 00 00 becomes 0xAC44, which is 44100.
uint64_t littleEndian(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// An Ogg Vorbis file's channels and rate are in its first page and its length is the last page's
// granule position, so both ends of the file tell all without the decoder's setup, which costs
// more than half a millisecond a file. False for anything else, which the library then reads.
bool readOggVorbisHeader(const std::string& path, int& channels, int& rate, int64_t& frames) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  // A 27-byte page header, one segment length and the 30-byte Vorbis identification packet. That
  // puts the packet at 28, the channel count at 39 and the rate at 40.
  unsigned char first[58];
  bool ok = std::fread(first, 1, sizeof first, file) == sizeof first && std::memcmp(first, "OggS", 4) == 0 &&
            first[26] == 1 && std::memcmp(first + 28, "\x01vorbis", 7) == 0;
  std::vector<unsigned char> tail;
  long size = 0;
  if (ok && std::fseek(file, 0, SEEK_END) == 0 && (size = std::ftell(file)) > 0) {
    // An Ogg page is at most 27 + 255 + 255 * 255 = 65307 bytes, so the last one fits whole in
    // this tail.
    tail.resize(std::size_t(std::min(size, 65536L)));
    ok = std::fseek(file, size - long(tail.size()), SEEK_SET) == 0 &&
         std::fread(tail.data(), 1, tail.size(), file) == tail.size();
  }
  std::fclose(file);
  if (!ok || tail.empty()) return false;
  channels = first[39];
  rate = int(littleEndian(first + 40, 4));
  const uint32_t serial = uint32_t(littleEndian(first + 14, 4));
  // The last page: its own length must end the file, which a stray "OggS" in the data would not.
  for (std::size_t at = tail.size() >= 27 ? tail.size() - 27 : 0;; --at) {
    const unsigned char* page = tail.data() + at;
    if (std::memcmp(page, "OggS", 4) == 0 && page[4] == 0 && uint32_t(littleEndian(page + 14, 4)) == serial &&
        at + 27 + page[26] <= tail.size()) {
      std::size_t end = at + 27 + page[26];
      // The table holds the body's length in pieces: two segments of 255 and 10 put the end at 27
      // + 2 + 265 = 294 bytes past `at`.
      for (int i = 0; i < page[26]; ++i) end += page[27 + i];
      const auto granule = int64_t(littleEndian(page + 6, 8));
      // A granule of -1 marks a page on which no packet ends, so it gives no length. Extra bytes
      // after the last page also fail here, and libsndfile gets the file.
      if (end == tail.size() && granule > 0) {
        frames = granule;
        return channels > 0 && rate > 0;
      }
    }
    if (at == 0) return false;
  }
}

}  // namespace

const std::vector<int16_t>& AudioClipData::pcm() const {
  // A clip made in memory returns what it has, even when empty. The reference points at the shared
  // samples, so releaseSamples empties what the caller is looking at.
  if (!samples.empty() || frameCount <= 0 || !onFile) return samples;
  AudioStream(path, false).readAll(samples);
  samples.shrink_to_fit();
  return samples;
}

void AudioClipData::releaseSamples() const {
  // Samples made in memory can't be read again, so they stay.
  if (!onFile) return;
  samples.clear();
  samples.shrink_to_fit();
}

AudioClip AudioClip::open(const std::string& path, std::string& error) {
  auto data = std::make_shared<AudioClipData>();
  data->path = path;
  data->onFile = true;
  // A failed header read may already have set channels and rate; the fallback overwrites all three
  // fields.
  if (!readOggVorbisHeader(path, data->channels, data->sampleRate, data->frameCount)) {
    SF_INFO info;
    SNDFILE* file = openFile(path, info, error);
    if (!file) return {};
    sf_close(file);
    data->channels = info.channels;
    data->sampleRate = info.samplerate;
    data->frameCount = info.frames;
  }
  return AudioClip(std::move(data));
}

AudioClip AudioClip::decode(const std::string& path, std::string& error) {
  AudioStream stream(path, false);
  if (!stream.ok()) {
    error = stream.error();
    return {};
  }
  auto data = std::make_shared<AudioClipData>();
  data->path = path;
  data->onFile = true;
  data->channels = stream.channels();
  data->sampleRate = stream.sampleRate();
  // The length is what was really decoded, not what the header claims.
  data->frameCount = stream.readAll(data->samples);
  data->samples.shrink_to_fit();
  if (data->frameCount <= 0) {
    error = "no samples";
    return {};
  }
  return AudioClip(std::move(data));
}

AudioClip AudioClip::silence(double seconds, int sampleRate) {
  auto data = std::make_shared<AudioClipData>();
  data->path = "(silence)";
  data->sampleRate = sampleRate;
  // Adding 0.5 rounds to the nearest frame: 0.25 s at 1000 Hz gives 250. One channel by default,
  // so samples and frames are the same count.
  data->samples.assign(std::size_t(seconds * sampleRate + 0.5), 0);
  data->frameCount = int64_t(data->samples.size());
  return AudioClip(std::move(data));
}

int64_t AudioClip::decodedFrames() { return decodedTotal; }
void AudioClip::countDecoded(int64_t frames) { decodedTotal += frames; }

double AudioClip::length() const { return empty() ? 0.0 : data_->seconds(); }

const std::string& AudioClip::path() const {
  // Static, so the reference stays valid for a clip without data.
  static const std::string none;
  return data_ ? data_->path : none;
}

}  // namespace platform
