#pragma once
// Paints the skins in use on whichever scene is running: the ball (tag "Ball") and its shadow in
// a match, the ball's picture in the menu, and every flipper picture (tags "LeftPin" and
// "RightPin"). On the manager object of the menu and of each level.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

namespace pinrise {

class SkinManager : public platform::Behaviour<SkinManager> {
 public:
  static constexpr int32_t ballCount = 15;
  static constexpr int32_t pinCount = 13;

  // --- configuration: the picture of each skin number, ball1 ... ball15 and pin1 ... pin13 ---
  std::array<platform::Sprite, ballCount> ballPictures;
  std::array<platform::Sprite, pinCount> pinPictures;

  // --- state: the skin numbers painted ---
  int32_t pinSkin = 1;
  int32_t ballSkin = 1;
  std::vector<platform::Ref<platform::GameObject>> leftPinList, rightPinList;
  // A match's ball and shadow, or the menu's ball image; found at each ball change.
  platform::Ref<platform::SpriteRenderer> ballSpriteRef, ballShadowRef;
  platform::Ref<platform::Image> ballImageRef;

  // "pin" or "ball"; records the number even when it names no skin.
  void ChangeSkin(const std::string& objectName, int32_t skinNumber);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void findPins();
  void paintBall(int32_t skinNumber);
  void paintPins(int32_t skinNumber);

  bool pinsFound_ = false;
};

}  // namespace pinrise
