/*
 * Registers one instance in a static pointer; the playback calls do nothing.
 */
#include "menu/AudioManager.h"

#include "platform/GameObject.h"

namespace pinrise {

AudioManager* AudioManager::audioInstance = nullptr;

void AudioManager::onCreate() {
  if (audioInstance && audioInstance != this) {
    gameObject().destroy();
    return;
  }
  audioInstance = this;
  gameObject().markSurvivesSceneLoad();
}

void AudioManager::onDestroy() {
  // A rejected duplicate is destroyed too, and must not clear the survivor's registration.
  if (audioInstance == this) audioInstance = nullptr;
}

void AudioManager::PlaySoundEffect(const std::string& /*name*/) {}

void AudioManager::PlayMusic(int /*levelNumber*/) {}

}  // namespace pinrise
