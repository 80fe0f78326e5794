#pragma once
// One level record of an upgrade, on a child of the upgrade's "NextLayout" row: what reaching
// this level costs and the number the match plays with at it. Set by content, never written by
// code. Also the five upgrades themselves: their keys, highest levels and currencies.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

namespace pinrise {

// What content says of one level.
struct UpgradeLevelRecord {
  int32_t upgradeCost = 0;
  float newValue = 0;
};

class UpgradeInfo : public platform::Behaviour<UpgradeInfo>, public UpgradeLevelRecord {
 public:
  // Not consulted: an upgrade's currency is fixed by its kind.
  std::string currencyType;
};

struct UpgradeKind {
  std::string_view name;  // also the name of its row on the upgrades screen
  profile::IntPref level;
  profile::FloatPref value;
  int32_t highestLevel;
  std::string_view currency;  // "coins" or "gems"
};

// In the order the screen refreshes them when it starts.
inline constexpr std::array<UpgradeKind, 5> upgradeKinds{{
    {"DoubleCoinsUpgrade", profile::keys::doubleCoinsLevel, profile::keys::doubleCoinsValue, 7, "coins"},
    {"TripleScoreUpgrade", profile::keys::tripleScoreLevel, profile::keys::tripleScoreValue, 7, "coins"},
    {"CoinsMultiplierUpgrade", profile::keys::coinsMultiplierLevel, profile::keys::coinsMultiplierValue, 7, "gems"},
    {"ScoreMultiplierUpgrade", profile::keys::scoreMultiplierLevel, profile::keys::scoreMultiplierValue, 7, "gems"},
    {"LivesUpgrade", profile::keys::livesLevel, profile::keys::livesValue, 2, "gems"},
}};

// The kind of that name, or nullptr.
const UpgradeKind* upgradeKind(std::string_view name);

// The stored level within 0 and the highest: a damaged profile's level above it reads as maxed,
// never as a level with no record (which would sell the next press for nothing).
int32_t storedUpgradeLevel(const profile::Profile& p, const UpgradeKind& kind);

}  // namespace pinrise
