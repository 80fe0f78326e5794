#pragma once
// A sound: its length, channels and rate come from the file's header when the clip is made; the
// samples are read only when a device needs them, once, and are shared by every source and copy
// that holds the clip. An empty clip (a missing or broken file) plays as silence of length 0.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClipData {
  std::string path;
  int channels = 1;
  int sampleRate = 44100;
  // From the header, or the samples' count for a clip made in memory.
  int64_t frameCount = 0;
  // Whether the samples can be read again from `path` (not so for a clip made in memory).
  bool onFile = false;
  // Interleaved; empty until `pcm` reads the file (a clip made in memory has them from the start).
  mutable std::vector<int16_t> samples;
  // The device's copy of the samples, made by the backend on first play; 0 until then.
  mutable uint32_t deviceBuffer = 0;

  int64_t frames() const { return frameCount; }
  double seconds() const { return sampleRate > 0 ? double(frameCount) / sampleRate : 0.0; }
  // The whole sound, decoded on the first call.
  const std::vector<int16_t>& pcm() const;
  // Gives the decoded samples back once the device holds its own copy; `pcm` would read them again.
  void releaseSamples() const;
};

class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::shared_ptr<const AudioClipData> data) : data_(std::move(data)) {}

  // Reads a sound file's header (OGG Vorbis, FLAC, WAV) and leaves the samples for later. On
  // failure the clip is empty and `error` says why.
  static AudioClip open(const std::string& path, std::string& error);
  // Reads a sound file whole. On failure the clip is empty and `error` says why.
  static AudioClip decode(const std::string& path, std::string& error);
  // A clip of silence, for tests that need a length without a file.
  static AudioClip silence(double seconds, int sampleRate = 1000);

  // Frames decoded from files by this process so far, by whole reads and streams alike.
  static int64_t decodedFrames();
  static void countDecoded(int64_t frames);

  bool empty() const { return !data_ || data_->frameCount <= 0; }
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
