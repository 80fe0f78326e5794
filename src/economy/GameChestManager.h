#pragma once
// Placeholder until the match's chest opener lands.
#include "platform/Component.h"
namespace pinrise {
class GameChestManager : public platform::Behaviour<GameChestManager> {
 public:
  void checkIfChestsPresent() {}
  void openAllChests() {}
  void progressChest() {}
  void toggleSettingsScreen() {}
  void closeChestRewardOVerview() {}
};
}  // namespace pinrise
