/*
 * Ties scene names to the functions that build them, and starts a match by preparing the shared
 * record before loading the level's scene.
 */
#include "content/Scenes.h"

#include <string>

#include "content/LevelScene.h"
#include "content/MenuScene.h"
#include "content/SampleScene.h"
#include "content/StartupScene.h"
#include "platform/Engine.h"
#include "shared/PlayerMatchData.h"

namespace pinrise::content {

void startMatch(platform::Engine& engine, int level) {
  if (PlayerMatchData* record = PlayerMatchData::matchInstance) {
    record->resetForMenu();
    // Set after the reset, so that cannot clear it: level 3 records 2, level 1 records 0.
    record->skippedLevels = level - 1;
  }
  engine.loadScene("Level" + std::to_string(level));
}

void registerScenes(platform::Engine& engine) {
  engine.registerScene("Startup", buildStartup);
  engine.registerScene("MainMenu", buildMainMenu);
  engine.registerScene("SampleScene", buildSampleScene);
  registerLevelScenes(engine);
}

}  // namespace pinrise::content
