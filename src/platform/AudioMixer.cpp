/*
 * Connects audio sources to a backend, holds the two group levels and caches clips by path. A
 * source gets a voice from the current backend when it attaches and gives it back when it
 * detaches; openDevice swaps the backend and gives the attached sources new voices. Setting a
 * level refreshes the gain of the attached sources. Clips that open well wait in a list, which
 * `advance` readies on an audible device.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/Assets.h"
#include "platform/AudioBackend.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

AudioMixer::AudioMixer(Engine& engine) : engine_(engine), backend_(makeNullAudioBackend()) {}

AudioMixer::~AudioMixer() {
  // Sources may outlive the mixer, so each is left with no voice and no pointer back to it.
  for (AudioSource* source : sources_) {
    backend_->releaseVoice(source->voice_);
    source->voice_ = 0;
    source->attachedTo_ = nullptr;
  }
}

bool AudioMixer::openDevice() {
  if (backend_->audible()) return true;
  std::string error;
  auto device = makeOpenAlBackend(error);
  if (!device) {
    engine_.log().write("audio: " + error + "; the game runs silent");
    return false;
  }
  // Voices made on the silent backend move over stopped.
  for (AudioSource* source : sources_) {
    backend_->releaseVoice(source->voice_);
    source->voice_ = device->createVoice();
  }
  backend_ = std::move(device);
  return true;
}

bool AudioMixer::audible() const { return backend_->audible(); }

bool AudioMixer::setFloat(std::string_view name, float decibels) {
  float* target = name == "MusicVolume" ? &musicDecibels_ : name == "SFXVolume" ? &sfxDecibels_ : nullptr;
  // NaN has to be refused here, since clamp would let it through.
  if (!target || std::isnan(decibels)) return false;
  *target = std::clamp(decibels, silentDecibels, loudestDecibels);
  applyGains();
  return true;
}

bool AudioMixer::getFloat(std::string_view name, float& decibels) const {
  if (name == "MusicVolume") {
    decibels = musicDecibels_;
  } else if (name == "SFXVolume") {
    decibels = sfxDecibels_;
  } else {
    return false;
  }
  return true;
}

float AudioMixer::groupDecibels(AudioGroup group) const {
  return group == AudioGroup::Music ? musicDecibels_ : sfxDecibels_;
}

float AudioMixer::groupGain(AudioGroup group) const { return decibelsToGain(groupDecibels(group)); }

float AudioMixer::decibelsToGain(float decibels) {
  // Written as a negation so that NaN also gives 0. Otherwise 0 dB gives 1, 20 dB gives 10 and -6
  // dB about 0.5.
  if (!(decibels > silentDecibels)) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

AudioClip AudioMixer::clip(std::string_view relativePath) {
  const std::string key(relativePath);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  std::string error;
  const std::filesystem::path path = engine_.assets().root() / key;
  AudioClip opened = AudioClip::open(path.string(), error);
  if (opened.empty()) engine_.log().write("audio: cannot read " + path.generic_string() + ": " + error);
  // Empty clips are kept too, so an unreadable file is tried and logged once per path.
  clips_.emplace(key, opened);
  if (!opened.empty()) unprepared_.push_back(opened);
  return opened;
}

void AudioMixer::advance(double realSeconds) {
  if (realSeconds > 0) backend_->advance(realSeconds);
  // An effect's first play would decode it in the frame it is heard, a millisecond or more in
  // the middle of play; one clip a frame is made ready beforehand instead. The silent backend
  // needs no samples, so there the list only waits for a device.
  if (backend_->audible() && prepared_ < unprepared_.size()) {
    // Counting up avoids shifting the list each frame: three waiting clips take three calls, and
    // the third clears the list and the count. Only clips that opened are listed, so data() is not
    // null.
    backend_->prepare(*unprepared_[prepared_++].data());
    if (prepared_ == unprepared_.size()) {
      unprepared_.clear();
      prepared_ = 0;
    }
  }
}

void AudioMixer::attach(AudioSource& source) {
  // A source already attached, to this mixer or another, keeps the voice it has.
  if (source.attachedTo_) return;
  source.voice_ = backend_->createVoice();
  source.attachedTo_ = this;
  sources_.push_back(&source);
}

void AudioMixer::detach(AudioSource& source) {
  if (source.attachedTo_ != this) return;
  // The voice goes back before voice_ is cleared, as its number is needed for the release.
  backend_->releaseVoice(source.voice_);
  std::erase(sources_, &source);
  source.voice_ = 0;
  source.attachedTo_ = nullptr;
}

void AudioMixer::applyGains() {
  for (AudioSource* source : sources_) source->refreshGain();
}

}  // namespace platform
