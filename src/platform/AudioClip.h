#pragma once
// A decoded sound: its samples are read once and shared by every source and copy that holds the
// clip. An empty clip (a missing or broken file) plays as silence of length 0.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClipData {
  std::string path;
  int channels = 1;
  int sampleRate = 44100;
  std::vector<int16_t> samples;  // interleaved
  // The device's copy of the samples, made by the backend on first play; 0 until then.
  mutable uint32_t deviceBuffer = 0;

  int64_t frames() const { return channels > 0 ? int64_t(samples.size()) / channels : 0; }
};

class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::shared_ptr<const AudioClipData> data) : data_(std::move(data)) {}

  // Decodes a sound file (OGG Vorbis, FLAC, WAV). On failure the clip is empty and `error` says why.
  static AudioClip decode(const std::string& path, std::string& error);
  // A clip of silence, for tests that need a length without a file.
  static AudioClip silence(double seconds, int sampleRate = 1000);

  bool empty() const { return !data_ || data_->samples.empty(); }
  explicit operator bool() const { return !empty(); }
  // Seconds.
  double length() const;
  const std::string& path() const;
  const AudioClipData* data() const { return data_.get(); }

  friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data_ == b.data_; }

 private:
  std::shared_ptr<const AudioClipData> data_;
};

}  // namespace platform
