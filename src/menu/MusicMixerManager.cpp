/*
 * Carries each volume from its slider to the mixer, the muted flags, the toggle sprite and the
 * stored profile, all in one pass through applyLevel. Loading and toggling set the slider without
 * notifying and then call the same Set method, so the level is applied once. The mixer and the
 * profile hold decibels, the sliders linear gain. A separate backup level is written only while
 * the channel is audible, which is what lets a toggle bring the old volume back.
 */
#include "menu/MusicMixerManager.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioMixer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "shared/PlayerMatchData.h"

namespace pinrise {
namespace {

// What one slider drives: its mixer parameter, its stored keys and its muted flag.
struct Channel {
  const char* parameter;
  profile::FloatPref level;
  profile::FloatPref backup;
  // Pointer to the record's flag, which lets applyLevel and toggle serve both channels with the
  // same code.
  bool PlayerMatchData::*muted;
  const char* buttonType;
};

const Channel musicChannel{"MusicVolume", profile::keys::musicVolume, profile::keys::musicVolumeBackup,
                           &PlayerMatchData::musicMuted, "music"};
const Channel sfxChannel{"SFXVolume", profile::keys::sfxVolume, profile::keys::sfxVolumeBackup,
                         &PlayerMatchData::sfxMuted, "sfx"};

}  // namespace

// The slider's floor is -80 dB exactly, whatever the rounding of its float, so that it reads as muted.
float MusicMixerManager::toDecibels(float sliderValue) {
  // Written as a negated comparison so that a NaN slider value also ends up silent. Above the
  // floor, 0.5 gives about -6 dB and 1 gives 0 dB.
  if (!(sliderValue > mutedSliderValue)) return platform::AudioMixer::silentDecibels;
  return 20.0f * std::log10(sliderValue);
}

float MusicMixerManager::toSliderValue(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

void MusicMixerManager::ApplyStoredLevels(platform::PreferenceStore& prefs, platform::AudioMixer& mixer) {
  profile::Profile store(prefs);
  for (const Channel* channel : {&musicChannel, &sfxChannel}) {
    // Through the slider's range, so a stored level the slider could not show is heard as it would
    // be once a settings screen opens.
    const float slider = std::clamp(toSliderValue(store.get(channel->level)), mutedSliderValue, 1.0f);
    // A stored +6 dB is a gain of about 2, clamped to 1 and heard as 0 dB. NaN passes through the
    // clamp unchanged and is played at full level.
    mixer.setFloat(channel->parameter, toDecibels(std::isnan(slider) ? 1.0f : slider));
  }
}

platform::AudioMixer& MusicMixerManager::mixer() const {
  return gameAudioMixer ? *gameAudioMixer : engine().audio();
}

void MusicMixerManager::onStart() { LoadAudioSettings(); }

void MusicMixerManager::LoadAudioSettings() {
  profile::Profile store(engine().prefs());
  if (musicSlider) musicSlider->setValueWithoutNotify(toSliderValue(store.get(profile::keys::musicVolume)));
  // Called by hand because the slider was set silently. Its UpdateMute also reads the effects
  // slider, which is not loaded yet; SetSFXVolume below sets that flag anew.
  SetMusicVolume();
  if (sfxSlider) sfxSlider->setValueWithoutNotify(toSliderValue(store.get(profile::keys::sfxVolume)));
  SetSFXVolume();
}

namespace {

void applyLevel(MusicMixerManager& self, platform::AudioMixer& mixer, platform::Slider& slider,
                const Channel& channel, platform::PreferenceStore& prefs) {
  const float decibels = MusicMixerManager::toDecibels(slider.value());
  mixer.setFloat(channel.parameter, decibels);
  // Must come before the backup test at the end, which relies on the flag this refreshes.
  self.UpdateMute();
  self.UpdateToggleSprite(channel.buttonType);
  profile::Profile store(prefs);
  store.set(channel.level, decibels);
  PlayerMatchData* record = PlayerMatchData::matchInstance;
  // Muting from 0.5 stores -80 dB as the level but leaves the backup at about -6 dB, so the next
  // toggle returns to 0.5. Without a match record the backup is not updated.
  if (record && !(record->*channel.muted)) store.set(channel.backup, decibels);
}

void toggle(platform::Slider& slider, const Channel& channel, platform::PreferenceStore& prefs) {
  PlayerMatchData* record = PlayerMatchData::matchInstance;
  if (slider.value() > MusicMixerManager::mutedSliderValue) {
    if (record) record->*channel.muted = true;
    slider.setValueWithoutNotify(MusicMixerManager::mutedSliderValue);
  } else {
    if (record) record->*channel.muted = false;
    slider.setValueWithoutNotify(MusicMixerManager::toSliderValue(profile::Profile(prefs).get(channel.backup)));
    // If the backup is itself at the floor, 0.2 (about -14 dB) is used, so that unmuting can be
    // heard.
    if (slider.value() == MusicMixerManager::mutedSliderValue) slider.setValueWithoutNotify(0.2f);
  }
}

}  // namespace

void MusicMixerManager::SetMusicVolume() {
  if (musicSlider) applyLevel(*this, mixer(), *musicSlider, musicChannel, engine().prefs());
}

void MusicMixerManager::SetSFXVolume() {
  if (sfxSlider) applyLevel(*this, mixer(), *sfxSlider, sfxChannel, engine().prefs());
}

void MusicMixerManager::ToggleMusicVolume() {
  if (!musicSlider) return;
  toggle(*musicSlider, musicChannel, engine().prefs());
  SetMusicVolume();
}

void MusicMixerManager::ToggleSFXVolume() {
  if (!sfxSlider) return;
  toggle(*sfxSlider, sfxChannel, engine().prefs());
  SetSFXVolume();
}

void MusicMixerManager::UpdateMute() {
  PlayerMatchData* record = PlayerMatchData::matchInstance;
  if (!record) return;
  // The exact float comparison works because toDecibels returns this very constant at or below the
  // floor.
  if (musicSlider) record->musicMuted = toDecibels(musicSlider->value()) == platform::AudioMixer::silentDecibels;
  if (sfxSlider) record->sfxMuted = toDecibels(sfxSlider->value()) == platform::AudioMixer::silentDecibels;
}

// Accepts just the two names the channels carry in buttonType; others are logged and change no
// sprite.
void MusicMixerManager::UpdateToggleSprite(const std::string& buttonType) {
  if (buttonType == "music") {
    if (musicButton && musicSlider)
      musicButton->sprite = musicSlider->value() > mutedSliderValue ? musicSpriteOn : musicSpriteOff;
  } else if (buttonType == "sfx") {
    if (sfxButton && sfxSlider) sfxButton->sprite = sfxSlider->value() > mutedSliderValue ? sfxSpriteOn : sfxSpriteOff;
  } else {
    log().write("(UpdateToggleSprite) UNKNOWN BUTTON TYPE!");
  }
}

}  // namespace pinrise
