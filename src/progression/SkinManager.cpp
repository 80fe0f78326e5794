#include "progression/SkinManager.h"

namespace pinrise {

void SkinManager::ChangeSkin(const std::string& type, int32_t skinNumber) {
  if (type == "pin") pinSkin = skinNumber;
  else if (type == "ball") ballSkin = skinNumber;
}

}  // namespace pinrise
