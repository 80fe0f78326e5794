#pragma once
// The game's sounds and music. One audio manager lives through every scene: the first one created
// wins and survives scene loads, later copies remove their own object. Callers check
// `audioInstance` first and play nothing without it.

#include <string>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace pinrise {

class AudioManager : public platform::Behaviour<AudioManager> {
 public:
  // The single live audio manager, or nullptr before one is created.
  static AudioManager* audioInstance;

  // Effects, one source each.
  platform::Ref<platform::AudioSource> achDone, qstDone, chestDone, chestOpen, upgrade, click, coinPickup,
      gemPickup, gameOver, teleport, pupPickup, bouncer, cardDraw;
  // A flipper's clack and the ball's shot into the table; they go through the effects level too.
  platform::Ref<platform::AudioSource> flipperClack, ballLaunch;
  // The three slots of the ball-bounce sound.
  platform::Ref<platform::AudioSource> ballBounce, ballBounce2, ballBounce3;
  // The current music's intro, and its loop, which follows the intro once that has ended.
  platform::Ref<platform::AudioSource> musicIntroPlayer, musicLoopPlayer;
  platform::AudioClip menuMusicIntro, menuMusicLoop;
  platform::AudioClip gameMusic1Intro, gameMusic1Loop;
  platform::AudioClip gameMusic2Intro, gameMusic2Loop;
  platform::AudioClip gameMusic3Intro, gameMusic3Loop;

  // "menu", "song1", "song2" or "song3".
  std::string currentlyPlaying = "menu";
  // Set by every music request; cleared once the loop player has been told to play.
  bool musicSwitched = false;
  bool bouncePlaying = false, bouncePlaying2 = false, bouncePlaying3 = false;
  // At most one bounce sound starts per gate interval.
  bool bounceReady = true;
  platform::TaskHandle fadeOutTask;

  // One of the names of `names::sound`.
  void PlaySoundEffect(const std::string& audiotype);
  // 0 is the menu; 1 to 40 pick the level's song; anything else a song at random.
  void PlayMusic(int level);

  void BounceHandler();
  // Lowers both music players, holds for `time` seconds and until the chest sound is 70 % through,
  // then raises them again. Real time, so a paused match does not hold it up.
  platform::Task FadeOutMusic(float time);
  platform::Task FinishBounce();
  platform::Task FinishBounce2();
  platform::Task FinishBounce3();

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  static void playFromStart(const platform::Ref<platform::AudioSource>& source);
  platform::Task finishSlot(bool& slot);
};

// Plays one of the names of `names::sound` through the live audio manager; nothing without one.
void playSound(const char* name);

}  // namespace pinrise
