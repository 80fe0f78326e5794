/*
 * Plays sound effects by name and intro-then-loop music through one instance that outlives scene
 * loads. PlayMusic hands over the clips and starts the intro; onUpdate starts the loop once the
 * intro player has stopped. Bounces rotate through three slots released by timed tasks, and the
 * chest sound starts a task that lowers both music players and later raises them. Other code calls
 * playSound, which does nothing while no instance exists.
 */
#include "shared/AudioManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "shared/GameNames.h"

namespace pinrise {

AudioManager* AudioManager::audioInstance = nullptr;

namespace {

// A slot gates new bounce sounds for the first interval and stays busy for the second.
constexpr float bounceGateSeconds = 0.1f;
constexpr float bounceBusySeconds = 0.1f;
constexpr float chestOpenHoldSeconds = 5.0f;
constexpr float duckStep = 0.1f;
constexpr float duckStepSeconds = 0.2f;
constexpr float duckedVolume = 0.2f;
constexpr float chestSoundPercentBeforeRaise = 70.0f;
constexpr float chestSoundPollSeconds = 0.5f;

}  // namespace

void AudioManager::onCreate() {
  // A later scene may bring its own manager; the newcomer removes itself so that the first keeps
  // its music and running tasks.
  if (audioInstance && audioInstance != this) {
    gameObject().destroy();
    return;
  }
  audioInstance = this;
  gameObject().markSurvivesSceneLoad();
}

void AudioManager::onDestroy() {
  // A duplicate being destroyed must not clear the pointer to the surviving instance.
  if (audioInstance == this) audioInstance = nullptr;
}

void playSound(const char* name) {
  if (AudioManager* audio = AudioManager::audioInstance) audio->PlaySoundEffect(name);
}

void AudioManager::playFromStart(const platform::Ref<platform::AudioSource>& source) {
  if (source) source->play();
}

void AudioManager::PlaySoundEffect(const std::string& audiotype) {
  const std::pair<const char*, const platform::Ref<platform::AudioSource>*> plain[] = {
      {names::sound::achievement, &achDone}, {names::sound::quest, &qstDone},       {names::sound::chestUnlock, &chestDone}, {names::sound::upgrade, &upgrade},
      {names::sound::click, &click},         {names::sound::coin, &coinPickup},     {names::sound::gem, &gemPickup},         {names::sound::pup, &pupPickup},
      {names::sound::gameOver, &gameOver},   {names::sound::teleport, &teleport},   {names::sound::bouncer, &bouncer},       {names::sound::cardDraw, &cardDraw},
      {names::sound::flipper, &flipperClack}, {names::sound::launch, &ballLaunch},
  };
  for (const auto& [name, source] : plain) {
    if (audiotype == name) {
      playFromStart(*source);
      return;
    }
  }
  if (audiotype == names::sound::bounce) {
    BounceHandler();
  } else if (audiotype == names::sound::chestOpen) {
    // An earlier fade still running would shift the same volumes against the new one, so it is
    // stopped first; the new fade carries on from whatever volume it left.
    if (fadeOutTask) stopTask(fadeOutTask);
    fadeOutTask = startTask(FadeOutMusic(chestOpenHoldSeconds));
    playFromStart(chestOpen);
  } else {
    log().write("(PlaySoundEffect) INCORRECT AUDIO TYPE!");
  }
}

// Takes the first free slot, so quick bounces overlap instead of cutting each other off. A bounce
// that arrives while the gate is shut, or with all three slots busy, is dropped rather than
// queued.
void AudioManager::BounceHandler() {
  if (!bounceReady) return;
  if (!bouncePlaying) {
    playFromStart(ballBounce);
    bouncePlaying = true;
    bounceReady = false;
    startTask(FinishBounce());
  } else if (!bouncePlaying2) {
    playFromStart(ballBounce2);
    bouncePlaying2 = true;
    bounceReady = false;
    startTask(FinishBounce2());
  } else if (!bouncePlaying3) {
    playFromStart(ballBounce3);
    bouncePlaying3 = true;
    bounceReady = false;
    startTask(FinishBounce3());
  }
}

platform::Task AudioManager::finishSlot(bool& slot) {
  co_await platform::waitRealSeconds(bounceGateSeconds);
  bounceReady = true;
  co_await platform::waitRealSeconds(bounceBusySeconds);
  slot = false;
}

platform::Task AudioManager::FinishBounce() { co_await finishSlot(bouncePlaying); }
platform::Task AudioManager::FinishBounce2() { co_await finishSlot(bouncePlaying2); }
platform::Task AudioManager::FinishBounce3() { co_await finishSlot(bouncePlaying3); }

void AudioManager::PlayMusic(int level) {
  musicSwitched = true;
  auto give = [this](const platform::AudioClip& intro, const platform::AudioClip& loop) {
    if (musicIntroPlayer) musicIntroPlayer->setClip(intro);
    if (musicLoopPlayer) musicLoopPlayer->setClip(loop);
  };
  if (level == 0) {
    // The menu always starts again from its intro.
    currentlyPlaying = "menu";
    give(menuMusicIntro, menuMusicLoop);
    playFromStart(musicIntroPlayer);
    return;
  }
  int song;
  if (level >= 1 && level <= 13) {
    song = 0;
  } else if (level >= 14 && level <= 28) {
    song = 1;
  } else if (level >= 29 && level <= 40) {
    song = 2;
  } else {
    // Levels outside 1 to 40 draw a song at random; the result must stay within the three entries
    // of names.
    song = engine().random().range(0, 3);
  }
  static const char* const names[] = {"song1", "song2", "song3"};
  // Compared before the name is overwritten, so moving between levels that share a song, such as 3
  // and 4, does not restart its intro.
  const bool alreadyCurrent = currentlyPlaying == names[song];
  currentlyPlaying = names[song];
  if (song == 0) give(gameMusic1Intro, gameMusic1Loop);
  if (song == 1) give(gameMusic2Intro, gameMusic2Loop);
  if (song == 2) give(gameMusic3Intro, gameMusic3Loop);
  if (alreadyCurrent) return;
  playFromStart(musicIntroPlayer);
}

void AudioManager::onUpdate() {
  const bool introPlaying = musicIntroPlayer && musicIntroPlayer->isPlaying();
  // The flag makes the loop start once per PlayMusic call instead of on every frame; a missing
  // intro player counts as finished.
  if (musicSwitched && !introPlaying) {
    playFromStart(musicLoopPlayer);
    musicSwitched = false;
  }
}

platform::Task AudioManager::FadeOutMusic(float time) {
  auto introVolume = [this] { return musicIntroPlayer ? musicIntroPlayer->volume() : 1.0f; };
  // Both players move together, so a loop that takes over from the intro during the fade comes in
  // at the lowered volume.
  auto shift = [this](float by) {
    for (auto* player : {&musicIntroPlayer, &musicLoopPlayer})
      if (*player) (*player)->setVolume((*player)->volume() + by);
  };
  // From full volume this takes about eight steps of 0.1, some 1.6 s. The player check matters
  // because introVolume reports 1 without a player, which would keep the loop running forever.
  while (musicIntroPlayer && introVolume() > duckedVolume) {
    shift(-duckStep);
    co_await platform::waitRealSeconds(duckStepSeconds);
  }
  co_await platform::waitRealSeconds(time);
  // A chest sound that has already ended reads as position 0; it counts as past, or the music
  // would stay lowered for good.
  auto chestSoundPercent = [this] {
    if (!chestOpen || !chestOpen->isPlaying() || chestOpen->clip().length() <= 0) return 100.0;
    // A 10 s clip reaches 70 percent at 7 s, which lets the music rise again at the next
    // half-second poll.
    return chestOpen->time() / chestOpen->clip().length() * 100.0;
  };
  while (chestSoundPercent() < chestSoundPercentBeforeRaise) co_await platform::waitRealSeconds(chestSoundPollSeconds);
  while (musicIntroPlayer && introVolume() < 1.0f) {
    shift(duckStep);
    co_await platform::waitRealSeconds(duckStepSeconds);
  }
}

}  // namespace pinrise
