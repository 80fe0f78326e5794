// Sound through OpenAL: one source per voice. An effect has one buffer per clip, decoded when the
// mixer readies it (or at its first play, if that comes sooner) and kept for the life of the
// device; music plays from a short queue of buffers that `advance` refills from the clip's
// decoder every frame.

#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/AudioBackend.h"
#include "platform/AudioClip.h"
#include "platform/AudioStream.h"

namespace platform {
namespace {

ALenum formatOf(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

class OpenAlBackend final : public AudioBackend {
 public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
  ~OpenAlBackend() override {
    for (auto& [id, voice] : voices_) drop(voice);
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
    voices_[++last_].source = source;
    return last_;
  }
  void releaseVoice(int voice) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    drop(it->second);
    voices_.erase(it);
  }
  void start(int voice, const AudioClipData& clip, bool loop, float gain) override {
    Voice* v = find(voice);
    if (!v) return;
    endStream(*v);
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    alSourcef(v->source, AL_GAIN, gain);
    if (streamed(clip)) {
      startStream(*v, clip, loop);
      return;
    }
    alSourcei(v->source, AL_BUFFER, ALint(bufferOf(clip)));
    alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(v->source);
  }
  void stop(int voice) override {
    if (Voice* v = find(voice)) {
      endStream(*v);
      alSourceStop(v->source);
    }
  }
  void setGain(int voice, float gain) override {
    if (Voice* v = find(voice)) alSourcef(v->source, AL_GAIN, gain);
  }
  void setLoop(int voice, bool loop) override {
    Voice* v = find(voice);
    if (!v) return;
    // A queued source looping would play its few chunks over and over; the stream wraps instead.
    if (v->stream) {
      v->stream->setLoop(loop);
    } else {
      alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
  }
  bool playing(int voice) const override {
    const Voice* v = find(voice);
    if (!v) return false;
    // A stream the device ran dry of in a long frame still plays: the next advance restarts it.
    return sourcePlaying(v->source) || (v->stream && !v->stream->ended());
  }
  double position(int voice) const override {
    const Voice* v = find(voice);
    if (!v) return 0.0;
    if (v->stream) {
      ALint offset = 0;
      alGetSourcei(v->source, AL_SAMPLE_OFFSET, &offset);
      return v->stream->position(offset);
    }
    ALfloat seconds = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
  }
  void prepare(const AudioClipData& clip) override {
    if (!streamed(clip)) bufferOf(clip);
  }
  void advance(double) override {
    for (auto& [id, v] : voices_)
      if (v.stream) refill(v);
  }

 private:
  struct Voice {
    ALuint source = 0;
    std::unique_ptr<AudioStream> stream;
    std::vector<ALuint> chunks;  // the stream's buffers, made on the voice's first stream
    std::vector<ALuint> idle;    // those of them not in the source's queue
  };

  // Longer sounds (the music) are decoded as they play; effects are decoded whole, once.
  static constexpr double streamAboveSeconds = 4.0;
  // A second to begin with, then a chunk a frame more until the queue is full.
  static constexpr int startChunks = 4;
  static constexpr int extraChunksPerFrame = 1;

  static bool streamed(const AudioClipData& clip) {
    return clip.onFile && clip.samples.empty() && clip.seconds() > streamAboveSeconds;
  }
  static bool sourcePlaying(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

  Voice* find(int voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
  }
  const Voice* find(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
  }

  void drop(Voice& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
    if (!v.chunks.empty()) alDeleteBuffers(ALsizei(v.chunks.size()), v.chunks.data());
    v.chunks.clear();
    v.stream.reset();
  }

  void startStream(Voice& v, const AudioClipData& clip, bool loop) {
    v.stream = std::make_unique<AudioStream>(clip, loop);
    if (!v.stream->ok()) {
      v.stream.reset();
      return;
    }
    if (v.chunks.empty()) {
      v.chunks.resize(AudioStream::queueChunks);
      alGenBuffers(ALsizei(v.chunks.size()), v.chunks.data());
    }
    v.idle = v.chunks;
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
    for (int i = 0; i < startChunks; ++i)
      if (!queue(v)) break;
    alSourcePlay(v.source);
  }

  void endStream(Voice& v) {
    if (!v.stream) return;
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    v.stream.reset();
  }

  // Decodes the stream's next chunk into an idle buffer and queues it; false when there is no
  // more or no buffer.
  bool queue(Voice& v) {
    if (v.idle.empty() || !v.stream->next(scratch_)) return false;
    const ALuint buffer = v.idle.back();
    v.idle.pop_back();
    alBufferData(buffer, formatOf(v.stream->channels()), scratch_.data(),
                 ALsizei(scratch_.size() * sizeof(int16_t)), v.stream->sampleRate());
    alSourceQueueBuffers(v.source, 1, &buffer);
    return true;
  }

  void refill(Voice& v) {
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    if (processed > 0) {
      const std::size_t before = v.idle.size();
      v.idle.resize(before + std::size_t(processed));
      alSourceUnqueueBuffers(v.source, processed, v.idle.data() + before);
      v.stream->played(processed);
    }
    // What the device gave back is replaced at once; the queue grows to its full length a chunk
    // a frame, so that the start of the music is not one long frame of decoding, unless the
    // device is close to running dry.
    int budget = std::max(processed, ALint(0)) + extraChunksPerFrame;
    while (budget-- > 0 || v.stream->queued() < AudioStream::queueChunks / 2)
      if (!queue(v)) break;
    if (sourcePlaying(v.source)) return;
    if (v.stream->queued() > 0) {
      // Ran dry in a long frame.
      alSourcePlay(v.source);
    } else {
      // Played to its end.
      endStream(v);
    }
  }

  ALuint bufferOf(const AudioClipData& clip) {
    if (clip.deviceBuffer) return clip.deviceBuffer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const std::vector<int16_t>& samples = clip.pcm();
    alBufferData(buffer, formatOf(clip.channels), samples.data(), ALsizei(samples.size() * sizeof(int16_t)),
                 clip.sampleRate);
    buffers_.push_back(buffer);
    clip.deviceBuffer = buffer;
    clip.releaseSamples();
    return buffer;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::unordered_map<int, Voice> voices_;
  std::vector<ALuint> buffers_;
  std::vector<int16_t> scratch_;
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
