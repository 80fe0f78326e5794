#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "shared/PlayerMatchData.h"
#include "platform/AudioMixer.h"
#include "platform/PreferenceStore.h"
#include "support/Harness.h"

namespace {

TEST(Startup, HoldsTheMatchRecordAndMovesOnToTheMenu) {
  testing_support::Harness h;
  pinrise::content::registerScenes(*h.engine);
  h.engine->loadScene(pinrise::content::startScene);
  ASSERT_NE(pinrise::PlayerMatchData::matchInstance, nullptr);
  h.step(2);
  EXPECT_EQ(h.engine->activeSceneName(), "MainMenu");
  EXPECT_NE(pinrise::PlayerMatchData::matchInstance, nullptr);
  // Back to the start: still one record, the first.
  auto* first = pinrise::PlayerMatchData::matchInstance;
  h.engine->loadScene(pinrise::content::startScene);
  h.step(2);
  EXPECT_EQ(pinrise::PlayerMatchData::matchInstance, first);
  // Nothing but the menu's own note of the level reached, once per visit.
  EXPECT_EQ(h.logLines(), std::vector<std::string>(2, "HIGHEST REACHED LEVEL : 0"));
}

// The settings screens that carry the sliders are built hidden; the stored levels must be heard
// from the first screen on all the same.
TEST(Startup, AppliesTheStoredSoundLevelsBeforeAnySettingsScreenOpens) {
  const struct {
    float music, sfx;
    float heardMusic, heardSfx;
  } cases[] = {
      {-80, -12, -80, -12},
      {-3, -80, -3, -80},
      {35, -200, 0, -80},  // beyond the sliders' ends: what the slider would show
  };
  for (const auto& c : cases) {
    testing_support::Harness h;
    h.prefs->setFloat("musicVolume", c.music);
    h.prefs->setFloat("sfxVolume", c.sfx);
    pinrise::content::registerScenes(*h.engine);
    h.engine->loadScene(pinrise::content::startScene);
    h.step(2);
    ASSERT_EQ(h.engine->activeSceneName(), "MainMenu");
    float music = 1, sfx = 1;
    ASSERT_TRUE(h.engine->audio().getFloat("MusicVolume", music));
    ASSERT_TRUE(h.engine->audio().getFloat("SFXVolume", sfx));
    EXPECT_NEAR(music, c.heardMusic, 0.01) << "stored " << c.music;
    EXPECT_NEAR(sfx, c.heardSfx, 0.01) << "stored " << c.sfx;
  }
}

}  // namespace
