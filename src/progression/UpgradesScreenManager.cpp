/*
 * Sells upgrade levels and keeps the rows on screen, the level and value members and the profile
 * in step. On creation the levels come from the profile, and refreshing each row then fills the
 * matching value from its level record. A purchase runs through price check and payment, level
 * increase, refresh and save, in that order. Upgrades are addressed by name throughout, resolved
 * by the kind table for fixed facts and by levelOf and valueOf for the members that hold the
 * current state.
 */
#include "progression/UpgradesScreenManager.h"

#include <algorithm>

#include "economy/PlayerInfoManager.h"
#include "economy/WalletChange.h"
#include "menu/MenuUIManager.h"
#include "platform/Engine.h"
#include "platform/LocalizedText.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "shared/AudioManager.h"
#include "shared/GameNames.h"
#include "shared/LedgerLine.h"

namespace pinrise {

using platform::GameObject;
namespace keys = profile::keys;

namespace {

constexpr int kBar = 2;         // of an "UpgradePanel"
constexpr int kBoughtRow = 0;   // of the bar
constexpr int kNextRow = 1;
// Room the label leaves on its right for the currency icon.
constexpr float kIconRoom = 106;

GameObject* child(GameObject* parent, int32_t index) {
  return parent && index >= 0 ? parent->child(std::size_t(index)) : nullptr;
}

}  // namespace

void UpgradesScreenManager::onCreate() {
  // Without a wallet here the rows still draw, but PriceCheck returns 0 for every press, so
  // nothing can be bought.
  if (GameObject* manager = engine().findWithTagIncludingInactive("MenuManager"))
    playerInfo_ = manager->getComponent<PlayerInfoManager>();
  // The levels must be loaded before the refresh, which picks both the lit children and the values
  // by level.
  LoadUpgradeInfo();
  for (const UpgradeKind& kind : upgradeKinds) RefreshUpgradeUIState(std::string(kind.name));
}

// LoadUpgradeInfo and SaveUpgradeInfo dereference the result unchecked, so every name in
// upgradeKinds needs a branch here and in valueOf.
int32_t* UpgradesScreenManager::levelOf(std::string_view upgradeName) {
  if (upgradeName == "DoubleCoinsUpgrade") return &doubleCoinsLevel;
  if (upgradeName == "TripleScoreUpgrade") return &tripleScoreLevel;
  if (upgradeName == "CoinsMultiplierUpgrade") return &coinsMultiplierLevel;
  if (upgradeName == "ScoreMultiplierUpgrade") return &scoreMultiplierLevel;
  if (upgradeName == "LivesUpgrade") return &livesLevel;
  return nullptr;
}

float* UpgradesScreenManager::valueOf(std::string_view upgradeName) {
  if (upgradeName == "DoubleCoinsUpgrade") return &doubleCoinsValue;
  if (upgradeName == "TripleScoreUpgrade") return &tripleScoreValue;
  if (upgradeName == "CoinsMultiplierUpgrade") return &coinsMultiplierValue;
  if (upgradeName == "ScoreMultiplierUpgrade") return &scoreMultiplierValue;
  if (upgradeName == "LivesUpgrade") return &livesValue;
  return nullptr;
}

GameObject* UpgradesScreenManager::panelOf(const std::string& upgradeName) const {
  GameObject* rows = powerUpUpgrades.get();
  return rows ? rows->find("VerticalLayout/" + upgradeName + "/UpgradePanel") : nullptr;
}

GameObject* UpgradesScreenManager::barRow(GameObject* panel, int row) { return child(child(panel, kBar), row); }

// The level is the child index itself, not an offset from the current level: to price the step
// from 2 to 3 the caller passes 3.
const UpgradeInfo* UpgradesScreenManager::nextRecord(const std::string& upgradeName, int32_t level) const {
  GameObject* record = child(barRow(panelOf(upgradeName), kNextRow), level);
  return record ? record->getComponent<UpgradeInfo>() : nullptr;
}

void UpgradesScreenManager::BuyUpgrade(const std::string& upgradeName) {
  const UpgradeKind* kind = upgradeKind(upgradeName);
  int32_t* level = levelOf(upgradeName);
  if (!kind || !level) {
    log().write("(BuyUpgrade)INCORRECT UPGRADE NAME!");
    return;
  }
  // At or past the top: a level with no record above it has nothing left to sell.
  if (*level >= kind->highestLevel) return;
  // A result of 1 means the currency is already gone, so from here on the level has to be granted;
  // no early return may be added below.
  if (PriceCheck(upgradeName, std::string(kind->currency)) == 0) return;
  ++*level;
  if (upgradeName == "DoubleCoinsUpgrade") {
    profile::Profile p(engine());
    // Only the first purchase made at step 1 gets in; moving the step to 2 keeps later ones out,
    // and it moves even when no menu is found to notify.
    if (p.get(keys::tutorialStep) == 1) {
      PlayerInfoManager* wallet = playerInfo_.get();
      if (MenuUIManager* menu = wallet ? wallet->gameObject().getComponent<MenuUIManager>() : nullptr)
        menu->manageTutorialProgress(1);
      p.set(keys::tutorialStep, 2);
    }
  }
  // The refresh has to precede the save: it copies the new level's number into the value member.
  // Saved the other way round, the profile would pair the new level with the old value, and the
  // match reads only the value.
  RefreshUpgradeUIState(upgradeName);
  SaveUpgradeInfo();
  playSound(names::sound::upgrade);
}

int32_t UpgradesScreenManager::PriceCheck(const std::string& upgradeName, const std::string& currencyType) {
  PlayerInfoManager* wallet = playerInfo_.get();
  if (!wallet) return 0;
  if (wallet->animatingCurrency) {
    log().write("PREVENT CURRENCY ANIM");
    return 0;
  }
  const UpgradeKind* kind = upgradeKind(upgradeName);
  const int32_t* level = levelOf(upgradeName);
  if (!kind || !level || *level >= kind->highestLevel) return 0;
  // The price is the next level's record, whatever the button's face says.
  const UpgradeInfo* next = nextRecord(upgradeName, *level + 1);
  // A gap in the content refuses the sale instead of treating the missing price as 0.
  if (!next) {
    log().write("(PriceCheck) MISSING LEVEL RECORD!");
    return 0;
  }
  // A negative cost counts as 0, so negating the price below can never credit the wallet.
  const int32_t price = std::max(next->upgradeCost, 0);
  const auto pay = [&] {
    // The wallet can still refuse after the balance check; then no ledger line is written and the
    // caller leaves the level alone.
    const std::optional<int64_t> paid = applyToWallet(wallet, currencyType, -price);
    if (!paid) return 0;
    // BuyUpgrade raises the level only after this returns, so the level being bought is one above
    // the member: going from 2 to 3 is written as "#3".
    LedgerLine("upgrade", upgradeName + "#" + std::to_string(*level + 1)).add(currencyType, *paid).write(log());
    return 1;
  };
  if (currencyType == names::coins) {
    if (wallet->availableCoins < price) {
      log().write("NOT ENOUGH GOLD!");
      return 0;
    }
    return pay();
  }
  if (currencyType == names::gems) {
    if (wallet->availableGems < price) {
      log().write("NOT ENOUGH GEMS!");
      return 0;
    }
    return pay();
  }
  log().write("(PriceCheck) INCORRECT CURRENCY TYPE!");
  return 0;
}

// Everything is switched off first, so the result does not depend on what was lit before. At level
// 2 of 7 the bought row shows children 0 to 2, the next row shows child 3 and the button carries
// child 3's price. At level 7 the next row stays dark and the button reads as maxed.
void UpgradesScreenManager::RefreshUpgradeUIState(const std::string& upgradeName) {
  const UpgradeKind* kind = upgradeKind(upgradeName);
  const int32_t* level = levelOf(upgradeName);
  if (!kind || !level) {
    log().write("(RefreshUpgradeUISate)INCORRECT UPGRADE NAME!!!");
    return;
  }
  GameObject* panel = panelOf(upgradeName);
  GameObject* button = panel ? panel->find("UpgradeButton") : nullptr;
  GameObject* bought = barRow(panel, kBoughtRow);
  GameObject* next = barRow(panel, kNextRow);
  if (!bought || !next) return;
  DisableStates(*bought);
  DisableStates(*next);
  const int32_t l = std::clamp(*level, 0, kind->highestLevel);
  EnableSpecificState(*bought, l, true);
  // The current level's number also comes from the next row, from child l, although that child
  // stays switched off. This runs before the button check so that a row without a button still
  // gets its value.
  SetUpgradeValue(*next, l, upgradeName);
  if (!button) return;
  if (l >= kind->highestLevel) {
    RefreshUpgradePrice(*button, 0, true);
    return;
  }
  RefreshUpgradePrice(*button, EnableSpecificState(*next, l + 1, false), false);
}

void UpgradesScreenManager::RefreshUpgradePrice(GameObject& upgradeButton, int32_t newPrice, bool maxed) {
  GameObject* labelObject = upgradeButton.find("UpgradeButtonText");
  GameObject* icon = upgradeButton.find("UpgradeButtonCurrency");
  platform::Text* label = labelObject ? labelObject->getComponent<platform::Text>() : nullptr;
  platform::LocalizedText* word = labelObject ? labelObject->getComponent<platform::LocalizedText>() : nullptr;
  if (maxed || newPrice == 0) {
    // The localized word and the plain number share one label, so the word component is on for
    // this branch and off for a price.
    if (word) {
      word->setEnabled(true);
      word->setEntry(std::string(platform::localizationTableName), maxed ? "Maxed Out" : "Free");
    }
    if (label) label->margins.right = 0;
    if (icon) icon->setActive(false);
    return;
  }
  if (word) word->setEnabled(false);
  if (label) {
    label->setText(std::to_string(newPrice));
    // An inactive icon means the label may have been given the full width by the branch above, so
    // the room is restored. This must be tested before the icon is switched on; a label whose icon
    // is already showing keeps its margin.
    if (icon && !icon->activeSelf()) label->margins.right = kIconRoom;
  }
  if (icon) icon->setActive(true);
}

void UpgradesScreenManager::DisableStates(GameObject& parent) {
  for (GameObject* c : parent.children()) c->setActive(false);
}

int32_t UpgradesScreenManager::EnableSpecificState(GameObject& parent, int32_t stateNo, bool upTo) {
  if (!upTo) {
    GameObject* state = child(&parent, stateNo);
    if (!state) return 0;
    state->setActive(true);
    const UpgradeInfo* info = state->getComponent<UpgradeInfo>();
    return info ? info->upgradeCost : 0;
  }
  // The child count bounds the loop, so a row with fewer children than the level lights them all
  // and marks none.
  for (int32_t i = 0; i < int32_t(parent.childCount()) && i <= stateNo; ++i) {
    GameObject* state = parent.child(std::size_t(i));
    state->setActive(true);
    // Lit children below the current level get their marker switched off, which clears the mark
    // left by the previous level.
    if (GameObject* marker = state->child(0)) marker->setActive(i == stateNo);
  }
  return 0;
}

void UpgradesScreenManager::SetUpgradeValue(GameObject& parent, int32_t upgradeLevel, const std::string& valueType) {
  float* value = valueOf(valueType);
  if (!value) {
    log().write("(SetUpgradeValue) INCORRECT valueType!");
    return;
  }
  GameObject* record = child(&parent, upgradeLevel);
  // A missing record leaves the value as it was, and the next save stores that older number.
  if (const UpgradeInfo* info = record ? record->getComponent<UpgradeInfo>() : nullptr) *value = info->newValue;
}

// Only levels are read back; the values are refilled from the records by the refresh that follows.
void UpgradesScreenManager::LoadUpgradeInfo() {
  const profile::Profile p(engine());
  for (const UpgradeKind& kind : upgradeKinds) *levelOf(kind.name) = storedUpgradeLevel(p, kind);
}

// Writes all five upgrades whichever one was bought, so every row must have been refreshed once,
// as onCreate does; a value never refreshed is stored at its member default.
void UpgradesScreenManager::SaveUpgradeInfo() {
  profile::Profile p(engine());
  for (const UpgradeKind& kind : upgradeKinds) {
    p.set(kind.level, *levelOf(kind.name));
    p.set(kind.value, *valueOf(kind.name));
  }
  p.save();
}

// Touches the profile alone: the level members and the rows on screen keep their state until
// LoadUpgradeInfo and a refresh run.
void UpgradesScreenManager::DeleteUpgradeInfo() {
  profile::Profile p(engine());
  for (const UpgradeKind& kind : upgradeKinds) p.remove(kind.level);
}

}  // namespace pinrise
