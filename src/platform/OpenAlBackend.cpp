// Sound through OpenAL: one source per voice, one buffer per clip, made on the clip's first play
// and kept for the life of the device.

#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "platform/AudioBackend.h"
#include "platform/AudioClip.h"

namespace platform {
namespace {

class OpenAlBackend final : public AudioBackend {
 public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
  ~OpenAlBackend() override {
    for (auto& [voice, source] : sources_) alDeleteSources(1, &source);
    if (!buffers_.empty()) alDeleteBuffers(ALsizei(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }
  bool audible() const override { return true; }
  int createVoice() override {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    sources_[++last_] = source;
    return last_;
  }
  void releaseVoice(int voice) override {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
  }
  void start(int voice, const AudioClipData& clip, bool loop, float gain) override {
    const ALuint source = find(voice);
    if (!source) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(bufferOf(clip)));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, gain);
    alSourcePlay(source);
  }
  void stop(int voice) override {
    if (const ALuint source = find(voice)) alSourceStop(source);
  }
  void setGain(int voice, float gain) override {
    if (const ALuint source = find(voice)) alSourcef(source, AL_GAIN, gain);
  }
  void setLoop(int voice, bool loop) override {
    if (const ALuint source = find(voice)) alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
  bool playing(int voice) const override {
    const ALuint source = find(voice);
    if (!source) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }
  double position(int voice) const override {
    const ALuint source = find(voice);
    if (!source) return 0.0;
    ALfloat seconds = 0;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
  }
  void advance(double) override {}

 private:
  ALuint find(int voice) const {
    auto it = sources_.find(voice);
    return it == sources_.end() ? 0 : it->second;
  }
  ALuint bufferOf(const AudioClipData& clip) {
    if (clip.deviceBuffer) return clip.deviceBuffer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip.samples.data(), ALsizei(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
    buffers_.push_back(buffer);
    clip.deviceBuffer = buffer;
    return buffer;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::unordered_map<int, ALuint> sources_;
  std::vector<ALuint> buffers_;
  int last_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> makeOpenAlBackend(std::string& error) {
  // The library's own diagnostics would add lines of their own; a missing device is reported
  // once, by the mixer. A player's own setting wins.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  // The sound system below prints its own complaints straight to stderr when there is no card
  // (eight lines on a machine without sound); they say nothing the mixer's one line does not.
  ALCdevice* device = nullptr;
  {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int quiet = open("/dev/null", O_WRONLY);
    if (saved >= 0 && quiet >= 0) dup2(quiet, STDERR_FILENO);
    device = alcOpenDevice(nullptr);
    std::fflush(stderr);
    if (saved >= 0) {
      dup2(saved, STDERR_FILENO);
      close(saved);
    }
    if (quiet >= 0) close(quiet);
  }
  if (!device) {
    error = "no sound device";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    error = "the sound device would not start";
    return nullptr;
  }
  return std::make_unique<OpenAlBackend>(device, context);
}

}  // namespace platform
