#include "menu/IndicatorManager.h"

#include <string>

#include "economy/PlayerInfoManager.h"
#include "platform/Engine.h"
#include "platform/Text.h"

namespace pinrise {

using platform::GameObject;

namespace {

// The child's own flag: a card counts while its claim control is shown, even when the screen
// that holds it is closed.
bool childShown(const GameObject* parent, std::size_t index) {
  const GameObject* c = parent ? parent->child(index) : nullptr;
  return c && c->activeSelf();
}

constexpr std::size_t kQuestCards = 5;
constexpr std::size_t kQuestClaim = 5;    // of a quest card
constexpr std::size_t kChestPanelOpen = 1;  // of a reward-chest panel: shown while it can be claimed
constexpr std::size_t kAchievementClaim = 5;  // of an achievement card's child 1

}  // namespace

void IndicatorManager::onCreate() { playerInfo_ = gameObject().getComponent<PlayerInfoManager>(); }

int IndicatorManager::upgradesAffordable() const {
  // The walk over the upgrade rows needs their level records; a menu without upgrade rows has
  // nothing to afford.
  return 0;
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
  if (const GameObject* achievements = achList.get())
    for (const GameObject* card : achievements->children())
      if (childShown(card->child(1), kAchievementClaim)) ++total;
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
}

}  // namespace pinrise
