// The silent backend: voices play on the real time the mixer passes in, so that positions and
// ends of sounds behave as on a device (tests, headless runs, machines without sound).

#include <cmath>
#include <unordered_map>

#include "platform/AudioBackend.h"
#include "platform/AudioClip.h"

namespace platform {
namespace {

class NullAudioBackend final : public AudioBackend {
 public:
  bool audible() const override { return false; }
  int createVoice() override {
    voices_[++last_] = {};
    return last_;
  }
  void releaseVoice(int voice) override { voices_.erase(voice); }
  void start(int voice, const AudioClipData& clip, bool loop, float gain) override {
    Voice& v = voices_[voice];
    v.length = clip.sampleRate > 0 ? double(clip.frames()) / clip.sampleRate : 0.0;
    v.position = 0;
    v.loop = loop;
    v.gain = gain;
    v.playing = v.length > 0;
  }
  void stop(int voice) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.playing = false;
    it->second.position = 0;
  }
  void setGain(int voice, float gain) override { voices_[voice].gain = gain; }
  void setLoop(int voice, bool loop) override { voices_[voice].loop = loop; }
  bool playing(int voice) const override {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
  }
  double position(int voice) const override {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
  }
  void advance(double seconds) override {
    for (auto& [id, v] : voices_) {
      if (!v.playing) continue;
      v.position += seconds;
      if (v.position < v.length) continue;
      if (v.loop) {
        v.position = std::fmod(v.position, v.length);
      } else {
        // A device rewinds a source that has played to its end.
        v.playing = false;
        v.position = 0;
      }
    }
  }

 private:
  struct Voice {
    double length = 0, position = 0;
    float gain = 1;
    bool loop = false, playing = false;
  };
  std::unordered_map<int, Voice> voices_;
  int last_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> makeNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace platform
