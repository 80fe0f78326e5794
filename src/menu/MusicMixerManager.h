#pragma once
// The settings' music and effects levels: two sliders holding a linear gain (0.0001 is -80 dB,
// muted), the mixer's "MusicVolume" and "SFXVolume" in decibels, the stored levels, and two toggle
// buttons that mute and bring back the last audible level.

#include <string>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Slider.h"
#include "platform/Sprite.h"
#include "platform/Transform.h"

namespace platform {
class AudioMixer;
class PreferenceStore;
}  // namespace platform

namespace pinrise {

class MusicMixerManager : public platform::Behaviour<MusicMixerManager> {
 public:
  static constexpr float mutedSliderValue = 0.0001f;

  // The engine's mixer when none is set.
  platform::AudioMixer* gameAudioMixer = nullptr;
  platform::Ref<platform::Slider> musicSlider, sfxSlider;
  platform::Ref<platform::Image> musicButton, sfxButton;
  platform::Sprite musicSpriteOn, musicSpriteOff, sfxSpriteOn, sfxSpriteOff;

  static float toDecibels(float sliderValue);
  static float toSliderValue(float decibels);
  // The stored levels as the sliders would set them, applied straight to the mixer: the settings
  // screens that own the sliders are built hidden, and a muted player must not hear the first
  // screen before opening one of them.
  static void ApplyStoredLevels(platform::PreferenceStore& prefs, platform::AudioMixer& mixer);

  void LoadAudioSettings();
  void SetMusicVolume();
  void SetSFXVolume();
  void ToggleMusicVolume();
  void ToggleSFXVolume();
  void UpdateMute();
  void UpdateToggleSprite(const std::string& buttonType);

 protected:
  void onStart() override;

 private:
  platform::AudioMixer& mixer() const;
};

}  // namespace pinrise
