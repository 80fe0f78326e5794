/*
 * Creates one engine object, names and tags it, attaches its components one by one and passes the
 * skin manager to configureSkinPictures as soon as it is added.
 */
#include "content/GameManagerObject.h"

#include "content/SkinRecords.h"
#include "economy/ChestProgressManager.h"
#include "match/GameChestManager.h"
#include "match/GameManager.h"
#include "match/GameUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "progression/SkinManager.h"

namespace pinrise::content {

platform::GameObject& buildGameManagerObject(platform::Engine& engine) {
  platform::GameObject& manager = engine.createObject("GameManager");
  manager.setTag("GameManager");
  // Reordering these calls changes which component runs first in a frame.
  manager.addComponent<GameManager>();
  manager.addComponent<GameUIManager>();
  manager.addComponent<ChestProgressManager>();
  configureSkinPictures(manager.addComponent<SkinManager>());
  manager.addComponent<GameChestManager>();
  return manager;
}

}  // namespace pinrise::content
