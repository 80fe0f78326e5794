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

AudioStream::AudioStream(const AudioClipData& clip, bool loop) : loop_(loop) {
  SF_INFO info{};
  SNDFILE* handle = sf_open(clip.path.c_str(), SFM_READ, &info);
  if (!handle) return;
  if (info.channels <= 0 || info.samplerate <= 0) {
    sf_close(handle);
    return;
  }
  // As for a whole read: floats scaled here keep Vorbis peaks from wrapping.
  sf_command(handle, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
  file_ = std::make_unique<File>();
  file_->handle = handle;
  channels_ = info.channels;
  sampleRate_ = info.samplerate;
  length_ = info.frames;
  chunkFrames_ = std::max<int64_t>(1, int64_t(std::lround(chunkSeconds * sampleRate_)));
}

AudioStream::~AudioStream() = default;

int64_t AudioStream::read(int16_t* out, int64_t frames) {
  int64_t done = 0;
  bool rewound = false;
  while (done < frames) {
    const sf_count_t got = sf_readf_short(file_->handle, out + done * channels_, frames - done);
    if (got > 0) {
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
