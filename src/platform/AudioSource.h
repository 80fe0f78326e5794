#pragma once
// Plays one clip at a time into a mixer group. Setting another clip stops the sound; playing
// again starts from the beginning.

#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/Component.h"

namespace platform {

class AudioSource final : public Behaviour<AudioSource> {
 public:
  AudioSource() = default;
  // A copy has the configuration, not the sound.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  AudioGroup group = AudioGroup::SFX;

  const AudioClip& clip() const { return clip_; }
  void setClip(AudioClip clip);
  // 0 to 1, multiplied with the group's level.
  float volume() const { return volume_; }
  void setVolume(float volume);
  bool loop() const { return loop_; }
  void setLoop(bool loop);

  void play();
  void stop();
  bool isPlaying() const;
  // Seconds into the clip; 0 when stopped.
  double time() const;
  // What reaches the output: volume times the group's gain.
  float outputGain() const;

 protected:
  void onDestroy() override;

 private:
  friend class AudioMixer;
  AudioMixer& mixer() const;
  void refreshGain();

  AudioClip clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  int voice_ = 0;
  AudioMixer* attachedTo_ = nullptr;
};

}  // namespace platform
