/*
 * Builds the game's sound objects from tables and the settings' sound controls by hand. A table
 * row pairs members of AudioManager with a file stem, and both the file list and the object
 * builder walk the same rows, so a row added once reaches both. Effects get an audio source each,
 * while the music tracks are only clips on the manager, next to two players that start empty. The
 * controls are linked to their MusicMixerManager by listeners, which are attached once its sliders
 * and buttons are in place.
 */
#include "content/AudioObjects.h"

#include "content/UiBuilder.h"
#include "menu/MusicMixerManager.h"
#include "platform/Assets.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSource.h"
#include "platform/Slider.h"
#include "shared/AudioManager.h"

namespace pinrise::content {
namespace {

using platform::AudioClip;
using platform::AudioGroup;
using platform::AudioSource;
using platform::Ref;

// One effect: the pointer to member says which slot of the manager receives the source, so a
// single loop can fill them all.
struct EffectFile {
  Ref<AudioSource> AudioManager::*field;
  const char* name;  // the object's name and the file's stem (audio/<name>.ogg)
  float volume;
};

// The files all peak at -1 dBFS; these volumes set the mix. What sounds many times a minute
// (bounces, flipper clacks, clicks, card draws) sits well below the rewards.
const EffectFile effectFiles[] = {
    {&AudioManager::achDone, "achDone", 0.8f},       {&AudioManager::qstDone, "qstDone", 0.8f},
    {&AudioManager::chestDone, "chestDone", 0.8f},   {&AudioManager::chestOpen, "chestOpen", 0.8f},
    {&AudioManager::upgrade, "upgrade", 0.8f},       {&AudioManager::click, "click", 0.4f},
    {&AudioManager::coinPickup, "coinPickup", 0.6f}, {&AudioManager::gemPickup, "gemPickup", 0.6f},
    {&AudioManager::gameOver, "gameOver", 0.8f},     {&AudioManager::teleport, "teleport", 0.6f},
    {&AudioManager::pupPickup, "pupPickup", 0.6f},   {&AudioManager::bouncer, "bouncer", 0.55f},
    {&AudioManager::cardDraw, "cardDraw", 0.5f},     {&AudioManager::flipperClack, "flipperClack", 0.45f},
    {&AudioManager::ballLaunch, "ballLaunch", 0.6f},
};
// Kept out of the table because three slots play this one file, while a table row fills exactly
// one slot.
const char* const bounceFile = "ballBounce";
constexpr float bounceVolume = 0.4f;

// One track in two parts. The stem is completed with Intro and Loop, so menuMusic stands for
// audio/menuMusicIntro.ogg and audio/menuMusicLoop.ogg.
struct MusicFile {
  AudioClip AudioManager::*intro;
  AudioClip AudioManager::*loop;
  const char* stem;
};
const MusicFile musicFiles[] = {
    {&AudioManager::menuMusicIntro, &AudioManager::menuMusicLoop, "menuMusic"},
    {&AudioManager::gameMusic1Intro, &AudioManager::gameMusic1Loop, "gameMusic1"},
    {&AudioManager::gameMusic2Intro, &AudioManager::gameMusic2Loop, "gameMusic2"},
    {&AudioManager::gameMusic3Intro, &AudioManager::gameMusic3Loop, "gameMusic3"},
};

std::string effectPath(const std::string& stem) { return "audio/" + stem + ".ogg"; }

// Adds a child object with a source in the given mixer group. An empty `file` leaves the source
// without a clip, which is how the two music players are made.
AudioSource& addSource(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                       AudioGroup group, const std::string& file) {
  auto& source = engine.createObject(name, &parent).addComponent<AudioSource>();
  source.group = group;
  if (!file.empty()) source.setClip(engine.audio().clip(file));
  return source;
}

}  // namespace

// The list is put together on the first call and kept for the life of the program, so the returned
// reference stays valid. It has 24 entries: 15 effects, the bounce file once although three
// sources use it, and two files for each of the four tracks.
const std::vector<std::string>& audioManagerFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> out;
    for (const EffectFile& e : effectFiles) out.push_back(effectPath(e.name));
    out.push_back(effectPath(bounceFile));
    for (const MusicFile& m : musicFiles) {
      out.push_back(effectPath(std::string(m.stem) + "Intro"));
      out.push_back(effectPath(std::string(m.stem) + "Loop"));
    }
    return out;
  }();
  return files;
}

platform::GameObject& buildAudioManager(platform::Engine& engine) {
  // The objects are created and the manager's slots filled between this call and endCreationBatch;
  // a return added in between would leave the batch open.
  engine.beginCreationBatch();
  platform::GameObject& root = engine.createObject("AudioManager");
  auto& manager = root.addComponent<AudioManager>();
  for (const EffectFile& e : effectFiles) {
    AudioSource& source = addSource(engine, root, e.name, AudioGroup::SFX, effectPath(e.name));
    source.setVolume(e.volume);
    // Member access binds tighter than the pointer-to-member operator, so this writes the
    // manager's slot that e.field names.
    manager.*e.field = &source;
  }
  // The three bounce slots share one clip, so overlapping bounces need no second copy of it.
  for (auto [field, name] : {std::pair{&AudioManager::ballBounce, "ballBounce"},
                             std::pair{&AudioManager::ballBounce2, "ballBounce2"},
                             std::pair{&AudioManager::ballBounce3, "ballBounce3"}}) {
    AudioSource& source = addSource(engine, root, name, AudioGroup::SFX, effectPath(bounceFile));
    source.setVolume(bounceVolume);
    manager.*field = &source;
  }
  manager.musicIntroPlayer = &addSource(engine, root, "musicIntroPlayer", AudioGroup::Music, "");
  AudioSource& loop = addSource(engine, root, "musicLoopPlayer", AudioGroup::Music, "");
  // Only this player repeats; the intro player keeps the source's own loop setting.
  loop.setLoop(true);
  manager.musicLoopPlayer = &loop;
  for (const MusicFile& m : musicFiles) {
    manager.*m.intro = engine.audio().clip(effectPath(std::string(m.stem) + "Intro"));
    manager.*m.loop = engine.audio().clip(effectPath(std::string(m.stem) + "Loop"));
  }
  engine.endCreationBatch();
  return root;
}

namespace {

// The track carries the Slider, and the fill and the handle share one area stretched over it, so
// both move within the same bounds. No starting value is set here.
platform::Slider& levelSlider(UiBuilder& ui, platform::GameObject& parent, const std::string& name, float y) {
  platform::Image& track =
      ui.panel(parent, name, "sprites/ui/slider_track.svg", {24, 18}, anchors::left, {430, y}, {560, 40});
  auto& slider = track.gameObject().addComponent<platform::Slider>();
  // The floor is the muted level, -80 dB; the top is 0 dB.
  slider.minValue = MusicMixerManager::mutedSliderValue;
  slider.maxValue = 1.0f;
  auto& area = ui.rect(track.gameObject(), "FillArea", anchors::stretch, {}, {});
  platform::Image& fill =
      ui.panel(area.gameObject(), "Fill", "sprites/ui/slider_fill.svg", {24, 18}, anchors::stretch, {}, {});
  platform::Image& handle =
      ui.image(area.gameObject(), "Handle", "sprites/ui/slider_handle.svg", anchors::left, {}, {72, 72});
  slider.fillRect = fill.rectTransform();
  slider.handleRect = handle.rectTransform();
  slider.targetGraphic = &handle;
  return slider;
}

// Gives back the picture rather than the button, since that is what the mixer manager's button
// fields hold. Callers that need the button fetch it from the picture's object.
platform::Image& toggleButton(UiBuilder& ui, platform::GameObject& parent, const std::string& name,
                              const std::string& sprite, float y) {
  platform::Image& image = ui.image(parent, name, sprite, anchors::left, {70, y}, {110, 110});
  image.gameObject().addComponent<platform::Button>().targetGraphic = &image;
  return image;
}

}  // namespace

void addMusicMixerControls(platform::Engine& engine, platform::GameObject& parent) {
  UiBuilder ui(engine);
  platform::Assets& assets = engine.assets();
  auto& mixer = parent.addComponent<MusicMixerManager>();
  mixer.musicSpriteOn = assets.sprite("sprites/ui/icon_music_on.svg");
  mixer.musicSpriteOff = assets.sprite("sprites/ui/icon_music_off.svg");
  mixer.sfxSpriteOn = assets.sprite("sprites/ui/icon_sfx_on.svg");
  mixer.sfxSpriteOff = assets.sprite("sprites/ui/icon_sfx_off.svg");

  // The rows sit 90 above and 90 below the middle. Across, the button is centred at 70 and 110
  // wide, so it ends at 125, and the track, centred at 430 and 560 wide, starts at 150.
  mixer.musicButton = &toggleButton(ui, parent, "MusicButton", "sprites/ui/icon_music_on.svg", 90);
  mixer.musicSlider = &levelSlider(ui, parent, "MusicSlider", 90);
  mixer.sfxButton = &toggleButton(ui, parent, "SFXButton", "sprites/ui/icon_sfx_on.svg", -90);
  mixer.sfxSlider = &levelSlider(ui, parent, "SFXSlider", -90);

  // The listeners hold this reference instead of a bare pointer and look the manager up at each
  // call, so an event that comes after the manager is gone does nothing.
  Ref<MusicMixerManager> owner = &mixer;
  // The slider's new value is not passed on: the manager's method takes no argument.
  mixer.musicSlider->onValueChanged.addListener([owner](float) {
    if (MusicMixerManager* m = owner.get()) m->SetMusicVolume();
  });
  mixer.sfxSlider->onValueChanged.addListener([owner](float) {
    if (MusicMixerManager* m = owner.get()) m->SetSFXVolume();
  });
  // The component is used without a null check, which relies on toggleButton having put a Button
  // on the picture's own object.
  mixer.musicButton->gameObject().getComponent<platform::Button>()->onClick.addListener([owner] {
    if (MusicMixerManager* m = owner.get()) m->ToggleMusicVolume();
  });
  mixer.sfxButton->gameObject().getComponent<platform::Button>()->onClick.addListener([owner] {
    if (MusicMixerManager* m = owner.get()) m->ToggleSFXVolume();
  });
}

}  // namespace pinrise::content
