/*
 * Draws the achievement cards from the profile's counters and claimed tiers, and pays a tier when
 * its button is pressed. A refresh rereads the profile and runs in a fixed order: title, cards,
 * then scroll height, because the height adds up the containers the card pass has just switched
 * on. A claim stores the tier, pays it, then starts a task that plays the animation and refreshes
 * again, which brings the next tier's card. claimAnimationPlaying refuses further presses until
 * that task ends or the screen is disabled.
 */
#include "progression/AchievementManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "economy/CollectAnimationManager.h"
#include "economy/PlayerInfoManager.h"
#include "economy/WalletChange.h"
#include "menu/ChangeDynamicString2Args.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "profile/Profile.h"
#include "shared/AnimationWait.h"
#include "shared/AudioManager.h"
#include "shared/GameNames.h"
#include "shared/LedgerLine.h"

namespace pinrise {

using platform::GameObject;
using platform::Task;

namespace {

constexpr std::size_t kCard = 1;
constexpr std::size_t kFill = 3, kProgressText = 4, kClaim = 5, kClaimed = 8;
// Eight kinds of five tiers. UpdateAchievements treats the pass that handles this many containers
// as the first complete one.
constexpr int32_t kContainers = 40;
constexpr int32_t kTopTier = 5;
constexpr float kRowSpacing = 290;
constexpr const char* kOwner = "AchievementManager";

// A null object is passed over, so callers can hand on a child lookup unchecked.
void setShown(GameObject* o, bool shown) {
  if (o) o->setActive(shown);
}

void setText(GameObject* o, const std::string& text) {
  if (auto* t = o ? o->getComponent<platform::Text>() : nullptr) t->setText(text);
}

// Follows the child path 3 / 0 / 0 and gives null at the first missing link, which setFill
// accepts.
GameObject* fillOf(GameObject& card) {
  GameObject* track = card.child(kFill);
  GameObject* holder = track ? track->child(0) : nullptr;
  return holder ? holder->child(0) : nullptr;
}

// The bar is filled by sliding the fill sideways, not by scaling it; its y stays as laid out.
void setFill(GameObject* fill, float x) {
  if (auto* r = fill ? platform::RectTransform::of(*fill) : nullptr) r->anchoredPosition.x = x;
}

// An object without a RectTransform adds nothing to the scroll height.
float heightOf(const GameObject& o) {
  const platform::RectTransform* r = platform::RectTransform::of(o);
  return r ? r->size().y : 0;
}

void trigger(GameObject& o, const char* name) {
  if (auto* animation = o.getComponent<platform::Animator>()) animation->setTrigger(name);
}

}  // namespace

// The row goes up after every fifth container, so the first five sit at y -137.5, the next five at
// -427.5 and the eighth kind at -2167.5. Hidden containers are counted too; skipping them would
// make the rows depend on which tiers happen to be shown.
void layOutAchievementRows(GameObject& list) {
  int row = 0, seen = 0;
  for (GameObject* container : list.children()) {
    ++seen;
    if (auto* r = platform::RectTransform::of(*container)) r->anchoredPosition = {518.5f, -137.5f - kRowSpacing * float(row)};
    if (seen % 5 == 0) ++row;
  }
}

void AchievementManager::onCreate() { RefreshAchievementsUI(); }

// Looked up ahead of the first claim; GiveQuestReward looks again if this found nothing.
void AchievementManager::onStart() {
  if (GameObject* menu = engine().findWithTagIncludingInactive("MenuManager"))
    playerInfo_ = menu->getComponent<PlayerInfoManager>();
}

void AchievementManager::onEnable() {
  // A claim cut short by a close has already stored and paid; only its animation was lost.
  RefreshAchievementsUI();
}

void AchievementManager::onDisable() {
  // Hiding the screen ends the claim's task: the flag it would have cleared must not outlive it.
  claimAnimationPlaying = false;
}

void AchievementManager::onUpdate() {
  if (engine().devKeys && engine().input().keyWentUp(platform::Key::R)) RefreshAchievementsUI();
}

void AchievementManager::RefreshAchievementsUI() {
  UpdateAchievementTitle();
  UpdateAchievements();
  UpdateScrollableArea();
}

// A kind's stored tier is the number of its tiers already claimed, so the sum over the kinds is
// the number of achievements cleared: tiers 2, 5 and 1 with the rest at 0 give 8.
void AchievementManager::UpdateAchievementTitle() {
  profile::Profile stored(engine());
  int32_t cleared = 0;
  for (const profile::AchievementKeys& kind : profile::achievementKeys) cleared += stored.get(kind.tier);
  if (ChangeDynamicString2Args* title = achievementCountText.get()) title->SetAchievements(cleared, totalAchievmentsCount);
}

// Each container is judged on its own from three numbers: the kind's counter, the card's target
// and the last claimed tier.
void AchievementManager::UpdateAchievements() {
  profile::Profile stored(engine());
  int32_t handled = 0;
  for (GameObject* container : gameObject().children()) {
    GameObject* card = container->child(kCard);
    const QuestInfo* info = card ? card->getComponent<QuestInfo>() : nullptr;
    const std::optional<profile::AchievementKeys> kind =
        info ? profile::achievementKeysFor(info->questType) : std::nullopt;
    // A container without a card, a QuestInfo or a known kind ends the pass here, and the
    // containers after it stay as they were.
    if (!kind) {
      log().write("(updateAchievments) UNKNOWN QUEST TYPE!");
      return;
    }
    // A damaged tier outside 0 to 5 would hide the kind for good; it reads as the nearest tier.
    const int32_t claimed = std::clamp(stored.get(kind->tier), 0, kTopTier);
    const int32_t p = stored.get(kind->stat);
    const int32_t n = info->questAmount;
    const int32_t t = info->questTier;
    GameObject* fill = fillOf(*card);
    GameObject* claim = card->child(kClaim);
    const bool reached = p >= n;

    // This kind has no halfway state: the bar is either full or empty, whatever the numbers behind
    // it.
    if (info->questType == "scoreboardTop") {
      setFill(fill, reached ? fullProgressBarValue : emptyProgressBarValue);
      setText(card->child(kProgressText), reached ? "1 / 1" : "0 / 1");
    } else if (reached) {
      setFill(fill, fullProgressBarValue);
      setText(card->child(kProgressText), std::to_string(n) + " / " + std::to_string(n));
    } else {
      // Here p is below n, so a positive p means a positive n and the division cannot be by zero.
      // A counter of 0 or less leaves the bar at its empty position. With the default positions
      // the travel is 1011 - 345 = 666, so 25 of 100 puts the fill at -1011 + 166.5 = -844.5.
      const float share = p > 0 ? float(p) / float(n) : 0.0f;
      setFill(fill, emptyProgressBarValue + share * (std::abs(emptyProgressBarValue) - std::abs(fullProgressBarValue)));
      setText(card->child(kProgressText), std::to_string(p) + " / " + std::to_string(n));
    }
    // At this point the button follows the target alone; the tier checks below take it away again
    // where it must not show.
    setShown(claim, reached);

    // Read before setActive changes it, since the "show" trigger is meant only for a container
    // that was hidden until now.
    const bool wasShown = container->activeSelf();
    bool shown = false;
    // With 2 tiers claimed, only the card of tier 3 is shown, as 2 + 1 == 3; tiers 1 and 2 are
    // done and 4 and 5 are still to come. Once all 5 are claimed no card can be next, so the fifth
    // stays on screen with its claimed mark.
    if (claimed == kTopTier && t == kTopTier) {
      shown = true;
      setShown(claim, false);
      setShown(card->child(kClaimed), true);
    } else if (claimed + 1 == t) {
      shown = true;
    } else if (claimed >= t || !reached) {
      setShown(claim, false);
    }
    // Otherwise a later tier whose target is met keeps its button, ready for when it comes next.
    container->setActive(shown);
    // The flag is still false throughout the first full pass, so the cards that pass switches on
    // appear without the animation.
    if (shown && !wasShown && achievementsFirstTimeLoaded) trigger(*container, "show");

    if (++handled >= kContainers) achievementsFirstTimeLoaded = true;
  }
}

// activeSelf is the container's own switch, so the totals are right even when a refresh runs while
// a parent is hidden.
void AchievementManager::CountAndCalculateActiveAchievements() {
  activeAchievementsCount = 0;
  activeAchievementsHeight = 0;
  for (const GameObject* container : gameObject().children()) {
    if (!container->activeSelf()) continue;
    ++activeAchievementsCount;
    activeAchievementsHeight += heightOf(*container);
  }
}

// Counts the siblings placed before the list in the content and stops at the list itself, which
// the active containers measure instead. The result depends on the sibling order and on the object
// name "Achievements". Without a parent both totals stay 0.
void AchievementManager::CountAndCalculateNonAchievmentItems() {
  nonAchievementItemCount = 0;
  nonAchievementItemsHeight = 0;
  const GameObject* content = gameObject().parent();
  if (!content) return;
  for (const GameObject* item : content->children()) {
    if (item->name() == "Achievements") break;
    ++nonAchievementItemCount;
    nonAchievementItemsHeight += heightOf(*item);
  }
}

void AchievementManager::UpdateScrollableArea() {
  CountAndCalculateActiveAchievements();
  CountAndCalculateNonAchievmentItems();
  totalItemCount = activeAchievementsCount + nonAchievementItemCount;
  // The padding is added once per item: 8 cards and 3 other items at the default 15 add 165.
  totalScreenHeight = nonAchievementItemsHeight + activeAchievementsHeight + float(itemPaddingValue * totalItemCount);
  GameObject* content = scrollRectHeight.get();
  if (auto* r = content ? platform::RectTransform::of(*content) : nullptr) r->sizeDelta.y = totalScreenHeight;
}

// The pressed button is taken from the UI's current selection and its parents give the card and
// the container, so this works only as the button's own press handler. Any other selection, or
// none, does nothing.
void AchievementManager::ClaimAchievement() {
  if (claimAnimationPlaying) return;
  GameObject* pressed = engine().ui().currentSelected();
  GameObject* card = pressed ? pressed->parent() : nullptr;
  GameObject* container = card ? card->parent() : nullptr;
  const QuestInfo* info = card ? card->getComponent<QuestInfo>() : nullptr;
  if (!info || !container) return;
  // A button left showing by a claim that a close cut short must not pay the same tier again.
  if (const auto kind = profile::achievementKeysFor(info->questType))
    if (profile::Profile(engine()).get(kind->tier) >= info->questTier) return;
  claimAnimationPlaying = true;
  // Stored and paid at the press: a close during the animation ends the task, never the claim.
  AdvanceAchievementTier(*info);
  playSound(names::sound::achievement);
  GiveQuestReward(*info);
  // A claim task left from before is stopped first, so two of them cannot both clear the flag.
  stopTask(claimTask_);
  claimTask_ = startTask(WaitForClaimedButton(container));
}

// Stores the card's own tier instead of adding one to the old value, so repeating the call changes
// nothing: claiming tier 3 stores 3, and tier 4 becomes the next card.
void AchievementManager::AdvanceAchievementTier(const QuestInfo& achievementInfo) {
  const std::optional<profile::AchievementKeys> kind = profile::achievementKeysFor(achievementInfo.questType);
  if (!kind) {
    log().write("(AdvanceAchievementTier) INCORRECT ACHIEVEMENT TYPE!");
    return;
  }
  profile::Profile(engine()).set(kind->tier, achievementInfo.questTier);
}

void AchievementManager::GiveQuestReward(const QuestInfo& claimedAchievement) {
  if (!playerInfo_)
    if (GameObject* menu = engine().findWithTagIncludingInactive("MenuManager"))
      playerInfo_ = menu->getComponent<PlayerInfoManager>();
  PlayerInfoManager* wallet = playerInfo_.get();
  auto* collect = wallet ? wallet->gameObject().getComponent<CollectAnimationManager>() : nullptr;
  profile::Profile stored(engine());
  if (claimedAchievement.rewardType == names::coins || claimedAchievement.rewardType == names::gems) {
    // The entry is named by kind and tier, such as scoreboardTop#1. When applyToWallet gives back
    // no amount, the line records 0.
    LedgerLine("achievement", claimedAchievement.questType + "#" + std::to_string(claimedAchievement.questTier))
        .add(claimedAchievement.rewardType,
             applyToWallet(wallet, claimedAchievement.rewardType, claimedAchievement.rewardAmount).value_or(0))
        .write(log());
    if (collect) {
      if (claimedAchievement.rewardType == names::coins)
        collect->StartCoinsCollectAnimation();
      else
        collect->StartGemsCollectAnimation();
    }
  } else {
    log().write("(GiveQuestReward) INCORRECT REWARD TYPE!");
  }
  stored.save();
}

// The container is held by a Ref and looked up again after the wait, as it may be gone by then.
// The refresh comes before the flag is cleared, so a new press is accepted only once the cards
// show the stored tier.
Task AchievementManager::WaitForClaimedButton(platform::Ref<GameObject> container) {
  co_await waitForAnimation(container, 1, 1, kOwner);
  if (GameObject* c = container.get()) trigger(*c, "claim");
  co_await waitForAnimation(container, 1, 2, kOwner);
  RefreshAchievementsUI();
  claimAnimationPlaying = false;
}

// Visible containers get "hide" at once and then "open" one after another. Stopping the earlier
// run keeps its remaining triggers out of the new one.
void AchievementManager::StartAchievementsAnimation() {
  for (GameObject* container : gameObject().children())
    if (container->activeInHierarchy()) trigger(*container, "hide");
  stopTask(openTask_);
  openTask_ = startTask(AchievementsAnimationHandler(0.04f));
}

Task AchievementManager::AchievementsAnimationHandler(float delay) {
  if (auto* r = platform::RectTransform::of(gameObject())) {
    r->setAnchors({0, 1});
    r->anchoredPosition = {540, -8688.5f};
  }
  layOutAchievementRows(gameObject());
  // The containers are copied as Refs before the first wait, because the list may change while the
  // task is suspended. Only visible ones cost a delay: with eight shown at 0.04 the last opens
  // after about 0.32 seconds.
  std::vector<platform::Ref<GameObject>> containers;
  for (GameObject* container : gameObject().children()) containers.emplace_back(container);
  for (platform::Ref<GameObject>& ref : containers) {
    GameObject* container = ref.get();
    if (!container) continue;
    // A hidden container keeps the default pose it will show with; its triggers would only wait
    // there for the next time it is shown.
    if (!container->activeInHierarchy()) continue;
    co_await platform::waitSeconds(delay);
    // Checked again, since a refresh during the wait can have hidden the container.
    if (GameObject* c = ref.get(); c && c->activeInHierarchy()) trigger(*c, "open");
  }
}

}  // namespace pinrise
