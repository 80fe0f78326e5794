#pragma once
// The shop's bonus chest (the "ad" grade): taking it gives the chest at once and starts a wait of
// one day, during which a timer panel stands in for the control. The end of the wait is stored
// ("nextAdChest") and survives restarts.

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace pinrise {

class ChestManager;
class TimeManager;

class AdChest : public platform::Behaviour<AdChest> {
 public:
  // --- configuration ---
  platform::Ref<TimeManager> timeManager;
  platform::Ref<platform::GameObject> watchAdButton;
  platform::Ref<platform::GameObject> adTimerPanel;
  platform::Ref<ChestManager> chestManager;

  // --- state ---
  bool adChestTimerActive = true;
  std::string nextAdChestString;

  // The control's press: the chest, then the wait. Nothing while a wait runs.
  void GetBonusChest();
  // Starts the wait, or shows the one already running without moving its end.
  void ActivateAdChest();
  // Ends the wait.
  void ReloadAdChest();

 protected:
  void onStart() override;
};

}  // namespace pinrise
