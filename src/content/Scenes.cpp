#include "content/Scenes.h"

#include "content/SampleScene.h"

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

void buildMainMenu(platform::Engine& engine) { engine.createObject("MainMenu"); }

}  // namespace

void registerScenes(platform::Engine& engine) {
  engine.registerScene("Startup", buildStartup);
  engine.registerScene("MainMenu", buildMainMenu);
  engine.registerScene("SampleScene", buildSampleScene);
}

}  // namespace pinrise::content
