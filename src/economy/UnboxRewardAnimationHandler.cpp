/*
 * Plays the card sound when an animation event carries the expected name; other names return
 * false, and without an audio manager nothing sounds.
 */
#include "economy/UnboxRewardAnimationHandler.h"

#include "shared/AudioManager.h"
#include "shared/GameNames.h"

namespace pinrise {

void UnboxRewardAnimationHandler::PlayUnboxSound() {
  if (AudioManager* audio = AudioManager::audioInstance) audio->PlaySoundEffect(names::sound::cardDraw);
}

bool UnboxRewardAnimationHandler::onAnimationEvent(std::string_view name) {
  if (name != eventName) return false;
  PlayUnboxSound();
  return true;
}

}  // namespace pinrise
