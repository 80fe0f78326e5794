#include "content/Scenes.h"

#include "content/SampleScene.h"
#include "content/UiBuilder.h"

#include "platform/Component.h"
#include "platform/Engine.h"
#include "match/PlayerMatchData.h"

namespace pinrise::content {
namespace {

// Moves on from the start-up scene once everything in it has been created.
class ContinueToScene : public platform::Behaviour<ContinueToScene> {
 public:
  explicit ContinueToScene(std::string scene) : scene_(std::move(scene)) {}

 protected:
  void onStart() override { engine().loadScene(scene_); }

 private:
  std::string scene_;
};

void buildStartup(platform::Engine& engine) {
  // The match record lives here: it must exist before the first menu or level scene runs.
  engine.createObject("PlayerMatchData").addComponent<PlayerMatchData>();
  engine.createObject("StartupFlow").addComponent<ContinueToScene>("MainMenu");
}

// Until the menu is built: the title and a way to the widget gallery.
void buildMainMenu(platform::Engine& engine) {
  engine.createObject("MainMenu");
  UiBuilder ui(engine);
  platform::GameObject& canvas = ui.canvas("MenuCanvas");
  platform::Text& title = ui.label(canvas, "Title", "Pinrise", 150, anchors::center, {0, 360}, {1000, 220});
  title.weight = platform::FontWeight::Bold;
  title.color = palette::gold;
  ui.label(canvas, "Subtitle", "The tables are on their way.", 48, anchors::center, {0, 190}, {960, 90}).color =
      palette::muted;
  auto& gallery = ui.button(canvas, "GalleryButton", "sprites/ui/button_blue.svg", "Widget gallery", anchors::center,
                            {0, -60}, {560, 150});
  gallery.onClick.addListener([&engine] { engine.loadScene("SampleScene"); });
}

}  // namespace

void registerScenes(platform::Engine& engine) {
  engine.registerScene("Startup", buildStartup);
  engine.registerScene("MainMenu", buildMainMenu);
  engine.registerScene("SampleScene", buildSampleScene);
}

}  // namespace pinrise::content
