#pragma once
// The scoreboard's rank tiers: tier 5 for a rank within the top 1,000, down to tier 1 within the
// top 1,000,000. The scoreboard stores the best tier reached; the achievements ask for tiers.

#include <array>
#include <cstdint>

namespace pinrise {

// The widest rank of each tier, tier 1 first.
inline constexpr std::array<int32_t, 5> rankOfTier{1000000, 750000, 100000, 10000, 1000};

// The widest rank that reaches `tier` (1 to 5; beyond them, the nearest).
constexpr int32_t widestRankFor(int32_t tier) {
  return rankOfTier[static_cast<std::size_t>(tier < 1 ? 0 : tier > 5 ? 4 : tier - 1)];
}

// The tier a rank reaches: the highest whose widest rank it is within; 0 beyond them all.
constexpr int32_t tierOfRank(int32_t rank) {
  int32_t tier = 0;
  for (std::size_t i = 0; i < rankOfTier.size(); ++i)
    if (rank <= rankOfTier[i]) tier = int32_t(i) + 1;
  return tier;
}

}  // namespace pinrise
