/*
 * Hides the chest object at start unless the stored tutorial step is 5; a press hides it, then
 * queues its grade before starting the queue.
 */
#include "economy/FreeChest.h"

#include "economy/ChestManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "profile/Profile.h"

namespace pinrise {

void FreeChest::onStart() {
  if (profile::Profile(engine()).get(profile::keys::tutorialStep) != 5) gameObject().setActive(false);
}

void FreeChest::GetFreeChest() {
  gameObject().setActive(false);
  if (ChestManager* chests = chestManager.get()) {
    chests->addToChestQueue(grade);
    chests->startChestQueue();
  }
}

}  // namespace pinrise
