/*
 * Turns a clip, volume, loop flag and group into backend calls on one voice of the mixer. Until
 * play() attaches the source, the setters only store their values, which play() hands over when it
 * starts the voice. Both onDestroy() and the destructor detach a source that is still attached.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioBackend.h"
#include "platform/Engine.h"

namespace platform {

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), group(other.group), clip_(other.clip_), volume_(other.volume_), loop_(other.loop_) {}

AudioSource::~AudioSource() {
  if (attachedTo_) attachedTo_->detach(*this);
}

AudioMixer& AudioSource::mixer() const { return engine().audio(); }

void AudioSource::setClip(AudioClip clip) {
  // Setting the clip already held returns before stop(), so its sound plays on.
  if (clip == clip_) return;
  stop();
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  // std::clamp would let NaN through, so it is turned into silence first.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  refreshGain();
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (attachedTo_) attachedTo_->backend().setLoop(voice_, loop);
}

void AudioSource::play() {
  AudioMixer& m = mixer();
  m.attach(*this);
  // Attaching comes first so that even an empty clip can silence the voice.
  if (clip_.empty()) {
    m.backend().stop(voice_);
    return;
  }
  m.backend().start(voice_, *clip_.data(), loop_, outputGain());
}

void AudioSource::stop() {
  if (attachedTo_) attachedTo_->backend().stop(voice_);
}

bool AudioSource::isPlaying() const { return attachedTo_ && attachedTo_->backend().playing(voice_); }

double AudioSource::time() const {
  return attachedTo_ && isPlaying() ? attachedTo_->backend().position(voice_) : 0.0;
}

float AudioSource::outputGain() const { return volume_ * mixer().groupGain(group); }

void AudioSource::refreshGain() {
  if (attachedTo_) attachedTo_->backend().setGain(voice_, outputGain());
}

void AudioSource::onDestroy() {
  if (attachedTo_) attachedTo_->detach(*this);
}

}  // namespace platform
