#pragma once
// One day of the daily reward cycle, on the day's item of the daily rewards screen: what the day
// gives and how much. Set by content; the drawn shard kind replaces "skinShards" in memory while
// the menu is loaded.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "shared/GameNames.h"

namespace pinrise {

namespace dailyReward {
inline constexpr const char* chests = "chests";
// Stands for one of the cycle's four drawn shard kinds.
inline constexpr const char* skinShards = "skinShards";
// Every type a day may have, the placeholder included.
inline constexpr std::array<const char*, 8> rewardTypes = {
    names::coins,        names::gems,        chests,     names::glassShards, names::pirateShards,
    names::magmaShards, names::cyberShards, skinShards};
// How many days of a cycle there are, and how many of them may give a drawn shard kind.
inline constexpr int32_t cycleDays = 20;
inline constexpr int32_t drawnShardDays = 4;

bool isShardKind(std::string_view type);
}  // namespace dailyReward

struct DailyRewardRecord {
  std::string rewardType;
  int32_t rewardAmount = 0;
};

class DailyRewardInfo : public platform::Behaviour<DailyRewardInfo>, public DailyRewardRecord {
 public:
  const DailyRewardRecord& record() const { return *this; }
  DailyRewardRecord& record() { return *this; }
};

}  // namespace pinrise
