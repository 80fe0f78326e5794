#pragma once
// A level exit: reaching it is worth 10000 points and one chest segment, and the match goes on in
// the next level scene. However many exits report the ball, a level is finished once. The player
// sees and hears it through an overlay made from `clearOverlay`, which outlives the switch.

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace pinrise {

class GameManager;

class ChestProgressManager;

class LevelClear : public platform::Behaviour<LevelClear> {
 public:
  platform::Ref<GameManager> gameManager;
  platform::Ref<ChestProgressManager> progressBar;
  // Configuration: a template carrying a `LevelClearOverlay`; without one the level ends unseen.
  platform::Ref<platform::GameObject> clearOverlay;

 protected:
  void onStart() override;
  void onUpdate() override;
  void onTriggerEnter2D(platform::Collider2D& other) override;

 private:
  void FinishLevel();
  void showClear(int32_t pointsAdded);
};

}  // namespace pinrise
