#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "content/AudioObjects.h"
#include "content/Scenes.h"
#include "shared/AudioManager.h"
#include "menu/MusicMixerManager.h"
#include "platform/Assets.h"
#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Slider.h"
#include "support/Harness.h"

using namespace platform;
using testing_support::Harness;

// The game learns a clip's length from the header alone and decodes later; the intro hands over
// to the loop at that length, so it must be the decoded sound's own. The files are made with
// their peaks near -1 dBFS and a song's intro and loop at one gain; decoding must keep those
// levels, not bring each file up to its own peak (which made every intro louder than its loop).
TEST(AudioObjects, EverySoundFileDecodesToTheLengthItsHeaderGivesAtItsOwnLevel) {
  Harness h;
  const auto root = h.engine->assets().root();
  for (const std::string& file : pinrise::content::audioManagerFiles()) {
    EXPECT_TRUE(std::filesystem::exists(root / file)) << file;
    std::string error;
    const AudioClip decoded = AudioClip::decode((root / file).string(), error);
    EXPECT_GT(decoded.length(), 0.0) << file << ": " << error;
    const AudioClip opened = AudioClip::open((root / file).string(), error);
    ASSERT_FALSE(opened.empty()) << file << ": " << error;
    EXPECT_EQ(opened.data()->frames(), decoded.data()->frames()) << file;
    EXPECT_EQ(opened.data()->sampleRate, decoded.data()->sampleRate) << file;
    EXPECT_EQ(opened.data()->channels, decoded.data()->channels) << file;
    int peak = 0;
    for (int16_t v : decoded.data()->samples) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 0.3 * 32767) << file;
    EXPECT_LT(peak, 0.95 * 32767) << file;
  }
}

// Headless and on the silent backend nothing needs samples: building the start-up scene (which
// holds every effect and all the music) and playing its music must decode none.
TEST(AudioObjects, TheStartupSceneDecodesNothingOnTheSilentBackend) {
  Harness h;
  ASSERT_FALSE(h.engine->audio().audible());
  const int64_t before = AudioClip::decodedFrames();
  pinrise::content::registerScenes(*h.engine);
  h.engine->loadScene(pinrise::content::startScene);
  h.stepSeconds(1.0);
  ASSERT_NE(pinrise::AudioManager::audioInstance, nullptr);
  pinrise::AudioManager::audioInstance->PlayMusic(0);
  pinrise::AudioManager::audioInstance->click->play();
  h.stepSeconds(11.0);
  EXPECT_TRUE(pinrise::AudioManager::audioInstance->musicLoopPlayer->isPlaying()) << "the intro gave way to the loop";
  EXPECT_EQ(AudioClip::decodedFrames(), before);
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
        &m->gameOver, &m->teleport, &m->pupPickup, &m->bouncer, &m->cardDraw, &m->flipperClack, &m->ballLaunch,
        &m->ballBounce, &m->ballBounce2, &m->ballBounce3}) {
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
}

// The loop player wraps from the last sample straight to the first: a jump there that is larger
// than the steps around it is a click once a minute. A loop shorter than a minute repeats often
// enough to tire.
TEST(AudioObjects, EveryMusicLoopLastsAMinuteAndWrapsWithoutAJump) {
  Harness h;
  GameObject& object = pinrise::content::buildAudioManager(*h.engine);
  h.step();
  auto* m = object.getComponent<pinrise::AudioManager>();
  ASSERT_NE(m, nullptr);
  for (const AudioClip* c : {&m->menuMusicLoop, &m->gameMusic1Loop, &m->gameMusic2Loop, &m->gameMusic3Loop}) {
    ASSERT_FALSE(c->empty());
    EXPECT_GE(c->length(), 60.0) << c->path();
    std::string error;
    const AudioClip whole = AudioClip::decode(c->path(), error);
    ASSERT_FALSE(whole.empty()) << c->path() << ": " << error;
    const platform::AudioClipData& d = *whole.data();
    const int64_t frames = d.frames();
    const int64_t window = std::max(1, d.sampleRate / 1000);  // 1 ms on either side of the seam
    ASSERT_GT(frames, 2 * window);
    for (int ch = 0; ch < d.channels; ++ch) {
      auto at = [&](int64_t frame) { return int(d.samples[size_t(frame * d.channels + ch)]); };
      int around = 0;
      for (int64_t i = 0; i < window; ++i) {
        around = std::max(around, std::abs(at(i + 1) - at(i)));
        around = std::max(around, std::abs(at(frames - 1 - i) - at(frames - 2 - i)));
      }
      EXPECT_LE(std::abs(at(0) - at(frames - 1)), std::max(2 * around, 200)) << c->path();
    }
  }
}
