/*
 * Picks the level scene from the saved progress: onStart prepares it early, and the animation
 * event later makes startGame read the progress again and load it.
 */
#include "match/MenuPinBall.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/Engine.h"
#include "platform/PictureRequests.h"
#include "platform/Random.h"
#include "profile/Profile.h"
#include "shared/PlayerMatchData.h"

namespace pinrise {

namespace {
constexpr int32_t levelSceneCount = 40;
}

void MenuPinBall::onStart() {
  const int32_t reached = profile::Profile(engine()).readClamped(profile::ranged::levelReachedForPlayButton);
  // Past the last table nothing is prepared, because the scene is drawn at random only when the
  // match starts.
  if (reached <= levelSceneCount) engine().pictures().prepareScene("Level" + std::to_string(std::max(reached, 1)), reached);
}

bool MenuPinBall::onAnimationEvent(std::string_view name) {
  if (name != "startGame") return false;
  startGame();
  return true;
}

void MenuPinBall::startGame() {
  const int32_t reached = profile::Profile(engine()).readClamped(profile::ranged::levelReachedForPlayButton);
  PlayerMatchData* record = PlayerMatchData::matchInstance;
  int32_t scene = reached;
  // Reached level 7 stores 6 skipped levels and loads Level7; 45 stores 40 and loads a random
  // table. Without a record the scene still loads.
  if (reached > levelSceneCount) {
    if (record) record->skippedLevels = levelSceneCount;
    scene = engine().random().range(1, levelSceneCount + 1);
  } else if (record) {
    record->skippedLevels = reached - 1;
  }
  engine().loadScene("Level" + std::to_string(scene));
}

}  // namespace pinrise
