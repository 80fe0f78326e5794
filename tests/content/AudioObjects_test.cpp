#include <gtest/gtest.h>

#include <filesystem>

#include "content/AudioObjects.h"
#include "menu/AudioManager.h"
#include "menu/MusicMixerManager.h"
#include "platform/Assets.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Slider.h"
#include "support/Harness.h"

using namespace platform;
using testing_support::Harness;

TEST(AudioObjects, EverySoundFileExistsAndDecodes) {
  Harness h;
  const auto root = h.engine->assets().root();
  for (const std::string& file : pinrise::content::audioManagerFiles()) {
    EXPECT_TRUE(std::filesystem::exists(root / file)) << file;
    std::string error;
    const AudioClip clip = AudioClip::decode((root / file).string(), error);
    EXPECT_GT(clip.length(), 0.0) << file << ": " << error;
  }
}

TEST(AudioObjects, TheManagerHasEverySourceAndClip) {
  Harness h;
  GameObject& object = pinrise::content::buildAudioManager(*h.engine);
  h.step();
  auto* m = object.getComponent<pinrise::AudioManager>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(pinrise::AudioManager::audioInstance, m);
  for (const Ref<AudioSource>* s :
       {&m->achDone, &m->qstDone, &m->chestDone, &m->chestOpen, &m->upgrade, &m->click, &m->coinPickup, &m->gemPickup,
        &m->gameOver, &m->teleport, &m->pupPickup, &m->bouncer, &m->cardDraw, &m->ballBounce, &m->ballBounce2,
        &m->ballBounce3}) {
    ASSERT_TRUE(*s);
    EXPECT_FALSE((*s)->clip().empty()) << (*s)->gameObject().name();
    EXPECT_EQ((*s)->group, AudioGroup::SFX);
  }
  for (const AudioClip* c : {&m->menuMusicIntro, &m->menuMusicLoop, &m->gameMusic1Intro, &m->gameMusic1Loop,
                             &m->gameMusic2Intro, &m->gameMusic2Loop, &m->gameMusic3Intro, &m->gameMusic3Loop})
    EXPECT_FALSE(c->empty());
  EXPECT_TRUE(m->musicLoopPlayer->loop());
  EXPECT_EQ(m->musicIntroPlayer->group, AudioGroup::Music);
  EXPECT_EQ(m->musicLoopPlayer->group, AudioGroup::Music);
  EXPECT_TRUE(h.logLines().empty()) << h.logLines().front();
  // A loop is a whole number of bars: 8 bars at 120 beats a minute.
  EXPECT_DOUBLE_EQ(m->gameMusic1Loop.length(), 16.0);
}

TEST(AudioObjects, MixerControlsDriveTheMixerAndToggle) {
  Harness h;
  GameObject& screen = h.engine->createObject("Settings");
  pinrise::content::addMusicMixerControls(*h.engine, screen);
  h.step();
  float decibels = 0;
  ASSERT_TRUE(h.engine->audio().getFloat("MusicVolume", decibels));
  EXPECT_NEAR(decibels, -10.0f, 1e-4f);
  GameObject* sliderObject = h.engine->find("Settings/MusicSlider");
  ASSERT_NE(sliderObject, nullptr);
  auto* slider = sliderObject->getComponent<Slider>();
  ASSERT_NE(slider, nullptr);
  slider->setValue(1.0f);
  h.engine->audio().getFloat("MusicVolume", decibels);
  EXPECT_NEAR(decibels, 0.0f, 1e-4f);
  GameObject* button = h.engine->find("Settings/SFXButton");
  ASSERT_NE(button, nullptr);
  button->getComponent<Button>()->onClick.invoke();
  h.engine->audio().getFloat("SFXVolume", decibels);
  EXPECT_EQ(decibels, -80.0f);
}
