/*
 * Draws the level grid from the highest level stored in the profile, and starts levels by number.
 * A start turns the number into a scene name and a count of skipped levels, checks that the scene
 * exists, and only then writes the count to the shared match record and loads the scene.
 */
#include "menu/LevelSelectManager.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "profile/Profile.h"
#include "profile/ProfileRanges.h"
#include "shared/MenuLayout.h"
#include "shared/PlayerMatchData.h"

namespace pinrise {

namespace {

constexpr int32_t kLevelScenes = 40;
// The button after the last level stands for every level past it.
constexpr int32_t kBeyondButton = kLevelScenes + 1;

}  // namespace

void LevelSelectManager::onStart() { RefreshLevels(); }

void LevelSelectManager::onUpdate() {
  if (engine().devKeys && engine().input().keyWentUp(platform::Key::L)) RefreshLevels();
}

void LevelSelectManager::RefreshLevels() {
  platform::GameObject* grid = levelsGrid.get();
  if (!grid) return;
  namespace look = layout::menu::levelButton;
  const int32_t reached = profile::Profile(engine()).readClamped(profile::ranged::levelReached);
  for (std::size_t k = 0; k < grid->childCount(); ++k) {
    // Children count from 0 and levels from 1, so child 0 is level 1.
    const int64_t level = static_cast<int64_t>(k) + 1;
    // With 12 reached, buttons 1 to 11 are passed, 12 is current and the rest locked. With 45
    // reached, 1 to 40 are passed and button 41 is current.
    const int shown = level == reached || (reached > kLevelScenes && level == kBeyondButton) ? look::current
                      : level < reached                                                     ? look::passed
                                                                                            : look::locked;
    platform::GameObject& button = *grid->child(k);
    for (int part : {look::locked, look::current, look::passed})
      if (platform::GameObject* child = button.child(static_cast<std::size_t>(part))) child->setActive(part == shown);
  }
}

void LevelSelectManager::LoadLevel(int32_t level) {
  PlayerMatchData* record = PlayerMatchData::matchInstance;
  // Without a match record there is nowhere to put the skipped count, so nothing loads.
  if (!record || level <= 0) {
    log().write("(LoadLevel) INCORRECT LEVEL!");
    return;
  }
  int32_t skipped = 0;
  std::string scene;
  // The development numbers come before the ranges.
  if (level == 420) {
    skipped = 1;
    scene = "TestNewScene2";
  } else if (level == 123) {
    skipped = 2;
    scene = "Level1";
  } else if (level == 69) {
    skipped = 0;
    scene = "SampleScene";
  } else if (level <= kLevelScenes) {
    skipped = level - 1;
    scene = "Level" + std::to_string(level);
  } else {
    // Level 57 stores 40, the same as level 41, whichever scene is drawn.
    skipped = kLevelScenes;
    scene = "Level" + std::to_string(engine().random().range(1, kLevelScenes + 1));
  }
  // A scene this build lacks must not leave the record changed and the menu silently in place.
  if (!engine().hasScene(scene)) {
    log().write("(LoadLevel) INCORRECT LEVEL!");
    return;
  }
  record->skippedLevels = skipped;
  engine().loadScene(scene);
}

}  // namespace pinrise
