#pragma once
// The level-select screen of the menu: a grid of level buttons that show whether each level is
// passed, the one to play next, or locked, and that start a level scene.

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace pinrise {

class LevelSelectManager : public platform::Behaviour<LevelSelectManager> {
 public:
  // The parent of the level buttons: child i - 1 is level i; each button's children 0, 1 and 2
  // are its locked, current and passed looks (shared/MenuLayout.h).
  platform::Ref<platform::GameObject> levelsGrid;

  // 1 to 40 start that level; past 40 a random one, counted on from 40; 420, 123 and 69 are the
  // development scenes' numbers.
  void LoadLevel(int32_t level);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void RefreshLevels();
};

}  // namespace pinrise
