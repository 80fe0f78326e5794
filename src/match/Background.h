#pragma once
// The level's background picture. Choosing it per level comes with the level visuals.

#include <cstdint>

#include "platform/Component.h"

namespace pinrise {

class Background : public platform::Behaviour<Background> {
 public:
  void LevelBackgroundCheck(int32_t currentLevel);
};

}  // namespace pinrise
