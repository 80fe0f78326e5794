#pragma once
// The daily reward, on the object tagged "MenuManager" beside the menu, the wallet and the menu's
// chest opener. Once per local calendar day the menu offers the day of a 20-day cycle that the
// player has reached; the counter moves only when the player claims, so skipped days are not lost.
// Four days of a cycle give shards of kinds drawn once per cycle.
//
// The day items are the children of the screen's card's first child, in day order; each carries
// a DailyRewardInfo (shared/MenuLayout.h names the parts of an item).

#include <cstdint>
#include <string>
#include <vector>

#include "economy/DailyRewardInfo.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Sprite.h"

namespace pinrise {

class MenuUIManager;
class PlayerInfoManager;

class DailyRewardsManager : public platform::Behaviour<DailyRewardsManager> {
 public:
  // --- configuration ---
  platform::Ref<MenuUIManager> menuManager;
  platform::Ref<PlayerInfoManager> playerInfo;
  platform::Ref<platform::GameObject> dailyRewardsScreen;
  platform::Sprite glassShardSprite, pirateShardSprite, magmaShardSprite, cyberShardSprite;

  // --- state ---
  // The item of the day the next claim gives, found when the screen is built.
  platform::Ref<DailyRewardInfo> todaysReward;
  // The cycle's four drawn shard kinds.
  std::vector<std::string> generatedShards;

  // 1 when a reward can be claimed now: never claimed, or the local midnight after the last
  // claim has passed. A stamp that cannot be read counts as no claim.
  int32_t IsDailyRewardAvailable();
  void ActivateDailyRewards();
  // The claim control: gives today's item and moves the cycle on; nothing when nothing is due.
  void ClaimDailyReward();

 protected:
  void onCreate() override;

 private:
  // `id` names the claim in the ledger: the day of the cycle and the date it was claimed on.
  void RewardHandler(const std::string& id);
  void LoadDailyShards();
  void GenerateDailyShards();
  void UpdateDailyRewardItems();
  // The day the next claim gives, 1 to 20.
  int32_t storedDay() const;
  const platform::Sprite* shardSprite(const std::string& kind) const;
  std::vector<DailyRewardInfo*> dayItems() const;
};

}  // namespace pinrise
