/*
 * Drives a volume manager through a small settings screen and checks that its sliders, mixer
 * parameters, stored levels, toggle images and match record agree. Apart from the pure conversion
 * test, the tests build a MixerRig, may write levels to the store, and then step one frame so the
 * manager loads them. After that they move a slider, whose listener calls back into the manager,
 * or call a toggle method directly. Stored levels have to be written before that first step,
 * because that is when the sliders take them over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "shared/PlayerMatchData.h"
#include "menu/MusicMixerManager.h"
#include "platform/AudioMixer.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/PreferenceStore.h"
#include "platform/Slider.h"
#include "profile/Profile.h"
#include "support/Harness.h"

using namespace platform;
using pinrise::MusicMixerManager;
using pinrise::PlayerMatchData;
using testing_support::Harness;
namespace keys = pinrise::profile::keys;

namespace {

// A settings screen: two sliders from the muted floor to 0 dB that call the manager as the scene's
// value-changed events do, and two toggle images.
struct MixerRig {
  Harness h;
  MusicMixerManager* mixer = nullptr;
  PlayerMatchData* record = nullptr;
  Sprite on = std::make_shared<SpriteData>(), off = std::make_shared<SpriteData>();
  Sprite sfxOn = std::make_shared<SpriteData>(), sfxOff = std::make_shared<SpriteData>();

  // Without a record the pointer stays null, so a test passing false must not read rig.record.
  explicit MixerRig(bool withRecord = true) {
    if (withRecord) record = &h.engine->createObject("Record").addComponent<PlayerMatchData>();
    auto& screen = h.engine->createObject("Settings");
    mixer = &screen.addComponent<MusicMixerManager>();
    auto slider = [&](const char* name) {
      auto& s = h.engine->createObject(name, &screen).addComponent<Slider>();
      // The floor is above zero because a gain of 0 has no finite decibel value; the floor
      // converts to exactly -80 dB.
      s.minValue = MusicMixerManager::mutedSliderValue;
      s.maxValue = 1.0f;
      return &s;
    };
    mixer->musicSlider = slider("MusicSlider");
    mixer->sfxSlider = slider("SFXSlider");
    mixer->musicButton = &h.engine->createObject("MusicButton", &screen).addComponent<Image>();
    mixer->sfxButton = &h.engine->createObject("SFXButton", &screen).addComponent<Image>();
    mixer->musicSpriteOn = on;
    mixer->musicSpriteOff = off;
    mixer->sfxSpriteOn = sfxOn;
    mixer->sfxSpriteOff = sfxOff;
    Ref<MusicMixerManager> owner = mixer;
    // The listener drops the new value, so SetMusicVolume() has to read the level from the slider
    // itself. Capturing the Ref by value matters because the local variable ends with the
    // constructor while the listener lives on.
    mixer->musicSlider->onValueChanged.addListener([owner](float) { owner->SetMusicVolume(); });
    mixer->sfxSlider->onValueChanged.addListener([owner](float) { owner->SetSFXVolume(); });
  }

  // Every call wraps the same preference store, so a level set through one temporary Profile is
  // seen by the next.
  pinrise::profile::Profile store() { return pinrise::profile::Profile(*h.prefs); }
  float parameter(const char* name) {
    // A start value far outside the level range makes the caller's comparison fail too if the
    // parameter cannot be read, since EXPECT_TRUE does not stop the test.
    float decibels = 1234;
    EXPECT_TRUE(h.engine->audio().getFloat(name, decibels));
    return decibels;
  }
};

}  // namespace

TEST(MusicMixerManager, LevelConversionBothWays) {
  // The pairs follow decibels = 20 * log10(slider): 0.1 gives 20 * -1 = -20, and 0.316228 is
  // 10^(-10/20).
  const std::pair<float, float> cases[] = {{1.0f, 0.0f}, {0.1f, -20.0f}, {0.0001f, -80.0f}, {0.316228f, -10.0f}};
  for (auto [slider, decibels] : cases) {
    EXPECT_NEAR(MusicMixerManager::toDecibels(slider), decibels, 1e-4f) << slider;
    // The tolerance scales with the slider value, because a fixed 1e-4 would be as large as the
    // muted floor itself.
    EXPECT_NEAR(MusicMixerManager::toSliderValue(decibels), slider, slider * 1e-4f) << decibels;
  }
  EXPECT_EQ(MusicMixerManager::toDecibels(MusicMixerManager::mutedSliderValue), -80.0f)
      << "exactly, so it reads as muted";
}

TEST(MusicMixerManager, FirstStartWithAnEmptyStoreIsMinus10DecibelsAndOn) {
  MixerRig rig;
  rig.h.step();
  EXPECT_NEAR(rig.mixer->musicSlider->value(), 0.3162f, 1e-4f);
  EXPECT_NEAR(rig.mixer->sfxSlider->value(), 0.3162f, 1e-4f);
  EXPECT_NEAR(rig.parameter("MusicVolume"), -10.0f, 1e-4f);
  EXPECT_NEAR(rig.parameter("SFXVolume"), -10.0f, 1e-4f);
  EXPECT_EQ(rig.mixer->musicButton->sprite, rig.on);
  EXPECT_EQ(rig.mixer->sfxButton->sprite, rig.sfxOn);
  EXPECT_NEAR(rig.store().get(keys::musicVolume), -10.0f, 1e-4f);
  // The backup's own default is 0.2 dB, so reading -10 here shows that the first start wrote it.
  EXPECT_NEAR(rig.store().get(keys::musicVolumeBackup), -10.0f, 1e-4f);
  EXPECT_FALSE(rig.record->musicMuted);
}

TEST(MusicMixerManager, StoredLevelsLoad) {
  MixerRig rig;
  rig.store().set(keys::musicVolume, -20.0f);
  rig.store().set(keys::sfxVolume, -80.0f);
  rig.h.step();
  // -20 dB comes back as 10^(-20/20) = 0.1 on the slider.
  EXPECT_NEAR(rig.mixer->musicSlider->value(), 0.1f, 1e-5f);
  EXPECT_NEAR(rig.parameter("MusicVolume"), -20.0f, 1e-4f);
  EXPECT_EQ(rig.parameter("SFXVolume"), -80.0f);
  EXPECT_TRUE(rig.record->sfxMuted);
  EXPECT_EQ(rig.mixer->sfxButton->sprite, rig.sfxOff);
  EXPECT_FALSE(rig.store().has(keys::sfxVolumeBackup)) << "a muted level is never a backup";
}

TEST(MusicMixerManager, ToggleMutesKeepsTheBackupAndRestoresIt) {
  MixerRig rig;
  rig.h.step();
  // Moving the slider fires its listener, which stores the level: 20 * log10(0.5) is about -6.02
  // dB.
  rig.mixer->musicSlider->setValue(0.5f);
  const float level = rig.store().get(keys::musicVolume);
  EXPECT_NEAR(level, -6.0206f, 1e-3f);

  rig.mixer->ToggleMusicVolume();
  EXPECT_EQ(rig.mixer->musicSlider->value(), MusicMixerManager::mutedSliderValue);
  EXPECT_EQ(rig.parameter("MusicVolume"), -80.0f);
  EXPECT_TRUE(rig.record->musicMuted);
  EXPECT_EQ(rig.mixer->musicButton->sprite, rig.off);
  EXPECT_EQ(rig.store().get(keys::musicVolume), -80.0f);
  // Compared exactly, because muting must leave the backup untouched rather than store a
  // recomputed level.
  EXPECT_EQ(rig.store().get(keys::musicVolumeBackup), level);
  EXPECT_FALSE(rig.record->sfxMuted) << "the effects are another channel";

  // The second toggle finds the channel muted and turns the backup into a slider position again:
  // 10^(-6.0206/20) = 0.5.
  rig.mixer->ToggleMusicVolume();
  EXPECT_NEAR(rig.mixer->musicSlider->value(), 0.5f, 1e-5f);
  EXPECT_NEAR(rig.parameter("MusicVolume"), level, 1e-4f);
  EXPECT_FALSE(rig.record->musicMuted);
  EXPECT_EQ(rig.mixer->musicButton->sprite, rig.on);
}

TEST(MusicMixerManager, DraggingToTheLowestPositionMutesWithoutOverwritingTheBackup) {
  MixerRig rig;
  rig.h.step();
  rig.mixer->sfxSlider->setValue(0.25f);
  const float backup = rig.store().get(keys::sfxVolumeBackup);
  rig.mixer->sfxSlider->setValue(0.0f);  // clamped to the floor
  EXPECT_EQ(rig.mixer->sfxSlider->value(), MusicMixerManager::mutedSliderValue);
  EXPECT_TRUE(rig.record->sfxMuted);
  EXPECT_EQ(rig.parameter("SFXVolume"), -80.0f);
  EXPECT_EQ(rig.store().get(keys::sfxVolumeBackup), backup);
  EXPECT_EQ(rig.mixer->sfxButton->sprite, rig.sfxOff);
  // Toggling restores the level even though the mute came from the slider and not from the button.
  rig.mixer->ToggleSFXVolume();
  EXPECT_NEAR(rig.mixer->sfxSlider->value(), 0.25f, 1e-5f);
}

TEST(MusicMixerManager, RestoringWithoutAStoredBackupUsesItsDefaultAtTheSlidersTop) {
  MixerRig rig;
  rig.store().set(keys::musicVolume, -80.0f);
  rig.h.step();
  // With a backup present the toggle would restore that one, and the default would go untested.
  ASSERT_FALSE(rig.store().has(keys::musicVolumeBackup));
  rig.mixer->ToggleMusicVolume();
  // 0.2 dB is a gain just above 1, which the slider holds at its top.
  EXPECT_EQ(rig.mixer->musicSlider->value(), 1.0f);
  // The parameter follows the slider after clamping, so it reads 0 dB and not the 0.2 dB of the
  // default.
  EXPECT_EQ(rig.parameter("MusicVolume"), 0.0f);
}

TEST(MusicMixerManager, WithoutAMatchRecordLevelsApplyButNoBackupIsWritten) {
  MixerRig rig(false);
  rig.h.step();
  rig.mixer->musicSlider->setValue(0.5f);
  rig.mixer->ToggleMusicVolume();
  EXPECT_EQ(rig.store().get(keys::musicVolume), -80.0f);
  // Start, drag and toggle have all run by now; the level itself was stored, but none of them
  // wrote a backup.
  EXPECT_FALSE(rig.store().has(keys::musicVolumeBackup));
  EXPECT_FALSE(rig.store().has(keys::sfxVolumeBackup));
}

TEST(MusicMixerManager, UnknownToggleSpriteTypeLogsAndChangesNothing) {
  MixerRig rig;
  rig.h.step();
  // Drops whatever the start logged, so the exact comparison below sees only the lines of this
  // call.
  rig.h.log.clearCaptured();
  rig.mixer->UpdateToggleSprite("Music");
  EXPECT_EQ(rig.h.logLines(), std::vector<std::string>{"(UpdateToggleSprite) UNKNOWN BUTTON TYPE!"});
  EXPECT_EQ(rig.mixer->musicButton->sprite, rig.on);
}
