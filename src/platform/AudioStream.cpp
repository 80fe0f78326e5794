#include "platform/AudioStream.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "platform/AudioClip.h"

namespace platform {

struct AudioStream::File {
  SNDFILE* handle = nullptr;
  ~File() {
    if (handle) sf_close(handle);
  }
};

AudioStream::AudioStream(const AudioClipData& clip, bool loop) : AudioStream(clip.path, loop) {}

AudioStream::AudioStream(const std::string& path, bool loop) : loop_(loop) {
  SF_INFO info{};
  SNDFILE* handle = sf_open(path.c_str(), SFM_READ, &info);
  if (!handle) {
    error_ = sf_strerror(nullptr);
    return;
  }
  if (info.channels <= 0 || info.samplerate <= 0) {
    sf_close(handle);
    error_ = "no samples";
    return;
  }
  file_ = std::make_unique<File>();
  file_->handle = handle;
  channels_ = info.channels;
  sampleRate_ = info.samplerate;
  headerFrames_ = length_ = info.frames;
  chunkFrames_ = std::max<int64_t>(1, int64_t(std::lround(chunkSeconds * sampleRate_)));
}

AudioStream::~AudioStream() = default;

int64_t AudioStream::read(int16_t* out, int64_t frames) {
  // Vorbis decodes to floats that may pass full scale a little; they are clipped here, not left
  // to wrap. (Asking the library to scale them instead makes it decode the whole file first to
  // find its peak, and brings every file up to its own peak, undoing the levels it was made at.)
  constexpr int64_t block = 4096;
  floats_.resize(std::size_t(block * channels_));
  int64_t done = 0;
  bool rewound = false;
  while (done < frames) {
    const sf_count_t got = sf_readf_float(file_->handle, floats_.data(), std::min(block, frames - done));
    if (got > 0) {
      int16_t* to = out + done * channels_;
      for (std::size_t i = 0, n = std::size_t(got * channels_); i < n; ++i)
        to[i] = int16_t(std::clamp(std::lrint(floats_[i] * 32767.0f), -32768L, 32767L));
      done += got;
      cursor_ += got;
      rewound = false;
      continue;
    }
    // The end of the file: the true length is known now, whatever the header said.
    length_ = cursor_;
    // A file that gives nothing even from its start would loop here for ever.
    if (!loop_ || rewound || cursor_ == 0 || sf_seek(file_->handle, 0, SEEK_SET) != 0) {
      ended_ = true;
      break;
    }
    cursor_ = 0;
    rewound = true;
  }
  AudioClip::countDecoded(done);
  return done;
}

int64_t AudioStream::readAll(std::vector<int16_t>& out) {
  out.clear();
  if (!ok()) return 0;
  const bool loop = loop_;
  loop_ = false;
  // The header's length is a good guess at the size; the loop below reads on should it be short.
  out.reserve(std::size_t(std::max<int64_t>(headerFrames_ - cursor_, 0) * channels_));
  while (!ended_) {
    const std::size_t at = out.size();
    const int64_t want = std::max<int64_t>(headerFrames_ - cursor_, chunkFrames_);
    out.resize(at + std::size_t(want * channels_));
    const int64_t got = read(out.data() + at, want);
    out.resize(at + std::size_t(got * channels_));
    if (got == 0) break;
  }
  loop_ = loop;
  return int64_t(out.size()) / channels_;
}

bool AudioStream::next(std::vector<int16_t>& out) {
  out.clear();
  if (!ok() || ended_) return false;
  const int64_t start = cursor_;
  out.resize(std::size_t(chunkFrames_ * channels_));
  const int64_t got = read(out.data(), chunkFrames_);
  out.resize(std::size_t(got * channels_));
  if (got == 0) return false;
  starts_.push_back(start);
  return true;
}

void AudioStream::played(int count) {
  while (count-- > 0 && !starts_.empty()) starts_.pop_front();
}

double AudioStream::position(int64_t offset) const {
  if (starts_.empty() || length_ <= 0) return 0.0;
  // The queue runs on across the seam, so the place in it is the clip frame modulo the length.
  const int64_t frame = (starts_.front() + std::max<int64_t>(0, offset)) % length_;
  return double(frame) / sampleRate_;
}

}  // namespace platform
