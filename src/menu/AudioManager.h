#pragma once
// The game's sounds and music. One audio manager lives through every scene: the first one created
// wins and survives scene loads, later copies remove their own object. Callers check
// `audioInstance` first and play nothing without it.

#include <string>

#include "platform/Component.h"

namespace pinrise {

class AudioManager : public platform::Behaviour<AudioManager> {
 public:
  // The single live audio manager, or nullptr before one is created.
  static AudioManager* audioInstance;

  // Playback comes with the audio work; until then the game runs silent.
  void PlaySoundEffect(const std::string& name);
  void PlayMusic(int levelNumber);

 protected:
  void onCreate() override;
  void onDestroy() override;
};

}  // namespace pinrise
