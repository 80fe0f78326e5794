/*
 * Checks the lookup from a currency's name to the profile key of its balance, which gives no value
 * for a name it does not know.
 */
#include "shared/GameNames.h"

#include <gtest/gtest.h>

#include <string>

namespace pinrise::names {
namespace {

TEST(GameNames, EveryCurrencyPointsAtItsStoredBalanceAndNothingElseDoes) {
  const std::pair<std::string_view, std::string_view> wallet[] = {
      {"coins", "availableCoins"},
      {"gems", "availableGems"},
      {"glassShards", "availableGlassShards"},
      {"pirateShards", "availablePirateShards"},
      {"magmaShards", "availableMagmaShards"},
      {"cyberShards", "availableCyberShards"},
  };
  for (const auto& [currency, key] : wallet) {
    SCOPED_TRACE(std::string(currency));
    const auto found = walletKeyFor(currency);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->key, key);
    EXPECT_EQ(found->defaultValue, 0);
  }
  // Matching is exact: a capital, a missing letter or a trailing space is enough to find nothing.
  for (std::string_view unknown : {"Coins", "coin", "score", "", "gems "}) {
    EXPECT_FALSE(walletKeyFor(unknown).has_value()) << '"' << unknown << '"';
  }
}

}  // namespace
}  // namespace pinrise::names
