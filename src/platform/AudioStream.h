#pragma once
// A long clip played from a short queue of chunks instead of one buffer holding the whole sound:
// the file is decoded in order as the device drains the queue, and a looping clip's decoder goes
// on from the file's start at its end, so the seam has no gap. It knows nothing of the device: a
// backend asks it for chunks, tells it when the device has played some, and asks where in the
// clip a place in the queue falls.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClipData;

class AudioStream {
 public:
  static constexpr double chunkSeconds = 0.25;
  // Two seconds ahead of the device: a long frame (a change of level) or a frame loop that
  // sleeps while the game is still must not leave it without samples.
  static constexpr int queueChunks = 8;

  AudioStream(const AudioClipData& clip, bool loop);
  AudioStream(const std::string& path, bool loop);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // False when the file could not be opened (`error` says why); such a stream gives no chunks.
  bool ok() const { return file_ != nullptr; }
  const std::string& error() const { return error_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }

  // The header's length in frames.
  int64_t headerFrames() const { return headerFrames_; }
  // Decodes all that is left into `out`, as one piece and not counted as queued; the frames read.
  int64_t readAll(std::vector<int16_t>& out);
  // Decodes the next chunk into `out` and counts it as queued. False, with `out` empty, once a
  // clip that does not loop has given all it has.
  bool next(std::vector<int16_t>& out);
  // The device has played the `count` oldest chunks and given them back.
  void played(int count);
  int queued() const { return int(starts_.size()); }
  // Nothing more will come: the clip does not loop and its end is in the queue.
  bool ended() const { return ended_ || !ok(); }
  // Seconds into the clip at `offset` frames past the start of the oldest chunk still queued.
  double position(int64_t offset) const;

 private:
  struct File;
  // Reads up to `frames` frames, going on from the start at the end when looping.
  int64_t read(int16_t* out, int64_t frames);

  std::unique_ptr<File> file_;
  std::string error_;
  std::vector<float> floats_;
  int channels_ = 1;
  int sampleRate_ = 1;
  int64_t headerFrames_ = 0;
  int64_t length_ = 0;  // frames; the header's figure until the decoder has met the real end
  int64_t chunkFrames_ = 1;
  int64_t cursor_ = 0;  // the clip frame the decoder reads next
  bool loop_ = false;
  bool ended_ = false;
  std::deque<int64_t> starts_;  // the clip frame each queued chunk starts at, oldest first
};

}  // namespace platform
