#pragma once
// The wallet of the menu scene, on the object tagged "MenuManager" beside the MenuUIManager:
// coins, gems and the four kinds of shards, the player's name and the highest level reached.
// Every menu feature that pays or rewards goes through its change operations.
//
// Each balance is held true at all times: a change applies to it, is stored at once and is what
// every later change and price check sees. Only the counters on screen move gradually: after a
// pause for gains (while the collect burst flies) they count from what they showed towards the
// true balance in steps of 100.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace pinrise {

class MenuUIManager;

class PlayerInfoManager : public platform::Behaviour<PlayerInfoManager> {
 public:
  std::string playerName;
  // The true balances: what is stored and what prices are checked against.
  int32_t availableCoins = 0;
  int32_t availableGems = 0;
  int32_t levelReached = 0;
  int32_t availableGlassShards = 0;
  int32_t availablePirateShards = 0;
  int32_t availableMagmaShards = 0;
  int32_t availableCyberShards = 0;
  // What the coin and gem counters show: behind the true balance while a count runs.
  int32_t shownCoins = 0;
  int32_t shownGems = 0;
  // Set while any count runs; the upgrades screen sells nothing meanwhile.
  bool animatingCurrency = false;

  void LoadPlayerData();
  void SavePlayerData();
  // Each returns whether it applied: a spend the balance cannot cover is refused (and logged),
  // and changes nothing.
  bool ModifyPlayerCoins(int32_t amount);
  bool ModifyPlayerGems(int32_t amount);
  // `type` is one of "glassShards", "pirateShards", "magmaShards", "cyberShards".
  bool ModifyPlayerShards(const std::string& type, int32_t amount);
  // The true balance of a shard kind; 0 for another name.
  int32_t availableShards(const std::string& type) const;

  // The counts running now, for the tests.
  int runningCounts() const { return runningCounts_; }

 protected:
  void onStart() override;

 private:
  platform::Task GraduallyModifyCurrency(std::string currencyType, int32_t amount);
  int32_t* shardBalance(const std::string& type);

  void startCount(const char* currencyType, int32_t change);
  void redraw(const std::string& currencyType);

  platform::Ref<MenuUIManager> menu_;
  int runningCounts_ = 0;
  // What the running counts have still to show, by currency: shown + pending = true balance.
  int64_t pendingCoins_ = 0;
  int64_t pendingGems_ = 0;
};

}  // namespace pinrise
