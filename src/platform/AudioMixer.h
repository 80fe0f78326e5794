#pragma once
// The engine's audio: two mixer groups (music and effects) with levels in decibels exposed by
// name, the clips read from the assets folder, and the backend the sources play on. It starts on
// the silent backend; `openDevice` moves it to the sound device when there is one.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/AudioClip.h"

namespace platform {

class AudioBackend;
class AudioSource;
class Engine;

enum class AudioGroup { Music, SFX };

class AudioMixer {
 public:
  // At this level and below a group is silent.
  static constexpr float silentDecibels = -80.0f;
  static constexpr float loudestDecibels = 20.0f;

  explicit AudioMixer(Engine& engine);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Moves to the default sound device. Without one the game stays on the silent backend and
  // one log line says so. Call before any source plays.
  bool openDevice();
  bool audible() const;

  // The exposed parameters "MusicVolume" and "SFXVolume", in decibels (clamped to -80..20).
  // An unknown name changes nothing and answers false.
  bool setFloat(std::string_view name, float decibels);
  bool getFloat(std::string_view name, float& decibels) const;
  float groupDecibels(AudioGroup group) const;
  float groupGain(AudioGroup group) const;
  // 10 ^ (dB / 20), and 0 at -80 dB and below.
  static float decibelsToGain(float decibels);

  // A clip under the assets folder ("audio/coin.ogg"), shared. Only the file's header is read
  // here; a sound device decodes the samples when it readies or plays the clip, the silent
  // backend never. A file that cannot be read logs one line and gives an empty clip.
  AudioClip clip(std::string_view relativePath);

  // Real time has gone on; called by the engine every frame.
  void advance(double realSeconds);

 private:
  friend class AudioSource;
  AudioBackend& backend() { return *backend_; }
  void attach(AudioSource& source);
  void detach(AudioSource& source);
  void applyGains();

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  float musicDecibels_ = 0.0f;
  float sfxDecibels_ = 0.0f;
  std::unordered_map<std::string, AudioClip> clips_;
  // Clips asked for and not yet made ready on the device, in the order asked; the first
  // `prepared_` of them are done.
  std::vector<AudioClip> unprepared_;
  std::size_t prepared_ = 0;
  std::vector<AudioSource*> sources_;
};

}  // namespace platform
