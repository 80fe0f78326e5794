/*
 * Runs the skins screen: browsing the ball and pin tabs, showing what the viewed skin costs or
 * needs, and buying or choosing it. A viewed skin passes through updateSkinUI, which writes the
 * two side previews, the highlight, the price label and the buy button; updateCenterSkin then
 * copies the next-side preview to the centre, at once or when the slide's animation event arrives.
 * The highlight doubles as the buy button's target, so one skin at most should be lit. While a
 * slide plays, browsing, tab changes and picks are ignored. Ownership is kept by skin name in two
 * lists stored in the profile.
 */
#include "progression/SkinsScreenManager.h"

#include <algorithm>
#include <optional>

#include "economy/PlayerInfoManager.h"
#include "economy/WalletChange.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/LocalizedText.h"
#include "platform/Log.h"
#include "platform/ScrollRect.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "profile/ProfileRanges.h"
#include "progression/ChangeSkinString.h"
#include "shared/CommaList.h"
#include "shared/GameNames.h"
#include "shared/LedgerLine.h"

namespace pinrise {

using platform::GameObject;
namespace keys = profile::keys;

namespace {

// Children of a skin button.
constexpr std::size_t kLockOverlay = 0, kPicture = 1, kHighlight = 2;
// Children of a side preview.
constexpr std::size_t kPinLock = 0, kSpecialPinLock = 1, kBallLock = 2, kSpecialBallLock = 3, kLockIcon = 4;
// The two numbers that show a special lock picture in place of the ordinary one.
constexpr int32_t kSpecialBall = 15, kSpecialPin = 13;

// The skin number is appended to this path, so button objects must be named PinSkin1, PinSkin2 and
// so on.
constexpr const char* kPinPath =
    "/MenuGUIHorizontal/SafeArea/SkinsScreen/PinsTab/SkinTabPins/ScrollArea/PinSkinButtons/PinSkin";
constexpr const char* kBallPath =
    "/MenuGUIHorizontal/SafeArea/SkinsScreen/BallsTab/SkinTabBalls/ScrollArea/BallSkinButtons/BallSkin";

struct ShardLabel {
  const char* currency;
  const char* tag;
};
constexpr ShardLabel kShardLabels[] = {
    {names::glassShards, " <sprite=3>"},
    {names::pirateShards, " <sprite=5>"},
    {names::magmaShards, " <sprite=4>"},
    {names::cyberShards, " <sprite=2>"},
};

// Null means the currency is no shard kind; held and charge use that as their test, not just for
// the label.
const ShardLabel* shardLabel(const std::string& currency) {
  for (const ShardLabel& s : kShardLabels)
    if (currency == s.currency) return &s;
  return nullptr;
}

struct ConditionText {
  const char* condition;
  profile::IntPref tier;
  const char* key;
};
// The tier key serves the purchase check in buySkinOf, the text key the label in updateSkinUI, so
// one row covers both uses.
constexpr ConditionText kConditions[] = {
    {"goldSpentTier", keys::goldSpentTier, "Achievements_2-5"},
    {"scoreboardTopTier", keys::scoreboardTopTier, "Achievements_5-5"},
    {"powerupsCollectedTier", keys::powerupsCollectedTier, "Achievements_9-5"},
};
// The tier that completes an achievement.
constexpr int32_t kLastTier = 5;

const ConditionText* condition(const std::string& name) {
  for (const ConditionText& c : kConditions)
    if (name == c.condition) return &c;
  return nullptr;
}

SkinInfo* infoOf(GameObject* skin) { return skin ? skin->getComponent<SkinInfo>() : nullptr; }

platform::Image* imageOf(GameObject* o) { return o ? o->getComponent<platform::Image>() : nullptr; }

void setActive(GameObject* o, bool active) {
  if (o) o->setActive(active);
}

void setChild(platform::Image* preview, std::size_t child, bool on) {
  if (preview) setActive(preview->gameObject().child(child), on);
}

// Reads the child's own switch, so a lock set while the screen is hidden is still reported as on.
bool childOn(platform::Image* preview, std::size_t child) {
  GameObject* c = preview ? preview->gameObject().child(child) : nullptr;
  return c && c->activeSelf();
}

void scrollToTop(GameObject* tab) {
  GameObject* inner = tab ? tab->child(0) : nullptr;
  GameObject* scroll = inner ? inner->child(0) : nullptr;
  if (auto* view = scroll ? scroll->getComponent<platform::ScrollRect>() : nullptr) view->setVerticalNormalizedPosition(1);
}

// The binding is switched back on first, because showPrice turns it off on the price label to
// write a plain number there.
void pointAt(GameObject* label, const std::string& key) {
  if (!label) return;
  if (auto* word = label->getComponent<platform::LocalizedText>()) word->setEnabled(true);
  if (auto* change = label->getComponent<ChangeSkinString>()) change->ChangeLocaleStringKey(key);
}

}  // namespace

// --- start ---------------------------------------------------------------------------------------

void SkinsScreenManager::onCreate() {
  // Read at once, so that a menu closing a screen it never drew still finds the stored choice.
  LoadSelected();
}

// The order matters: the panels must be found before LoadUnlockedSkins can hide lock overlays on
// them, and the owned lists must be filled before UpdateTabUI asks whether the viewed skin is
// bought.
void SkinsScreenManager::onStart() {
  LoadSelected();
  findByTags();
  LoadUnlockedSkins();
  UpdateTabUI();
  updateCenterSkin();
  init = true;
}

void SkinsScreenManager::onEnable() {
  // Before onStart has run there are no labels, panels or owned lists to draw from; onStart does
  // the first drawing itself.
  if (!init) return;
  UpdateTabUI();
  updateCenterSkin();
}

void SkinsScreenManager::onDisable() {
  // Closed during a slide: its animation starts over at rest when the screen shows again, and
  // would never end this one.
  if (!skinPreviewAnimationPlaying) return;
  FinishPreviewAnimation();
  // The slide's own updateCenterSkin event may not have come yet, which would leave the centre on
  // the previous skin while the index already names the new one.
  updateCenterSkin();
}

void SkinsScreenManager::LoadSelected() {
  const profile::Profile p(engine());
  // Out of range (a stored 0 among them) reads as skin 1.
  pinIndex = p.readClamped(profile::ranged::pinSkin);
  ballIndex = p.readClamped(profile::ranged::ballSkin);
}

void SkinsScreenManager::findByTags() {
  auto find = [this](const char* tag) { return engine().findWithTagIncludingInactive(tag); };
  skinTitle = find("SkinTitle");
  skinName = find("SkinName");
  skinPreview = find("SkinPreview");
  lockedIcon = find("LockedIcon");
  ballLocked = find("BallLocked");
  pinLocked = find("PinLocked");
  specialBallLocked = find("SpecialBallLocked");
  specialPinLocked = find("SpecialPinLocked");
  skinUnlockPrice = find("SkinUnlockCondition");
  pinsTab = find("PinsTab");
  ballsTab = find("BallsTab");
  ballPanels = find("BallButtons");
  pinPanels = find("PinButtons");
  // A wallet that is already set is kept; the search only fills an empty reference.
  if (!playerInfo)
    if (GameObject* manager = engine().findWithTagIncludingInactive("MenuManager"))
      playerInfo = manager->getComponent<PlayerInfoManager>();
}

// --- tabs and browsing ---------------------------------------------------------------------------

void SkinsScreenManager::UpdateTabUI() {
  // Redrawing now would change the previews under the running slide.
  if (skinPreviewAnimationPlaying) return;
  const bool pins = activeTab == "pins";
  setActive(ballsTab.get(), !pins);
  setActive(pinsTab.get(), pins);
  scrollToTop(pins ? pinsTab.get() : ballsTab.get());
  pointAt(skinTitle.get(), pins ? "Skins_Pins" : "Skins_Balls");
  // Both tabs go dark here, then refreshSkin lights the skin last viewed on the tab being opened.
  disableSkinHighlights();
  refreshSkin();
}

void SkinsScreenManager::ToggleSkinTab() {
  // Tested here as well as in UpdateTabUI: otherwise activeTab would flip while the screen went on
  // showing the other tab.
  if (skinPreviewAnimationPlaying) return;
  activeTab = activeTab == "pins" ? "balls" : "pins";
  UpdateTabUI();
}

void SkinsScreenManager::disableSkinHighlights() {
  for (GameObject* o : engine().findAllWithTag("SkinHighlight"))
    if (platform::Image* i = imageOf(o)) i->setEnabled(false);
  // The hidden tab's too: a ring left on there would be bought by the buy button on its return.
  for (GameObject* panels : {ballPanels.get(), pinPanels.get()})
    if (panels)
      for (GameObject* skin : panels->children())
        if (platform::Image* i = imageOf(skin->child(kHighlight))) i->setEnabled(false);
}

// Draws the active tab's viewed skin again. With no button for that number the details stay as
// they were, and the centre is still copied from the side preview.
void SkinsScreenManager::refreshSkin() {
  GameObject* skin = activeTab == "pins" ? GetSkin("pin", selectedPinIndex) : GetSkin("ball", selectedBallIndex);
  if (skin) updateSkinUI(*skin);
  updateCenterSkin();
}

void SkinsScreenManager::selectSkin(GameObject& skin) {
  if (skinPreviewAnimationPlaying) return;
  updateSkinUI(skin);
  updateCenterSkin();
}

void SkinsScreenManager::nextSkin() {
  if (skinPreviewAnimationPlaying) return;
  const bool pins = activeTab == "pins";
  // A reference, so the step is kept even when no button exists for the new number and the next
  // press moves on from there.
  int32_t& viewed = pins ? selectedPinIndex : selectedBallIndex;
  const int32_t total = pins ? totalPinSkins : totalBallSkins;
  // Wraps past the end: with a total of 13, viewing 13 gives 14 > 13 and so returns to 1, while 12
  // goes to 13.
  viewed = viewed + 1 > total ? 1 : viewed + 1;
  if (GameObject* skin = GetSkin(pins ? "pin" : "ball", viewed)) updateSkinUI(*skin);
  // The centre is not updated here; it keeps the old skin until the animation's updateCenterSkin
  // event, while the side previews already carry the new one.
  if (auto* a = gameObject().getComponent<platform::Animator>()) a->setTrigger("skinPreviewNext");
  // Stays set until the FinishPreviewAnimation event, or until the screen is disabled.
  skinPreviewAnimationPlaying = true;
}

void SkinsScreenManager::prevSkin() {
  if (skinPreviewAnimationPlaying) return;
  const bool pins = activeTab == "pins";
  int32_t& viewed = pins ? selectedPinIndex : selectedBallIndex;
  const int32_t total = pins ? totalPinSkins : totalBallSkins;
  // Wraps the other way: from 1, 1 - 1 is below 1 and gives the total.
  viewed = viewed - 1 < 1 ? total : viewed - 1;
  if (GameObject* skin = GetSkin(pins ? "pin" : "ball", viewed)) updateSkinUI(*skin);
  if (auto* a = gameObject().getComponent<platform::Animator>()) a->setTrigger("skinPreviewPrev");
  skinPreviewAnimationPlaying = true;
}

void SkinsScreenManager::FinishPreviewAnimation() { skinPreviewAnimationPlaying = false; }

// The names must match the events placed in the slide animations; true tells the caller the event
// was handled here.
bool SkinsScreenManager::onAnimationEvent(std::string_view name) {
  if (name == "updateCenterSkin") {
    updateCenterSkin();
    return true;
  }
  if (name == "FinishPreviewAnimation") {
    FinishPreviewAnimation();
    return true;
  }
  return false;
}

// --- what the viewed skin shows ------------------------------------------------------------------

void SkinsScreenManager::updateCenterSkin() {
  // The next-side preview is the source for both picture and locks, so updateSkinUI has to write
  // it first. Without it the centre is left untouched.
  platform::Image* next = nextSkinPreview.get();
  if (!next) return;
  if (platform::Image* center = imageOf(skinPreview.get())) center->sprite = next->sprite;
  setActive(lockedIcon.get(), childOn(next, kLockIcon));
  setActive(ballLocked.get(), childOn(next, kBallLock));
  setActive(pinLocked.get(), childOn(next, kPinLock));
  setActive(specialPinLocked.get(), childOn(next, kSpecialPinLock));
  setActive(specialBallLocked.get(), childOn(next, kSpecialBallLock));
}

void SkinsScreenManager::showKey(const std::string& key) { pointAt(skinUnlockPrice.get(), key); }

void SkinsScreenManager::showPrice(const std::string& text) {
  GameObject* label = skinUnlockPrice.get();
  if (!label) return;
  // Numbers are not translated: the binding lets go of the label while it shows one.
  if (auto* word = label->getComponent<platform::LocalizedText>()) word->setEnabled(false);
  if (auto* t = label->getComponent<platform::Text>()) t->setText(text);
}

void SkinsScreenManager::setBuyLook(const platform::Sprite& sprite, float alpha) {
  platform::Image* button = buyButton.get();
  if (!button) return;
  // An empty sprite changes the opacity alone and keeps the button's present picture.
  if (sprite) button->sprite = sprite;
  button->color.a = alpha;
}

int32_t SkinsScreenManager::held(const std::string& currency) const {
  if (!shardLabel(currency)) return 0;
  // The live wallet comes first; the stored balance stands in when there is none. A currency that
  // is no shard kind counts as 0, gems included.
  if (const PlayerInfoManager* wallet = playerInfo.get()) return wallet->availableShards(currency);
  const std::optional<profile::IntPref> stored = names::walletKeyFor(currency);
  return stored ? profile::Profile(engine()).get(*stored) : 0;
}

// Makes this skin the viewed one and redraws all that depends on it except the centre. An owned
// skin shows Select or Selected; otherwise an unlock condition is shown in preference to a price.
void SkinsScreenManager::updateSkinUI(GameObject& skin) {
  const SkinInfo* r = infoOf(&skin);
  if (!r) return;
  lastSkin = &skin;
  disableSkinHighlights();
  const bool ball = r->skinType == "ball";
  (ball ? selectedBallIndex : selectedPinIndex) = r->skinNumber;

  pointAt(skinName.get(), r->skinName);
  platform::Image* picture = imageOf(skin.child(kPicture));
  // Both sides get the same picture, so a slide in either direction brings in the viewed skin.
  for (platform::Image* side : {prevSkinPreview.get(), nextSkinPreview.get()})
    if (side && picture) side->sprite = picture->sprite;
  if (platform::Image* highlight = imageOf(skin.child(kHighlight))) highlight->setEnabled(true);

  if (SkinAlreadyBought(r->skinType, r->skinName)) {
    // Clears children 0 to 4, the four lock pictures and the lock icon.
    for (platform::Image* side : {prevSkinPreview.get(), nextSkinPreview.get()})
      for (std::size_t c = kPinLock; c <= kLockIcon; ++c) setChild(side, c, false);
    // With ballIndex 3, viewing ball 3 dims the button to 0.5 and reads Selected; viewing an owned
    // ball 4 gives full opacity and Select.
    const bool chosen = (ball ? ballIndex : pinIndex) == r->skinNumber;
    showKey(chosen ? "Skins_Selected" : "Skins_Select");
    setBuyLook(equipButtonSprite, chosen ? 0.5f : 1.0f);
    return;
  }

  // Undoes the 0.5 a chosen skin may have left, even on the paths below that return without
  // setting a button picture.
  setBuyLook(nullptr, 1.0f);
  for (platform::Image* side : {prevSkinPreview.get(), nextSkinPreview.get()}) {
    setChild(side, kLockIcon, true);
    setChild(side, kBallLock, ball && r->skinNumber != kSpecialBall);
    setChild(side, kSpecialBallLock, ball && r->skinNumber == kSpecialBall);
    setChild(side, kPinLock, !ball && r->skinNumber != kSpecialPin);
    setChild(side, kSpecialPinLock, !ball && r->skinNumber == kSpecialPin);
  }
  // A sold skin needs this field empty: the record's default "n/a" counts as a condition, matches
  // no row, and ends in the log line with no price shown.
  if (!r->unlockCondition.empty()) {
    const ConditionText* c = condition(r->unlockCondition);
    if (!c) {
      log().write("(updateSkinUI) INCORRECT UNLOCK CONDITION!");
      return;
    }
    showKey(c->key);
    setBuyLook(achievementButtonSprite, 1.0f);
    return;
  }
  if (r->currencyType.empty()) return;
  const std::string price = std::to_string(r->skinPrice);
  if (r->currencyType == names::coins) {
    showPrice(price + " <sprite=1>");
    setBuyLook(achievementButtonSprite, 1.0f);
  } else if (r->currencyType == names::gems) {
    showPrice(price + " <sprite=0>");
    setBuyLook(gemButtonSprite, 1.0f);
  } else if (const ShardLabel* shard = shardLabel(r->currencyType)) {
    // Shows the balance beside the price: 30 glass shards held against a price of 50 reads "30 /
    // 50" and then the shard's sprite tag.
    showPrice(std::to_string(held(r->currencyType)) + " / " + price + shard->tag);
    setBuyLook(shardButtonSprite, 1.0f);
  } else {
    log().write("(updateSkinUI) INCORRECT CURRENCY TYPE!");
  }
}

// --- the catalogue -------------------------------------------------------------------------------

std::vector<std::string>* SkinsScreenManager::listOf(const std::string& skinType) {
  if (skinType == "ball") return &ballsUnlocked;
  if (skinType == "pin") return &pinsUnlocked;
  return nullptr;
}

void SkinsScreenManager::LoadUnlockedSkins() {
  const profile::Profile p(engine());
  pinsUnlocked = splitCommaList(p.get(keys::pinsUnlocked));
  ballsUnlocked = splitCommaList(p.get(keys::ballsUnlocked));
  // The overlays follow the lists, so they are refreshed once both are read.
  RefreshSkinUnlocks();
}

void SkinsScreenManager::SaveUnlockedSkins() {
  profile::Profile p(engine());
  p.set(keys::pinsUnlocked, joinCommaList(pinsUnlocked));
  p.set(keys::ballsUnlocked, joinCommaList(ballsUnlocked));
  p.save();
}

bool SkinsScreenManager::SkinAlreadyBought(const std::string& skinType, const std::string& name) {
  const std::vector<std::string>* list = listOf(skinType);
  if (!list) {
    log().write("(SkinAlreadyBought) UNKNOWN SKIN TYPE!");
    return false;
  }
  // Ownership goes by name, not number, so renaming a skin in content would make its owners lose
  // it.
  return std::find(list->begin(), list->end(), name) != list->end();
}

// Adds the name without looking for it first, so callers must have checked SkinAlreadyBought; a
// repeat would be listed and counted twice. The lists are saved before the screen is redrawn as
// owned.
void SkinsScreenManager::UnlockSkin(const std::string& skinType, const std::string& name) {
  std::vector<std::string>* list = listOf(skinType);
  if (!list) return;
  list->push_back(name);
  profile::Profile p(engine());
  p.set(keys::skinsBoughtStat, p.get(keys::skinsBoughtStat) + 1);
  p.save();
  SaveUnlockedSkins();
  RefreshSkinUnlocks();
  if (GameObject* shown = lastSkin.get()) updateSkinUI(*shown);
  updateCenterSkin();
}

GameObject* SkinsScreenManager::GetSkin(const std::string& skinType, int32_t skinNumber) const {
  const char* path = skinType == "pin" ? kPinPath : skinType == "ball" ? kBallPath : nullptr;
  if (!path) return nullptr;
  // The tab not shown is inactive, and its buttons are still reached: the path is walked by name.
  const std::string_view full(path);
  // Splits the path at its second slash: for pins that is index 18, so the root name is the 17
  // letters "MenuGUIHorizontal". The rest, from SafeArea on, plus the number is searched under
  // that root.
  const std::size_t rootEnd = full.find('/', 1);
  const std::string_view rootName = full.substr(1, rootEnd - 1);
  for (GameObject* root : engine().roots())
    if (root->name() == rootName) return root->find(std::string(full.substr(rootEnd + 1)) + std::to_string(skinNumber));
  return nullptr;
}

void SkinsScreenManager::buyPinSkin(int32_t skinNumber) { buySkinOf("pin", skinNumber); }
void SkinsScreenManager::buyBallSkin(int32_t skinNumber) { buySkinOf("ball", skinNumber); }

// Takes the price from the wallet and reports whether it was paid. An empty currency is refused,
// so a skin that is not sold falls through to its unlock condition in buySkinOf.
bool SkinsScreenManager::charge(const std::string& currency, int32_t price, const std::string& skinId) {
  PlayerInfoManager* wallet = playerInfo.get();
  // A negative price would turn the deduction below into a gift, since -price is what gets
  // applied.
  if (!wallet || price < 0) return false;
  // The wallet's own balances, not what a counting label shows; and only a charge the wallet
  // really made pays, so a second press cannot spend what the first one took.
  if (currency != names::gems && !shardLabel(currency)) return false;
  // Holding 30 against a price of 50 stops here, before the wallet is touched.
  if ((currency == names::gems ? wallet->availableGems : held(currency)) < price) return false;
  const std::optional<int64_t> paid = applyToWallet(wallet, currency, -price);
  if (!paid) return false;
  // The ledger records the amount the wallet reports, not the price asked.
  LedgerLine("skin", skinId).add(currency, *paid).write(log());
  return true;
}

// One entry for three outcomes: an owned skin is chosen, a sold one is paid for, and one with a
// completed achievement is unlocked free of charge. When none applies, the skin is just shown
// again.
void SkinsScreenManager::buySkinOf(const std::string& skinType, int32_t skinNumber) {
  GameObject* skin = GetSkin(skinType, skinNumber);
  const SkinInfo* r = infoOf(skin);
  if (!r) return;
  if (SkinAlreadyBought(skinType, r->skinName)) {
    skinSelect(*skin);
    return;
  }
  // The unlock depends on charge succeeding, so a refused payment leaves the lists as they were.
  if (charge(r->currencyType, r->skinPrice, skinType + "#" + std::to_string(skinNumber))) UnlockSkin(skinType, r->skinName);
  // A record that also names a met condition is unlocked once, not twice.
  if (const ConditionText* c = condition(r->unlockCondition);
      c && !SkinAlreadyBought(skinType, r->skinName) && profile::Profile(engine()).get(c->tier) == kLastTier)
    UnlockSkin(skinType, r->skinName);
  updateSkinUI(*skin);
  updateCenterSkin();
}

// Changes the chosen index in memory and redraws; it writes nothing to the profile. Ownership is
// not checked here, so callers must have done it.
void SkinsScreenManager::skinSelect(GameObject& skin) {
  const SkinInfo* r = infoOf(&skin);
  if (!r) return;
  if (r->skinType == "pin") pinIndex = r->skinNumber;
  else if (r->skinType == "ball") ballIndex = r->skinNumber;
  updateSkinUI(skin);
  updateCenterSkin();
}

void SkinsScreenManager::buySkin() {
  const bool pins = activeTab == "pins";
  GameObject* buttons = pins ? pinPanels.get() : ballPanels.get();
  if (!buttons) return;
  // The lit highlight picks the skin. Its number is then looked up again by object name, so the
  // number in a button's name and in its record must agree, or another skin would be bought.
  for (GameObject* skin : buttons->children()) {
    const SkinInfo* r = infoOf(skin);
    const platform::Image* highlight = imageOf(skin->child(kHighlight));
    if (!r || !highlight || !highlight->enabled()) continue;
    if (pins)
      buyPinSkin(r->skinNumber);
    else
      buyBallSkin(r->skinNumber);
  }
}

// Only hides overlays, and does not put one back: a skin missing from the lists keeps whatever its
// overlay shows.
void SkinsScreenManager::RefreshSkinUnlocks() {
  for (auto [panels, type] : {std::pair{ballPanels.get(), "ball"}, std::pair{pinPanels.get(), "pin"}}) {
    if (!panels) continue;
    for (GameObject* skin : panels->children())
      if (const SkinInfo* r = infoOf(skin); r && SkinAlreadyBought(type, r->skinName)) setActive(skin->child(kLockOverlay), false);
  }
}

}  // namespace pinrise
