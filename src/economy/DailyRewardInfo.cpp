/*
 * Tells whether a reward type is a shard kind by comparing text with the listed kinds.
 */
#include "economy/DailyRewardInfo.h"

#include <algorithm>

namespace pinrise::dailyReward {

bool isShardKind(std::string_view type) {
  return std::any_of(names::shardKinds.begin(), names::shardKinds.end(),
                     [type](const char* kind) { return type == kind; });
}

}  // namespace pinrise::dailyReward
