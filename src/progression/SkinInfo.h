#pragma once
// One skin's record, on its button of the skins screen: which kind and number it paints, the name
// the owned lists keep (also its display name's string-table key), and how it is had: a price in
// one currency, or an achievement's tier key that unlocks it. Set by content, never written by code.

#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace pinrise {

// What content says of one skin.
struct SkinRecord {
  std::string skinType = "n/a";  // "ball" or "pin"
  int32_t skinNumber = 0;
  std::string skinName = "n/a";
  // "gems" or a shard kind; empty for a skin that is not sold.
  std::string currencyType = "n/a";
  int32_t skinPrice = 0;
  // "goldSpentTier", "scoreboardTopTier" or "powerupsCollectedTier"; empty for a sold skin.
  std::string unlockCondition = "n/a";
  int32_t unlockRequirementAmount = 0;  // not consulted
};

class SkinInfo : public platform::Behaviour<SkinInfo>, public SkinRecord {
 public:
  void PrintSkinName() const;
};

}  // namespace pinrise
