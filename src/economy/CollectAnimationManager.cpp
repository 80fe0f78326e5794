#include "economy/CollectAnimationManager.h"
namespace pinrise {
void CollectAnimationManager::onCreate() {}
void CollectAnimationManager::onStart() {}
void CollectAnimationManager::onUpdate() {}
void CollectAnimationManager::StartCoinsCollectAnimation() {}
void CollectAnimationManager::StartGemsCollectAnimation() {}
void CollectAnimationManager::UpdatePilePositions() {}
}  // namespace pinrise
