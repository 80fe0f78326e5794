#include "menu/LevelSelectManager.h"
namespace pinrise {
void LevelSelectManager::onStart() {}
void LevelSelectManager::onUpdate() {}
void LevelSelectManager::LoadLevel(int32_t) {}
}  // namespace pinrise
