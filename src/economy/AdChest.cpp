/*
 * Gives the shop's bonus chest and keeps the one-day wait after it. A press stores the end of the
 * wait, swaps the control for the timer panel, starts the timer, and only then queues the chest.
 * The flag adChestTimerActive blocks further presses until ReloadAdChest clears it.
 */
#include "economy/AdChest.h"

#include <chrono>

#include "economy/ChestManager.h"
#include "economy/TimeManager.h"
#include "platform/CultureFormat.h"
#include "platform/Engine.h"
#include "profile/Profile.h"
#include "shared/GameNames.h"

namespace pinrise {

namespace keys = profile::keys;

// The flag starts out true, so a stored end keeps presses blocked from the start; only an empty
// one releases them.
void AdChest::onStart() {
  nextAdChestString = profile::Profile(engine()).get(keys::nextAdChest);
  if (nextAdChestString.empty()) {
    adChestTimerActive = false;
    if (platform::GameObject* panel = adTimerPanel.get()) panel->setActive(false);
  }
}

void AdChest::GetBonusChest() {
  if (adChestTimerActive) return;
  // The wait is stored before the chest is given, so a kill in between cannot give it twice.
  ActivateAdChest();
  if (ChestManager* chests = chestManager.get()) {
    chests->addToChestQueue(names::ad);
    chests->startChestQueue();
  }
}

void AdChest::ActivateAdChest() {
  if (!adChestTimerActive) {
    adChestTimerActive = true;
    const platform::Clock& clock = engine().clock();
    // The end is one full day after the press, not the next midnight: a press at 15:00 UTC ends at
    // 15:00 UTC the next day.
    const platform::Instant end = clock.now() + std::chrono::hours(24);
    profile::Profile stored(engine());
    stored.set(keys::nextAdChest, platform::formatTimestamp(clock.zone().toLocal(end)));
    stored.save();
  }
  if (platform::GameObject* control = watchAdButton.get()) control->setActive(false);
  if (platform::GameObject* panel = adTimerPanel.get()) panel->setActive(true);
  if (TimeManager* clock = timeManager.get()) clock->StartAdTimer();
}

void AdChest::ReloadAdChest() {
  profile::Profile(engine()).set(keys::nextAdChest, "");
  adChestTimerActive = false;
  if (platform::GameObject* control = watchAdButton.get()) control->setActive(true);
  if (platform::GameObject* panel = adTimerPanel.get()) panel->setActive(false);
}

}  // namespace pinrise
