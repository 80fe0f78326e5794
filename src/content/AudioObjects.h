#pragma once
// The audio manager's object with its sources and clips, and the settings' music and effects
// controls.

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace pinrise::content {

// A root object "AudioManager" with one child per audio source; the clips come from
// assets/audio/. The manager survives scene loads; a second one removes itself.
platform::GameObject& buildAudioManager(platform::Engine& engine);

// Under `parent`: "MusicSlider" and "SFXSlider" with their toggle buttons "MusicButton" and
// "SFXButton", driven by a MusicMixerManager on `parent`. Laid out for a 900 x 360 box.
void addMusicMixerControls(platform::Engine& engine, platform::GameObject& parent);

// The sound files the audio manager's objects read, relative to the assets folder.
const std::vector<std::string>& audioManagerFiles();

}  // namespace pinrise::content
