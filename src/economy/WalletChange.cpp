/*
 * Picks the wallet method by currency name, treating names other than coins and gems as shard
 * types, and compares the balance before and after.
 */
#include "economy/WalletChange.h"

#include "economy/PlayerInfoManager.h"
#include "shared/GameNames.h"

namespace pinrise {

namespace {

int64_t balanceOf(const PlayerInfoManager& wallet, const std::string& currency) {
  if (currency == names::coins) return wallet.availableCoins;
  if (currency == names::gems) return wallet.availableGems;
  return wallet.availableShards(currency);
}

}  // namespace

std::optional<int64_t> applyToWallet(PlayerInfoManager* wallet, const std::string& currency, int32_t amount) {
  if (!wallet) return std::nullopt;
  const int64_t before = balanceOf(*wallet, currency);
  bool applied = false;
  if (currency == names::coins)
    applied = wallet->ModifyPlayerCoins(amount);
  else if (currency == names::gems)
    applied = wallet->ModifyPlayerGems(amount);
  else
    applied = wallet->ModifyPlayerShards(currency, amount);
  if (!applied) return std::nullopt;
  // Measured, not assumed: a balance 30 below its ceiling that is given 100 returns 30.
  return balanceOf(*wallet, currency) - before;
}

}  // namespace pinrise
