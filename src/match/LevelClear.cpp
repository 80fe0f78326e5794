#include "match/LevelClear.h"

#include "economy/ChestProgressManager.h"
#include "match/GameManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

namespace pinrise {

void LevelClear::onStart() {
  platform::GameObject* manager = engine().findWithTag("GameManager");
  if (!manager) return;
  gameManager = manager->getComponent<GameManager>();
  progressBar = manager->getComponent<ChestProgressManager>();
}

void LevelClear::onUpdate() {
  if (engine().devKeys && engine().input().keyWentUp(platform::Key::N)) FinishLevel();
}

void LevelClear::onTriggerEnter2D(platform::Collider2D& /*other*/) { FinishLevel(); }

void LevelClear::FinishLevel() {
  GameManager* gm = gameManager.get();
  if (!gm || !gm->claimLevelFinish()) return;
  gm->modifyCurrency("score", 10000, false);
  if (progressBar) progressBar->AdvanceChestProgress();
  gm->saveMatchData();
  gm->loadNextScene();
}

}  // namespace pinrise
