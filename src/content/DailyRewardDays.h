#pragma once
// The days of the daily reward cycle as content: `assets/data/dailyrewards.json` lists the 20
// days in order, each a reward type and an amount.
//
//   {"days": [{"rewardType": "coins", "rewardAmount": 150}, ...]}
//
// A type is a currency, "chests" (platinum chests) or "skinShards" (one of the cycle's drawn
// shard kinds, on at most four days); every amount is above 0.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "economy/DailyRewardInfo.h"

namespace pinrise::content {

// The 20 days in order, or nothing when the file has any problem; each problem is appended to
// `errors` as "FILE: FIELD: REASON".
std::optional<std::vector<DailyRewardRecord>> readDailyRewardDays(const std::filesystem::path& file,
                                                                  const std::string& text,
                                                                  std::vector<std::string>& errors);
std::optional<std::vector<DailyRewardRecord>> loadDailyRewardDays(const std::filesystem::path& file,
                                                                  std::vector<std::string>& errors);

}  // namespace pinrise::content
