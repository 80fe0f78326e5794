#include "economy/ChestInfo.h"

namespace pinrise {

// Only the lower bound decides: a grade with coinsMin 0 and coinsMax 500 gives no coins at all.
bool ChestInfo::givesCoins() const { return coinsMin != 0; }
bool ChestInfo::givesGems() const { return gemsMin != 0; }
bool ChestInfo::givesShards() const { return skinShards != 0; }

}  // namespace pinrise
