#include "content/StartupScene.h"

#include "content/AudioObjects.h"
#include "content/UiBuilder.h"
#include "menu/IntroScreenLoading.h"
#include "menu/LanguageManager.h"
#include "menu/MusicMixerManager.h"
#include "platform/Engine.h"
#include "platform/Slider.h"
#include "shared/PlayerMatchData.h"

namespace pinrise::content {

using namespace platform;

namespace {

// The bar runs across the lower third; the end piece is a knob that caps its right end once the
// menu is in.
constexpr Vec2 kBarAt{0, -520}, kBarSize{760, 48};

void buildStartupScreen(Engine& engine) {
  UiBuilder ui(engine);
  GameObject& canvas = ui.canvas("StartupCanvas");
  Image& backdrop = ui.image(canvas, "Backdrop", "", anchors::stretch, {}, {});
  backdrop.preserveAspect = false;
  backdrop.color = palette::night;
  ui.image(canvas, "Ball", "sprites/world/ball.svg", anchors::center, {0, 380}, {220, 220}).raycastTarget = false;
  Text& title = ui.label(canvas, "Title", "Pinrise", 150, anchors::center, {0, 150}, {1000, 220});
  title.weight = FontWeight::Bold;
  title.color = palette::gold;

  Image& track = ui.panel(canvas, "ProgressBar", "sprites/ui/slider_track.svg", {24, 18}, anchors::center, kBarAt,
                          kBarSize);
  auto& bar = track.gameObject().addComponent<Slider>();
  bar.interactable = false;
  RectTransform& area = ui.rect(track.gameObject(), "FillArea", anchors::stretch, {}, {});
  Image& fill = ui.panel(area.gameObject(), "Fill", "sprites/ui/slider_fill.svg", {24, 18}, anchors::stretch, {}, {});
  bar.fillRect = fill.rectTransform();
  Image& end = ui.image(canvas, "ProgressBarRightSide", "sprites/ui/slider_handle.svg", anchors::center,
                        {kBarAt.x + kBarSize.x / 2, kBarAt.y}, {72, 72});
  end.gameObject().setActive(false);
  Text& percent = ui.label(canvas, "ProgressText", "0%", 52, anchors::center, {0, kBarAt.y + 90}, {300, 90});
  percent.weight = FontWeight::Bold;
  percent.color = palette::ink;

  auto& loading = canvas.addComponent<IntroScreenLoading>();
  loading.progressBar = &bar;
  loading.progressText = &percent;
  loading.progressBarRightSide = &end.gameObject();
}

}  // namespace

void buildStartup(Engine& engine) {
  // The match record and the audio manager live here: both outlive every later scene, and must
  // exist before the first menu or level scene runs.
  engine.createObject("PlayerMatchData").addComponent<PlayerMatchData>();
  buildAudioManager(engine);
  MusicMixerManager::ApplyStoredLevels(engine.prefs(), engine.audio());
  // The stored language (the first time, the system's) applies from the start, not only once a
  // settings screen has been opened. This one shows no flag, and it lives on so that its change,
  // which waits for the string table, is not cut off by the next scene.
  GameObject& language = engine.createObject("Language");
  language.addComponent<LanguageManager>();
  language.markSurvivesSceneLoad();
  buildStartupScreen(engine);
}

}  // namespace pinrise::content
