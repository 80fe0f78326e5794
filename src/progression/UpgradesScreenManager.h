#pragma once
// The upgrades screen, on its scene object: five lasting upgrades bought level by level for coins
// or gems. Each level's price and number sit in UpgradeInfo records on the screen's objects; the
// match never talks to this component and only reads the value keys it stores.
//
// Rows under `powerUpUpgrades`: "VerticalLayout" / UPGRADE NAME / "UpgradePanel", holding
// "UpgradeButton" (0 "UpgradeButtonText", 1 "UpgradeButtonCurrency") and "UpgradeBar" (child 2 of
// the panel) with "BoughtLayout" and "NextLayout" (child 1 of the bar): child k of each row is
// level k; a bought child's first child marks the current level.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "progression/UpgradeInfo.h"

namespace pinrise {

class PlayerInfoManager;

class UpgradesScreenManager : public platform::Behaviour<UpgradesScreenManager> {
 public:
  // --- configuration ---
  // The object that holds "VerticalLayout" and the rows in it.
  platform::Ref<platform::GameObject> powerUpUpgrades;

  // --- state ---
  int32_t doubleCoinsLevel = 0, tripleScoreLevel = 0, coinsMultiplierLevel = 0, scoreMultiplierLevel = 0,
          livesLevel = 0;
  // The numbers of the current levels, refreshed from the level records.
  float doubleCoinsValue = 9, tripleScoreValue = 9, coinsMultiplierValue = 1, scoreMultiplierValue = 1,
        livesValue = 3;

  // Bound to the five buy buttons.
  void BuyUpgrade(const std::string& upgradeName);
  void RefreshUpgradeUIState(const std::string& upgradeName);
  void RefreshUpgradePrice(platform::GameObject& upgradeButton, int32_t newPrice, bool maxed);
  // 1 once the wallet has taken the next level's price, else 0.
  int32_t PriceCheck(const std::string& upgradeName, const std::string& currencyType);
  static void DisableStates(platform::GameObject& parent);
  // `upTo`: lights children 0 to `stateNo` and marks `stateNo`, returns 0. Otherwise lights only
  // child `stateNo` and returns its price (0 when the row has no such child).
  static int32_t EnableSpecificState(platform::GameObject& parent, int32_t stateNo, bool upTo);
  void SetUpgradeValue(platform::GameObject& parent, int32_t upgradeLevel, const std::string& valueType);
  void LoadUpgradeInfo();
  void SaveUpgradeInfo();
  // Forgets the levels (not the values) without saving.
  void DeleteUpgradeInfo();

  // The "UpgradePanel" of an upgrade, or nullptr.
  platform::GameObject* panelOf(const std::string& upgradeName) const;

 protected:
  void onCreate() override;

 private:
  int32_t* levelOf(std::string_view upgradeName);
  float* valueOf(std::string_view upgradeName);
  static platform::GameObject* barRow(platform::GameObject* panel, int row);
  const UpgradeInfo* nextRecord(const std::string& upgradeName, int32_t level) const;

  platform::Ref<PlayerInfoManager> playerInfo_;
};

}  // namespace pinrise
