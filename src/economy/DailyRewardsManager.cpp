#include "economy/DailyRewardsManager.h"

#include "economy/ChestManager.h"
#include "economy/CollectAnimationManager.h"
#include "economy/PlayerInfoManager.h"
#include "economy/WalletChange.h"
#include "menu/MenuUIManager.h"
#include "platform/Clock.h"
#include "platform/CultureFormat.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "profile/Profile.h"
#include "profile/ProfileRanges.h"
#include "shared/CommaList.h"
#include "shared/GameNames.h"
#include "shared/LedgerLine.h"
#include "shared/MenuLayout.h"

namespace pinrise {

using platform::GameObject;
namespace menuAt = layout::menu;

namespace {

void show(GameObject* item, int child) {
  if (GameObject* part = item ? item->child(std::size_t(child)) : nullptr) part->setActive(true);
}

bool isFourKnownKinds(const std::vector<std::string>& kinds) {
  if (kinds.size() != std::size_t(dailyReward::drawnShardDays)) return false;
  for (const std::string& k : kinds)
    if (!dailyReward::isShardKind(k)) return false;
  return true;
}

}  // namespace

void DailyRewardsManager::onCreate() {
  GameObject* host = engine().findWithTagIncludingInactive("MenuManager");
  if (!host) host = &gameObject();
  if (!menuManager) menuManager = host->getComponent<MenuUIManager>();
  if (!playerInfo) playerInfo = host->getComponent<PlayerInfoManager>();
}

int32_t DailyRewardsManager::storedDay() const {
  return profile::Profile(engine()).readClamped(profile::ranged::dailyRewardDay);
}

int32_t DailyRewardsManager::IsDailyRewardAvailable() {
  const std::string stamp = profile::Profile(engine()).get(profile::keys::lastDailyReward);
  if (stamp.empty()) return 1;
  const std::optional<platform::LocalDateTime> last = platform::parseTimestamp(stamp);
  if (!last) {
    // A damaged stamp must not keep the player from the reward for ever.
    log().writeOnce("(IsDailyRewardAvailable) " + stamp,
                    "(IsDailyRewardAvailable) UNREADABLE LAST REWARD: " + stamp + ", REWARD AVAILABLE");
    return 1;
  }
  // The local midnight after the claim's date, in today's zone: a day of 23 or 25 hours still
  // opens the next claim at 00:00.
  platform::LocalDateTime opens;
  opens.date = platform::addDays(last->date, 1);
  const platform::Clock& clock = engine().clock();
  return clock.zone().fromLocal(opens) - clock.now() <= std::chrono::nanoseconds::zero() ? 1 : 0;
}

void DailyRewardsManager::ActivateDailyRewards() {
  // Without its days (a content file refused) the screen would hold a claim with nothing behind it.
  if (dayItems().empty()) {
    log().write("(ActivateDailyRewards) NO DAYS TO SHOW!");
    return;
  }
  if (MenuUIManager* menu = menuManager.get()) menu->toggleScreen(names::screen::dailyrewards);
  LoadDailyShards();
  UpdateDailyRewardItems();
}

void DailyRewardsManager::LoadDailyShards() {
  const std::string stored = profile::Profile(engine()).get(profile::keys::generatedDailyShards);
  generatedShards = splitCommaList(stored);
  if (generatedShards.empty() || generatedShards.front().empty()) {
    GenerateDailyShards();
    return;
  }
  if (!isFourKnownKinds(generatedShards)) {
    // Damage or an edit: fewer kinds would leave placeholders unreplaced, an unknown one no day.
    log().write("(LoadDailyShards) INCORRECT STORED SHARDS: " + stored + ", DRAWN AGAIN");
    GenerateDailyShards();
  }
}

void DailyRewardsManager::GenerateDailyShards() {
  generatedShards.clear();
  for (int i = 0; i < dailyReward::drawnShardDays; ++i) {
    const int32_t rolled = engine().random().range(0, int32_t(names::shardKinds.size()));
    if (rolled < 0 || rolled >= int32_t(names::shardKinds.size())) {
      log().write("(GenerateDailyShards) INCORRECT ROLLED SHARD NUMBER!");
      return;
    }
    generatedShards.emplace_back(names::shardKinds[std::size_t(rolled)]);
  }
  profile::Profile stored(engine());
  stored.set(profile::keys::generatedDailyShards, joinCommaList(generatedShards));
  stored.save();
}

std::vector<DailyRewardInfo*> DailyRewardsManager::dayItems() const {
  std::vector<DailyRewardInfo*> items;
  GameObject* card = dailyRewardsScreen ? dailyRewardsScreen->child(menuAt::dailyRewards::card) : nullptr;
  GameObject* days = card ? card->child(menuAt::dailyRewards::cardChild::days) : nullptr;
  if (!days) return items;
  for (std::size_t i = 0; i < days->childCount(); ++i)
    if (auto* info = days->child(i)->getComponent<DailyRewardInfo>()) items.push_back(info);
  return items;
}

const platform::Sprite* DailyRewardsManager::shardSprite(const std::string& kind) const {
  if (kind == names::glassShards) return &glassShardSprite;
  if (kind == names::pirateShards) return &pirateShardSprite;
  if (kind == names::magmaShards) return &magmaShardSprite;
  if (kind == names::cyberShards) return &cyberShardSprite;
  return nullptr;
}

void DailyRewardsManager::UpdateDailyRewardItems() {
  const int32_t day = storedDay();
  const std::vector<DailyRewardInfo*> items = dayItems();
  std::size_t k = 0;
  for (DailyRewardInfo* item : items) {
    if (item->rewardType == dailyReward::skinShards) {
      const std::string kind = k < generatedShards.size() ? generatedShards[k] : std::string();
      const platform::Sprite* sprite = shardSprite(kind);
      if (!sprite) {
        log().write("(UpdateDailyRewardItems) INCORRECT GENERATED SHARD TYPE!");
        return;
      }
      item->rewardType = kind;
      GameObject* icon = item->gameObject().child(menuAt::dailyRewards::dayItem::rewardIcon);
      if (auto* image = icon ? icon->getComponent<platform::Image>() : nullptr) image->sprite = *sprite;
      ++k;
    }
    if (k > 3) break;
  }
  int32_t i = 1;
  for (DailyRewardInfo* item : items) {
    if (i < day) {
      show(&item->gameObject(), menuAt::dailyRewards::dayItem::claimedMark);
      ++i;
      continue;
    }
    show(&item->gameObject(), menuAt::dailyRewards::dayItem::todayHighlight);
    todaysReward = item;
    break;
  }
}

void DailyRewardsManager::ClaimDailyReward() {
  // Only a reward that is due, on a screen that found its day, is given: a second press (the back
  // key once the screen has gone) finds the day already stamped.
  if (!IsDailyRewardAvailable()) return;
  if (!todaysReward) {
    log().write("(ClaimDailyReward) NO REWARD FOR TODAY!");
    return;
  }
  profile::Profile stored(engine());
  stored.set(profile::keys::lastDailyReward, platform::formatTimestamp(engine().clock().localNow()));
  const int32_t day = storedDay();
  if (day >= dailyReward::cycleDays) {
    stored.remove(profile::keys::dailyRewardDay);
    stored.remove(profile::keys::generatedDailyShards);
  } else {
    stored.set(profile::keys::dailyRewardDay, day + 1);
  }
  // Stored before anything is given, whatever the reward: a chest leaves the wallet unsaved until
  // it is opened, and a claim that a kill cut short must not be claimed again.
  stored.save();
  // The screen goes first, so that the chest opener starts from the home screen and the menu's
  // state follows the unbox screen rather than staying on this hidden one.
  if (MenuUIManager* menu = menuManager.get()) menu->toggleScreen(names::screen::dailyrewards);
  RewardHandler(std::to_string(day) + "@" + ledgerDate(engine().clock().today()));
}

void DailyRewardsManager::RewardHandler(const std::string& id) {
  DailyRewardInfo* reward = todaysReward.get();
  if (!reward) return;
  PlayerInfoManager* wallet = playerInfo.get();
  GameObject* walletObject = wallet ? &wallet->gameObject() : nullptr;
  const std::string& type = reward->rewardType;
  const int32_t amount = reward->rewardAmount;
  LedgerLine line("daily", id);
  if (type == names::coins) {
    line.add(type, applyToWallet(wallet, type, amount).value_or(0));
    if (auto* collect = walletObject ? walletObject->getComponent<CollectAnimationManager>() : nullptr)
      collect->StartCoinsCollectAnimation();
  } else if (type == names::gems) {
    line.add(type, applyToWallet(wallet, type, amount).value_or(0));
    if (auto* collect = walletObject ? walletObject->getComponent<CollectAnimationManager>() : nullptr)
      collect->StartGemsCollectAnimation();
  } else if (type == dailyReward::chests) {
    auto* opener = walletObject ? walletObject->getComponent<ChestManager>() : nullptr;
    if (!opener) return;
    for (int32_t i = 0; i < amount; ++i) opener->addToChestQueue(names::platinum);
    opener->startChestQueue();
  } else if (dailyReward::isShardKind(type)) {
    line.add(type, applyToWallet(wallet, type, amount).value_or(0));
  } else {
    log().write("(RewardHandler) INCORRECT REWARD TYPE!");
  }
  line.write(log());
}

}  // namespace pinrise
