#include "content/Scenes.h"

#include "content/AudioObjects.h"
#include "content/LevelScene.h"
#include "content/MenuScene.h"
#include "content/SampleScene.h"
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
  // The match record and the audio manager live here: both outlive every later scene, and must
  // exist before the first menu or level scene runs.
  engine.createObject("PlayerMatchData").addComponent<PlayerMatchData>();
  buildAudioManager(engine);
  MusicMixerManager::ApplyStoredLevels(engine.prefs(), engine.audio());
  // The stored language (the first time, the system's) applies from the start, not only once a
  // settings screen has been opened. This one shows no flag, and it lives on so that its change,
  // which waits for the string table, is not cut off by the next scene.
  platform::GameObject& language = engine.createObject("Language");
  language.addComponent<LanguageManager>();
  language.markSurvivesSceneLoad();
  engine.createObject("StartupFlow").addComponent<ContinueToScene>("MainMenu");
}

}  // namespace

void startMatch(platform::Engine& engine, int level) {
  if (PlayerMatchData* record = PlayerMatchData::matchInstance) {
    record->resetForMenu();
    record->skippedLevels = level - 1;
  }
  engine.loadScene("Level" + std::to_string(level));
}

namespace {

}  // namespace

void registerScenes(platform::Engine& engine) {
  engine.registerScene("Startup", buildStartup);
  engine.registerScene("MainMenu", buildMainMenu);
  engine.registerScene("SampleScene", buildSampleScene);
  registerLevelScenes(engine);
}

}  // namespace pinrise::content
