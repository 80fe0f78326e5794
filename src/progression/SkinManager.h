#pragma once
// The skins in use. Painting the ball and the flippers comes with the skin catalogue; the numbers
// are kept already, since the match stores them.

#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace pinrise {

class SkinManager : public platform::Behaviour<SkinManager> {
 public:
  int32_t pinSkin = 1;
  int32_t ballSkin = 1;

  // "pin" or "ball".
  void ChangeSkin(const std::string& type, int32_t skinNumber);
};

}  // namespace pinrise
