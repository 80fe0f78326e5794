#pragma once
// The level's background picture, chosen by the level number the player sees. Past the last
// table every level gets a random one of the later pictures, never the one of the level before.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

namespace pinrise {

// The picture a level shown as `level` (the number the player sees) gets: 1 to 5, or 0 for a
// random one (past the last table); -1 for none.
int32_t backgroundNumberForLevel(int32_t level);

class Background : public platform::Behaviour<Background> {
 public:
  platform::Ref<platform::SpriteRenderer> backgroundRef;
  platform::Sprite background1;
  platform::Sprite background2;
  platform::Sprite background3;
  platform::Sprite background4;
  platform::Sprite background5;

  // Picks the picture for this level scene from the match record's level count.
  void LevelBackgroundCheck(int32_t currentLevel);
  // Shows picture 1 to 5; 0 draws one of 2 to 5 that differs from the record's last one.
  void ChangeBackground(int32_t backgroundNumber);

 protected:
  void onUpdate() override;
};

}  // namespace pinrise
