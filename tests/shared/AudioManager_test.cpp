/*
 * Drives a real audio manager with silent clips of known length, so that everything it does can be
 * checked by stepping frames and looking at which sources play and how loud. The tests follow
 * effect names to their sources, the bounce slots that limit overlapping hits, the handover from a
 * song's intro to its loop, and the lowering of music under a chest opening. The rig wires all
 * sources before any frame runs, and later steps depend on the exact clip lengths chosen there.
 */
#include <gtest/gtest.h>

#include <set>

#include "shared/PlayerMatchData.h"
#include "shared/AudioManager.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "support/Harness.h"

using namespace platform;
using pinrise::AudioManager;
using testing_support::Harness;

namespace {

// An audio manager whose sources play clips of silence with known lengths.
struct AudioRig {
  Harness h;
  // The engine's object owns the manager; this pointer is valid only while the harness lives.
  AudioManager* manager = nullptr;

  AudioRig() {
    auto& root = h.engine->createObject("AudioManager");
    // The batch spans all the wiring, so the manager has its sources and clips by the time it
    // closes.
    h.engine->beginCreationBatch();
    manager = &root.addComponent<AudioManager>();
    auto source = [&](const char* name, double seconds, AudioGroup group = AudioGroup::SFX) {
      auto& s = h.engine->createObject(name, &root).addComponent<AudioSource>();
      s.group = group;
      // A length of 0 leaves the source without a clip. The two music players start that way and
      // get theirs from PlayMusic.
      if (seconds > 0) s.setClip(AudioClip::silence(seconds));
      return &s;
    };
    for (auto [field, name] : effectFields()) manager->*field = source(name, 0.5);
    // Ten seconds put the 70 % point of the chest sound at 7 s, clearly after the 5 s hold that
    // the ducking tests measure.
    manager->chestOpen = source("chestOpen", 10.0);
    manager->musicIntroPlayer = source("musicIntroPlayer", 0, AudioGroup::Music);
    manager->musicLoopPlayer = source("musicLoopPlayer", 0, AudioGroup::Music);
    manager->musicLoopPlayer->setLoop(true);
    AudioClip* clips[] = {&manager->menuMusicIntro,  &manager->menuMusicLoop,  &manager->gameMusic1Intro,
                          &manager->gameMusic1Loop,  &manager->gameMusic2Intro, &manager->gameMusic2Loop,
                          &manager->gameMusic3Intro, &manager->gameMusic3Loop};
    // The menu intro lasts 2 s and every other music clip 3 s, so a song's loop is due 3 s after
    // it starts.
    for (AudioClip* clip : clips) *clip = AudioClip::silence(clip == &manager->menuMusicIntro ? 2.0 : 3.0);
    h.engine->endCreationBatch();
    h.step();
  }

  // Pairs each field with an object name so the rig can fill them in one loop. The chest opening
  // sound is left out because it needs its own length.
  static std::vector<std::pair<Ref<AudioSource> AudioManager::*, const char*>> effectFields() {
    return {{&AudioManager::achDone, "achDone"},     {&AudioManager::qstDone, "qstDone"},
            {&AudioManager::chestDone, "chestDone"}, {&AudioManager::upgrade, "upgrade"},
            {&AudioManager::click, "click"},         {&AudioManager::coinPickup, "coinPickup"},
            {&AudioManager::gemPickup, "gemPickup"}, {&AudioManager::gameOver, "gameOver"},
            {&AudioManager::teleport, "teleport"},   {&AudioManager::pupPickup, "pupPickup"},
            {&AudioManager::bouncer, "bouncer"},     {&AudioManager::cardDraw, "cardDraw"},
            {&AudioManager::ballBounce, "ballBounce"}, {&AudioManager::ballBounce2, "ballBounce2"},
            {&AudioManager::ballBounce3, "ballBounce3"}, {&AudioManager::flipperClack, "flipperClack"},
            {&AudioManager::ballLaunch, "ballLaunch"}};
  }

  AudioSource& intro() { return *manager->musicIntroPlayer; }
  AudioSource& loop() { return *manager->musicLoopPlayer; }
};

}  // namespace

TEST(AudioManager, EachEffectNamePlaysItsSourceAndOthersAreRefused) {
  AudioRig rig;
  AudioManager& m = *rig.manager;
  // The names are not always those of the fields: "flipper" plays flipperClack and "launch" plays
  // ballLaunch. "bounce" lands in the first slot here because all three are free.
  const std::pair<const char*, Ref<AudioSource> AudioManager::*> names[] = {
      {"achievement", &AudioManager::achDone}, {"quest", &AudioManager::qstDone},
      {"chestUnlock", &AudioManager::chestDone}, {"chestOpen", &AudioManager::chestOpen},
      {"upgrade", &AudioManager::upgrade},     {"click", &AudioManager::click},
      {"coin", &AudioManager::coinPickup},     {"gem", &AudioManager::gemPickup},
      {"pup", &AudioManager::pupPickup},       {"gameOver", &AudioManager::gameOver},
      {"teleport", &AudioManager::teleport},   {"bouncer", &AudioManager::bouncer},
      {"bounce", &AudioManager::ballBounce},   {"cardDraw", &AudioManager::cardDraw},
      {"flipper", &AudioManager::flipperClack}, {"launch", &AudioManager::ballLaunch},
  };
  for (auto [name, field] : names) {
    m.PlaySoundEffect(name);
    EXPECT_TRUE((m.*field)->isPlaying()) << name;
  }
  // One second outlasts the 0.5 s clips, so a coin or bounce source found playing below could only
  // have been started by a wrong name.
  rig.h.step(60);
  for (const char* wrong : {"Coin", "coins", "", "bounce ", "flipperClack", "Launch"}) m.PlaySoundEffect(wrong);
  // Names must match exactly, in case, number and spaces, and each refusal logs one line.
  // Comparing the whole log also proves that the valid names logged nothing.
  EXPECT_EQ(rig.h.logLines(), std::vector<std::string>(6, "(PlaySoundEffect) INCORRECT AUDIO TYPE!"));
  EXPECT_FALSE(m.coinPickup->isPlaying());
  EXPECT_FALSE(m.ballBounce->isPlaying());
}

// Two timers are at work: the gate keeps starts 0.1 s apart, and a slot stays taken for 0.2 s. The
// requests fall at 0, 0.05, 0.11 and 0.22 s, and they give slot 1, nothing, slot 2 and slot 1
// again.
TEST(AudioManager, BounceSlotsGateStartsAndOverlapUpToThree) {
  AudioRig rig;
  AudioManager& m = *rig.manager;
  m.PlaySoundEffect("bounce");  // at 0 s
  EXPECT_TRUE(m.ballBounce->isPlaying());
  EXPECT_TRUE(m.bouncePlaying);
  EXPECT_FALSE(m.bounceReady);

  rig.h.step(1, 0.05f);
  m.PlaySoundEffect("bounce");  // at 0.05 s: dropped
  EXPECT_FALSE(m.ballBounce2->isPlaying());
  EXPECT_FALSE(m.bouncePlaying2);

  rig.h.step(1, 0.06f);
  EXPECT_TRUE(m.bounceReady);
  EXPECT_TRUE(m.bouncePlaying) << "slot 1 stays busy for 0.2 s";
  m.PlaySoundEffect("bounce");  // just after 0.1 s: slot 2
  EXPECT_TRUE(m.ballBounce2->isPlaying());
  EXPECT_TRUE(m.bouncePlaying2);

  rig.h.step(1, 0.11f);  // slot 1 is free again, slot 2 still busy
  EXPECT_FALSE(m.bouncePlaying);
  m.PlaySoundEffect("bounce");
  EXPECT_TRUE(m.bouncePlaying) << "slot 1 is taken first when free";
  EXPECT_FALSE(m.bouncePlaying3);

  // The gate holds while a paused match runs no game time.
  rig.h.engine->time().timeScale = 0;
  // The last bounce closed the gate. It opens again although the time scale is 0, so its wait must
  // run on unscaled time.
  rig.h.step(1, 0.11f);
  EXPECT_TRUE(m.bounceReady);
}

TEST(AudioManager, AtTheGateRateSlotOneIsFreeAgainForEveryOtherBounce) {
  AudioRig rig;
  AudioManager& m = *rig.manager;
  // A slot's gate and busy time are equal, so slot 1 is always free again by the time slot 2
  // opens the gate: requests at the full rate alternate between the first two slots.
  for (int i = 0; i < 6; ++i) {
    // Requests come 0.101 s apart. Slot 1, taken at 0, is busy at 0.101 s and free at 0.202 s, so
    // even turns use slot 1, odd turns slot 2, and the third is never needed.
    m.PlaySoundEffect("bounce");
    EXPECT_TRUE(i % 2 ? m.bouncePlaying2 : m.bouncePlaying) << i;
    rig.h.step(1, 0.101f);
  }
  EXPECT_FALSE(m.bouncePlaying3);
  EXPECT_FALSE(m.ballBounce3->isPlaying());
}

TEST(AudioManager, MusicPicksSongsAndHandsOverFromIntroToLoop) {
  AudioRig rig;
  AudioManager& m = *rig.manager;
  // Level 0 is the menu. The levels tried here put 1, 5 and 13 in song1, 14 and 28 in song2, and
  // 29 and 40 in song3.
  m.PlayMusic(5);
  EXPECT_EQ(m.currentlyPlaying, "song1");
  EXPECT_TRUE(rig.intro().isPlaying());
  EXPECT_EQ(rig.intro().clip(), m.gameMusic1Intro);
  EXPECT_EQ(rig.loop().clip(), m.gameMusic1Loop);
  EXPECT_TRUE(m.musicSwitched);
  // The intro is 3 s long, so the loop is silent at 2.9 s and plays at 3.1 s. musicSwitched stays
  // true while that handover is pending.
  rig.h.stepSeconds(2.9);
  EXPECT_FALSE(rig.loop().isPlaying()) << "the loop waits for the intro's end";
  rig.h.stepSeconds(0.2);
  EXPECT_TRUE(rig.loop().isPlaying());
  EXPECT_FALSE(m.musicSwitched);

  // The same song again: the intro does not start over.
  rig.h.stepSeconds(1.0);
  // Level 13 shares song1 with level 5. The handover flag is raised again, but with no intro
  // playing the next frame clears it and the loop carries on.
  m.PlayMusic(13);
  EXPECT_FALSE(rig.intro().isPlaying());
  EXPECT_TRUE(m.musicSwitched);
  rig.h.step();
  EXPECT_FALSE(m.musicSwitched);
  EXPECT_TRUE(rig.loop().isPlaying());

  const std::pair<int, const char*> songs[] = {
      {14, "song2"}, {28, "song2"}, {29, "song3"}, {40, "song3"}, {1, "song1"}};
  // No frames run between these calls, so at 28 the intro begun at 14 is still playing, and
  // likewise at 40 the one begun at 29.
  for (auto [level, name] : songs) {
    m.PlayMusic(level);
    EXPECT_EQ(m.currentlyPlaying, name) << level;
    EXPECT_TRUE(rig.intro().isPlaying()) << level;
    EXPECT_FALSE(rig.loop().isPlaying()) << "a new song's loop waits for its intro";
  }
}

TEST(AudioManager, MenuMusicAlwaysStartsAgainFromItsIntro) {
  AudioRig rig;
  AudioManager& m = *rig.manager;
  m.PlayMusic(0);
  rig.h.stepSeconds(1.0);
  EXPECT_GT(rig.intro().time(), 0.9);
  // The menu is exempt from the rule that a repeated song keeps going: a second call takes the
  // intro back to 0.
  m.PlayMusic(0);
  EXPECT_EQ(m.currentlyPlaying, "menu");
  EXPECT_TRUE(rig.intro().isPlaying());
  EXPECT_EQ(rig.intro().time(), 0.0);
  EXPECT_EQ(rig.intro().clip(), m.menuMusicIntro);
}

// Both -1 and 41 lie just outside the levels with a fixed song. Forty draws must bring up each of
// the three songs and never the menu music.
TEST(AudioManager, LevelsOutsideTheTablesDrawASongAtRandom) {
  AudioRig rig;
  AudioManager& m = *rig.manager;
  std::set<std::string> drawn;
  for (int i = 0; i < 40; ++i) {
    m.PlayMusic(i % 2 ? 41 : -1);
    drawn.insert(m.currentlyPlaying);
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"song1", "song2", "song3"}));
}

// The volume falls by 0.1 every 0.2 s, starting at once, so the eighth step at 1.4 s brings it to
// about 0.2. Float rounding leaves it a hair below, hence the narrow bounds.
TEST(AudioManager, ChestOpeningDucksTheMusicUntilItsSoundIsMostlyDone) {
  AudioRig rig;
  AudioManager& m = *rig.manager;
  m.PlayMusic(0);
  m.PlaySoundEffect("chestOpen");
  EXPECT_NEAR(rig.intro().volume(), 0.9f, 1e-5f) << "the first step is at once";
  EXPECT_NEAR(rig.loop().volume(), 0.9f, 1e-5f);
  rig.h.stepSeconds(1.45);
  EXPECT_LT(rig.intro().volume(), 0.2f);
  EXPECT_GT(rig.intro().volume(), 0.19f);
  EXPECT_EQ(rig.loop().volume(), rig.intro().volume());

  // Held 5 s after lowering, then until the 10 s chest sound is 70 % through.
  rig.h.stepSeconds(5.5);  // 6.95 s
  EXPECT_LT(rig.intro().volume(), 0.2f);
  rig.h.stepSeconds(0.2);  // 7.15 s: polled past 70 %
  EXPECT_GT(rig.intro().volume(), 0.25f);
  rig.h.stepSeconds(2.0);
  EXPECT_EQ(rig.intro().volume(), 1.0f);
  EXPECT_EQ(rig.loop().volume(), 1.0f);
  EXPECT_FALSE(rig.manager->isRunning(m.fadeOutTask));
}

TEST(AudioManager, ASecondChestOpeningRestartsTheDuckingFromWhereItStands) {
  AudioRig rig;
  AudioManager& m = *rig.manager;
  m.PlaySoundEffect("chestOpen");
  rig.h.stepSeconds(0.5);  // three steps: 0.7
  const float reached = rig.intro().volume();
  EXPECT_NEAR(reached, 0.7f, 1e-5f);
  // The handle is copied first because the second opening replaces fadeOutTask. If the old task
  // went on, two would be changing the same volumes.
  const TaskHandle first = m.fadeOutTask;
  m.PlaySoundEffect("chestOpen");
  EXPECT_FALSE(rig.manager->isRunning(first));
  EXPECT_NEAR(rig.intro().volume(), reached - 0.1f, 1e-5f) << "lowering goes on from the current volume";
  // Lowering ends at 1.0 s after the restart, the hold at 6.0 s, the chest sound reaches 70 % at 7 s.
  rig.h.stepSeconds(6.9);
  EXPECT_LT(rig.intro().volume(), 0.2f);
  rig.h.stepSeconds(3.0);
  EXPECT_EQ(rig.intro().volume(), 1.0f);
}

// A 1 s sound is long over when the hold ends, so the wait for its 70 % point must also end when
// the sound has stopped; otherwise the music would stay low.
TEST(AudioManager, AChestSoundShorterThanTheHoldStillLetsTheMusicBack) {
  AudioRig rig;
  AudioManager& m = *rig.manager;
  m.chestOpen->setClip(AudioClip::silence(1.0));
  m.PlaySoundEffect("chestOpen");
  rig.h.stepSeconds(6.5);  // lowered by 1.6 s, held until 6.6 s
  EXPECT_FALSE(m.chestOpen->isPlaying());
  EXPECT_LT(rig.intro().volume(), 0.2f);
  rig.h.stepSeconds(2.0);
  EXPECT_EQ(rig.intro().volume(), 1.0f);
}

// The second scene builds its own manager. The static instance must still be the first one, and
// after a frame the newcomer must be gone from the roots.
TEST(AudioManager, TheFirstManagerWinsAndSurvivesSceneLoads) {
  AudioRig rig;
  rig.h.engine->registerScene("Other", [](Engine& e) { e.createObject("AudioManager").addComponent<AudioManager>(); });
  rig.h.engine->loadScene("Other");
  rig.h.step();
  EXPECT_EQ(AudioManager::audioInstance, rig.manager);
  int managers = 0;
  for (GameObject* root : rig.h.engine->roots()) managers += root->getComponent<AudioManager>() != nullptr;
  EXPECT_EQ(managers, 1);
}
