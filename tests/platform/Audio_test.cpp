/*
 * Checks audio sources and the mixer on an engine whose backend makes no sound, so playback moves
 * only as the harness steps frames. A source takes a clip and a play call, then its position
 * follows real frame time, and its output gain combines its own volume with the level of its mixer
 * group. The mixer also hands out shared clips by path. These open from the header alone, and the
 * samples are decoded when first asked for. Each test builds its own harness, but the count of
 * decoded frames is static, so it is compared by difference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Assets.h"
#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "support/Harness.h"

using namespace platform;
using testing_support::Harness;

namespace {

// The object made here belongs to the harness's engine, so the returned reference must not be used
// after `h` is gone.
AudioSource& makeSource(Harness& h, double clipSeconds, bool loop = false) {
  auto& source = h.engine->createObject("Source").addComponent<AudioSource>();
  source.setClip(AudioClip::silence(clipSeconds));
  source.setLoop(loop);
  return source;
}

}  // namespace

TEST(AudioSource, SilentBackendKeepsPositionsAndEndsOnRealTime) {
  Harness h;
  ASSERT_FALSE(h.engine->audio().audible());
  AudioSource& once = makeSource(h, 1.0);
  AudioSource& looping = makeSource(h, 1.0, true);
  EXPECT_FALSE(once.isPlaying());
  once.play();
  looping.play();
  // A paused game does not hold sound up.
  h.engine->time().timeScale = 0;
  // Three steps of 0.25 s reach 0.75 s. The 0.3 s step after them reaches 1.05 s, which ends the
  // single play at 0 and wraps the looping one to 0.05 s.
  h.step(3, 0.25f);
  EXPECT_TRUE(once.isPlaying());
  EXPECT_NEAR(once.time(), 0.75, 1e-6);
  h.step(1, 0.3f);
  EXPECT_FALSE(once.isPlaying()) << "a clip that does not loop stops at its end";
  EXPECT_EQ(once.time(), 0.0);
  EXPECT_TRUE(looping.isPlaying());
  EXPECT_NEAR(looping.time(), 0.05, 1e-6);

  // Playing again starts from the beginning; stop rewinds.
  h.step(1, 0.5f);
  looping.play();
  EXPECT_EQ(looping.time(), 0.0);
  h.step(1, 0.4f);
  looping.stop();
  EXPECT_FALSE(looping.isPlaying());
  EXPECT_EQ(looping.time(), 0.0);
}

TEST(AudioSource, AnotherClipStopsTheSoundAndTheSameClipDoesNot) {
  Harness h;
  AudioSource& source = makeSource(h, 2.0);
  const AudioClip first = source.clip();
  source.play();
  h.step(1, 0.5f);
  // A clip equal to the current one must not interrupt the sound. Equality is not about length:
  // the next call passes another 2 s silence, and that one stops it.
  source.setClip(first);
  EXPECT_TRUE(source.isPlaying());
  source.setClip(AudioClip::silence(2.0));
  EXPECT_FALSE(source.isPlaying());
  // An empty clip plays nothing and does not count as playing.
  source.setClip(AudioClip());
  source.play();
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioMixer, DecibelsMapToGainAndMinus80IsSilent) {
  // Gain is 10^(dB/20), so -20 gives 0.1. At -80 the formula would still give 0.0001, but the
  // expected value is a hard 0. The tolerance there is only 1e-9, so the cutoff must be exact.
  const std::pair<float, float> cases[] = {
      {0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-10.0f, 0.316228f}, {-79.9f, 0.000101158f},
      {-80.0f, 0.0f}, {-120.0f, 0.0f}, {20.0f, 10.0f},
  };
  for (auto [decibels, gain] : cases)
    EXPECT_NEAR(AudioMixer::decibelsToGain(decibels), gain, gain * 1e-4f + 1e-9f) << decibels;
}

TEST(AudioMixer, ExposedParametersDriveTheirGroupOnly) {
  Harness h;
  AudioMixer& mixer = h.engine->audio();
  AudioSource& effect = makeSource(h, 1.0);
  AudioSource& music = makeSource(h, 1.0);
  music.group = AudioGroup::Music;
  effect.setVolume(0.5f);
  effect.play();
  music.play();

  EXPECT_TRUE(mixer.setFloat("SFXVolume", -20.0f));
  // 0.5 source volume times 0.1 for -20 dB. The effect never sets its group, so a new source has
  // to follow SFXVolume.
  EXPECT_NEAR(effect.outputGain(), 0.05f, 1e-6f);
  EXPECT_NEAR(music.outputGain(), 1.0f, 1e-6f);
  EXPECT_TRUE(mixer.setFloat("MusicVolume", -200.0f));
  float decibels = 0;
  ASSERT_TRUE(mixer.getFloat("MusicVolume", decibels));
  EXPECT_EQ(decibels, -80.0f) << "levels are kept within the mixer's range";
  EXPECT_EQ(music.outputGain(), 0.0f);
  EXPECT_TRUE(music.isPlaying()) << "a silent group still plays on";

  EXPECT_FALSE(mixer.setFloat("MasterVolume", 0.0f));
  EXPECT_FALSE(mixer.getFloat("musicVolume", decibels)) << "names match exactly";
}

TEST(AudioMixer, ClipsAreReadOnceFromTheirHeaderAndAMissingFileLogsOneLine) {
  Harness h;
  AudioMixer& mixer = h.engine->audio();
  const int64_t decodedBefore = AudioClip::decodedFrames();
  const AudioClip music = mixer.clip("audio/menuMusicLoop.ogg");
  EXPECT_NEAR(music.length(), 67.2, 1e-3);
  EXPECT_EQ(mixer.clip("audio/menuMusicLoop.ogg"), music) << "one clip, shared";
  EXPECT_EQ(AudioClip::decodedFrames(), decodedBefore);
  // The device asks for the samples when it plays the clip, and they are read once.
  const AudioClip effect = mixer.clip("audio/click.ogg");
  const std::size_t samples = effect.data()->pcm().size();
  EXPECT_EQ(int64_t(samples), effect.data()->frames() * effect.data()->channels);
  // A second request must reuse the samples: decoding again would make the difference below twice
  // the clip's frames.
  effect.data()->pcm();
  EXPECT_EQ(AudioClip::decodedFrames() - decodedBefore, effect.data()->frames());

  h.engine->assets().setRoot(PINRISE_TEST_DATA);
  const AudioClip missing = mixer.clip("audio/none.ogg");
  EXPECT_TRUE(missing.empty());
  EXPECT_EQ(missing.length(), 0.0);
  // Asking again for the same missing path must add no second log line.
  mixer.clip("audio/none.ogg");
  ASSERT_EQ(h.logLines().size(), 1u);
  EXPECT_NE(h.logLines()[0].find("audio/none.ogg"), std::string::npos);
}
