#include "match/LevelLose.h"

#include "match/GameManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace pinrise {

void LevelLose::onStart() {
  if (platform::GameObject* manager = engine().findWithTag("GameManager"))
    gameManager = manager->getComponent<GameManager>();
}

void LevelLose::onTriggerEnter2D(platform::Collider2D& /*other*/) {
  GameManager* gm = gameManager.get();
  if (!gm) return;
  gm->modifyLives(-1);
  // At 0 lives the HUD's lives refresh has opened the game-over screen instead.
  if (gm->livesLeft > 0) gm->launchBall(1);
}

}  // namespace pinrise
