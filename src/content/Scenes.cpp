#include "content/Scenes.h"

#include "content/AudioObjects.h"
#include "content/LevelScene.h"
#include "content/SampleScene.h"
#include "content/StartupScene.h"
#include "content/UiBuilder.h"

#include "match/MenuPinBall.h"
#include "menu/LanguageManager.h"
#include "menu/MusicMixerManager.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/LocalizedText.h"
#include "shared/AudioManager.h"
#include "shared/PlayerMatchData.h"

namespace pinrise::content {
namespace {

// The menu asks for its music when it starts, with the level the menu has just reset to 0.
class MenuMusic : public platform::Behaviour<MenuMusic> {
 protected:
  void onStart() override {
    if (AudioManager* audio = AudioManager::audioInstance)
      audio->PlayMusic(PlayerMatchData::matchInstance ? PlayerMatchData::matchInstance->currentLevel : 0);
  }
};

}  // namespace

void startMatch(platform::Engine& engine, int level) {
  if (PlayerMatchData* record = PlayerMatchData::matchInstance) {
    record->resetForMenu();
    record->skippedLevels = level - 1;
  }
  engine.loadScene("Level" + std::to_string(level));
}

namespace {

// Until the menu is built: the title, the first tables and a way to the widget gallery.
void buildMainMenu(platform::Engine& engine) {
  platform::GameObject& menu = engine.createObject("MainMenu");
  menu.addComponent<MenuMusic>();
  auto& pinBall = menu.addComponent<MenuPinBall>();
  engine.time().timeScale = 1;
  if (PlayerMatchData* record = PlayerMatchData::matchInstance) record->resetForMenu();
  UiBuilder ui(engine);
  platform::GameObject& canvas = ui.canvas("MenuCanvas");
  UiBuilder::shareTextSizes(canvas);
  platform::Text& title = ui.label(canvas, "Title", "Pinrise", 150, anchors::center, {0, 360}, {1000, 220});
  title.weight = platform::FontWeight::Bold;
  title.color = palette::gold;
  platform::Text& tagline =
      ui.label(canvas, "Subtitle", "Keep the ball alive. Reach the exit.", TextRole::Body, anchors::center, {0, 190},
               {960, 90});
  tagline.color = palette::muted;
  tagline.gameObject().addComponent<platform::LocalizedText>("Tagline");
  auto& play = ui.localizedButton(canvas, "PlayButton", "sprites/ui/button_green.svg", "Play", "Play", anchors::center,
                                  {0, 20}, {560, 170});
  // The furthest level reached, as the menu's play button starts it.
  play.onClick.bind(pinBall, &MenuPinBall::startGame);
  for (int level = 2; level <= 3; ++level) {
    auto& b = ui.button(canvas, "Level" + std::to_string(level) + "Button", "sprites/ui/button.svg",
                        "Level " + std::to_string(level), anchors::center, {level == 2 ? -180.0f : 180.0f, -170},
                        {340, 130});
    b.onClick.addListener([&engine, level] { startMatch(engine, level); });
    UiBuilder::labelOf(b).addComponent<platform::LocalizedText>("Level", std::vector<std::string>{std::to_string(level)});
  }
  auto& gallery = ui.localizedButton(canvas, "GalleryButton", "sprites/ui/button_blue.svg", "WidgetGallery",
                                     "Widget gallery", anchors::center, {0, -340}, {560, 150});
  gallery.onClick.addListener([&engine] { engine.loadScene("SampleScene"); });
}

}  // namespace

void registerScenes(platform::Engine& engine) {
  engine.registerScene("Startup", buildStartup);
  engine.registerScene("MainMenu", buildMainMenu);
  engine.registerScene("SampleScene", buildSampleScene);
  registerLevelScenes(engine);
}

}  // namespace pinrise::content
