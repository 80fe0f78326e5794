#pragma once
// The chest progress bar of the HUD and the menu: the bar background with the earned row and the
// next row of ten segments each (child 0), and the chest icon (child 1). The earned and next rows
// lie over each other, segment on segment. The caller tags the bar and puts a drawing component
// on it or on the match manager, and hands that the chest icons.

#include "content/UiBuilder.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/Transform.h"

namespace pinrise::content {

struct ChestProgressBar {
  platform::GameObject& bar;
  platform::RectTransform& earnedRow;
  platform::RectTransform& nextRow;
  platform::Image& icon;
  platform::Sprite bronze, silver, golden;

  // Gives a bar component its chest icons.
  template <class BarComponent>
  void giveChestSprites(BarComponent& component) const {
    component.bronzeChestSprite = bronze;
    component.silverChestSprite = silver;
    component.goldenChestSprite = golden;
  }
};

inline constexpr int chestBarSegments = 10;

ChestProgressBar buildChestProgressBar(UiBuilder& ui, platform::GameObject& parent, Anchor anchor,
                                       platform::Vec2 position);

}  // namespace pinrise::content
