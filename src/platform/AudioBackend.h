#pragma once
// Where the mixer's voices sound: a device, or nowhere. Internal to the platform's audio.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct AudioClipData;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Whether sound reaches a device.
  virtual bool audible() const = 0;
  virtual int createVoice() = 0;
  virtual void releaseVoice(int voice) = 0;
  // Plays `clip` from its start.
  virtual void start(int voice, const AudioClipData& clip, bool loop, float gain) = 0;
  virtual void stop(int voice) = 0;
  virtual void setGain(int voice, float gain) = 0;
  virtual void setLoop(int voice, bool loop) = 0;
  virtual bool playing(int voice) const = 0;
  // Seconds into the clip.
  virtual double position(int voice) const = 0;
  // Readies what the first play of `clip` would, so that the play costs no decoding.
  virtual void prepare(const AudioClipData& clip) { (void)clip; }
  // Real time has gone on by `seconds`.
  virtual void advance(double seconds) = 0;
};

// Keeps play state and positions by the time it is given, as a device would.
std::unique_ptr<AudioBackend> makeNullAudioBackend();
// The default device; nullptr with the reason in `error` when there is none.
std::unique_ptr<AudioBackend> makeOpenAlBackend(std::string& error);

}  // namespace platform
