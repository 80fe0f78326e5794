#include "menu/IndicatorManager.h"

#include <string>

#include "economy/PlayerInfoManager.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "profile/Profile.h"
#include "menu/MenuUIManager.h"
#include "progression/AchievementManager.h"
#include "progression/QuestManager.h"
#include "progression/UpgradeInfo.h"

namespace pinrise {

using platform::GameObject;

namespace {

// The child's own flag: a card counts while its claim control is shown, even when the screen
// that holds it is closed.
bool childShown(const GameObject* parent, std::size_t index) {
  const GameObject* c = parent ? parent->child(index) : nullptr;
  return c && c->activeSelf();
}

// The upgrade rows: two headings, then the coin-priced rows before the second and the gem-priced
// ones after it.
constexpr std::size_t kCoinHeading = 0;
constexpr std::size_t kGemHeading = 3;
// An upgrade counts while its next level is below this record: the last purchase of a
// seven-level upgrade never shows on the badge.
constexpr int32_t kRecordsLooked = 7;

const UpgradeKind* rowKind(const std::string& name, bool coinPriced) {
  const UpgradeKind* kind = upgradeKind(name);
  return kind && (kind->currency == "coins") == coinPriced ? kind : nullptr;
}

// The level records of an upgrade row: the "NextLayout" of its panel's bar.
const GameObject* levelRecords(const GameObject* row) {
  const GameObject* panel = row ? row->child(0) : nullptr;
  const GameObject* bar = panel ? panel->child(2) : nullptr;
  return bar ? bar->child(1) : nullptr;
}

constexpr std::size_t kQuestCards = 5;
constexpr std::size_t kQuestClaim = 5;    // of a quest card
constexpr std::size_t kChestPanelOpen = 1;  // of a reward-chest panel: shown while it can be claimed
constexpr std::size_t kAchievementClaim = 5;  // of an achievement card's child 1

}  // namespace

void IndicatorManager::onCreate() { playerInfo_ = gameObject().getComponent<PlayerInfoManager>(); }

int IndicatorManager::upgradesAffordable() const {
  const GameObject* rows = upgradeList.get();
  const PlayerInfoManager* wallet = playerInfo_.get();
  if (!rows || !wallet) return 0;
  const profile::Profile p(engine().prefs());
  int count = 0;
  int32_t level = 0;
  for (std::size_t q = 0; q < rows->childCount(); ++q) {
    if (q == kCoinHeading || q == kGemHeading) continue;
    const GameObject* row = rows->child(q);
    const bool coinPriced = q < kGemHeading;
    // A row of another name goes on with the level of the row before it.
    if (const UpgradeKind* kind = rowKind(row->name(), coinPriced)) level = storedUpgradeLevel(p, *kind);
    if (coinPriced ? level > 5 : (level > 6 || (row->name() == "LivesUpgrade" && level > 1))) continue;
    const GameObject* records = levelRecords(row);
    if (!records || level + 1 >= kRecordsLooked) continue;
    const GameObject* next = records->child(std::size_t(level + 1));
    const UpgradeInfo* info = next ? next->getComponent<UpgradeInfo>() : nullptr;
    if (!info) continue;
    if ((coinPriced ? wallet->availableCoins : wallet->availableGems) >= info->upgradeCost) ++count;
  }
  return count;
}

int IndicatorManager::rewardsToClaim() const {
  int total = 0;
  if (const GameObject* cards = questScreen.get()) {
    std::size_t seen = 0;
    for (const GameObject* card : cards->children()) {
      if (seen == kQuestCards) break;
      if (card->name() == "QuestsTitle") continue;
      ++seen;
      if (childShown(card, kQuestClaim)) ++total;
    }
  }
  if (const GameObject* panels = chestList.get())
    for (const GameObject* panel : panels->children())
      if (childShown(panel, kChestPanelOpen)) ++total;
  if (GameObject* achievements = achList.get()) {
    if (auto* manager = achievements->getComponent<AchievementManager>()) manager->RefreshAchievementsUI();
    for (const GameObject* card : achievements->children())
      if (childShown(card->child(1), kAchievementClaim)) ++total;
  }
  return total;
}

void IndicatorManager::show(GameObject* badge, int count) {
  if (!badge) return;
  badge->setActive(count > 0);
  if (count <= 0) return;
  GameObject* label = badge->child(0);
  if (auto* text = label ? label->getComponent<platform::Text>() : nullptr) text->setText(std::to_string(count));
}

void IndicatorManager::UpdateIndicators() {
  show(upgradeIndicator.get(), upgradesAffordable());
  show(questIndicator.get(), rewardsToClaim());
  // Counting refreshes the achievement cards, which may show a claim they did not before: the
  // inputs are taken after it, so that only a later change counts again.
  counted_ = inputs();
}

std::vector<int32_t> IndicatorManager::inputs() const {
  std::vector<int32_t> in;
  if (const PlayerInfoManager* wallet = playerInfo_.get()) {
    in.push_back(wallet->availableCoins);
    in.push_back(wallet->availableGems);
  }
  const profile::Profile p(engine().prefs());
  for (const UpgradeKind& kind : upgradeKinds) in.push_back(storedUpgradeLevel(p, kind));
  // Each claim control as one flag, with a separator per list, so that replaced cards count too.
  auto flags = [&in](const GameObject* list, auto claimOf) {
    in.push_back(-1);
    if (!list) return;
    for (const GameObject* item : list->children()) {
      const GameObject* claim = claimOf(item);
      in.push_back(claim && claim->activeSelf() ? 1 : 0);
    }
  };
  auto questClaim = [](const GameObject* card) { return card->child(kQuestClaim); };
  auto chestOpen = [](const GameObject* panel) { return panel->child(kChestPanelOpen); };
  auto achievementClaim = [](const GameObject* card) {
    const GameObject* body = card->child(1);
    return body ? body->child(kAchievementClaim) : nullptr;
  };
  flags(questScreen.get(), questClaim);
  flags(chestList.get(), chestOpen);
  flags(achList.get(), achievementClaim);
  return in;
}

bool IndicatorManager::claimPlaying() const {
  // Counting refreshes the achievement cards, which would cut a card's claim animation short.
  if (const GameObject* list = achList.get())
    if (const auto* achievements = list->getComponent<AchievementManager>(); achievements && achievements->claimAnimationPlaying)
      return true;
  const MenuUIManager* menu = gameObject().getComponent<MenuUIManager>();
  const GameObject* screen = menu ? menu->questsScreen.get() : nullptr;
  const auto* quests = screen ? screen->getComponent<QuestManager>() : nullptr;
  return quests && quests->claimAnimationPlaying;
}

void IndicatorManager::onUpdate() {
  if (!counted_.empty() && !claimPlaying() && inputs() != counted_) UpdateIndicators();
}

}  // namespace pinrise
