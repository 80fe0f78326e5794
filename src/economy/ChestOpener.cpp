/*
 * Takes a queue of chest names through opening to a summed list of winnings. startChestQueue shows
 * the first chest, and each tap then goes to progressChest, which draws one reward, credits it at
 * once through creditReward and notes it in the parallel overview lists. openAllChests draws
 * whatever is left of the queue in one loop and credits one total per kind. Both paths end in
 * sortResults and openChestRewardOverview. They share the queue, currentChest and the "opened"
 * flags, which must be back to false before the next chest is opened.
 */
#include "economy/ChestOpener.h"

#include <array>
#include <limits>
#include <optional>

#include "platform/Engine.h"
#include "platform/LocalizedText.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "shared/AudioManager.h"
#include "shared/ChestOverviewLayout.h"
#include "shared/GameNames.h"
#include "shared/MatchArithmetic.h"

namespace pinrise {

using platform::GameObject;

namespace {

// Taps before the running chest or reward animation has played this far do nothing, so that a
// quick double tap cannot skip a reveal the player has not seen.
constexpr float kTapGate = 0.8f;

using names::shardKinds;

// The currencies in the order the overview lists them.
constexpr std::array<const char*, names::currencies.size()> rewardKinds = [] {
  // The pointers are later read as C strings, so each currency name has to end in a null
  // character. The order matters too: openAllChests puts coins at index 0, gems at 1 and the shard
  // kinds from 2 on.
  std::array<const char*, names::currencies.size()> kinds{};
  for (std::size_t i = 0; i < kinds.size(); ++i) kinds[i] = names::currencies[i].name.data();
  return kinds;
}();

void setActive(const platform::Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->setActive(active);
}

void setText(const platform::Ref<platform::Text>& label, const std::string& text) {
  if (platform::Text* t = label.get()) t->setText(text);
}

}  // namespace

// --- queueing and starting ----------------------------------------------------------------------

void ChestOpener::addToChestQueue(const std::string& chestName) {
  // This only checks that the name belongs to a grade. The grade's template may still be unset, in
  // which case loadNextChest produces a chest with no steps.
  if (gradeTemplate(chestName))
    chestQueue.push_back(chestName);
  else
    log().write("(addToChestQueue) INCORRECT chestName!");
  chestQueued();
}

void ChestOpener::startChestQueue() {
  // An unbox screen with no chest on it has nothing to tap and no overview to close.
  if (isChestQueueEmpty()) return;
  // The hook runs before anything changes on screen, so an opener can still see what was showing.
  chestQueueStarting();
  toggleChestOpeningScreen();
  toggleSettingsOption(false);
  // Must come before updateChestUnboxUI, which takes its pictures from currentChest.
  loadNextChest();
  setActive(screen.rewardPanel, false);
  updateChestAmountUI(true);
  updateChestUnboxUI();
  // Only ever switches the button on; it is switched off again when the queue runs out, in
  // progressChest or openAllChests.
  if (chestQueue.size() > 1) setActive(screen.openAllButton, true);
}

// Makes the head of the queue the current chest and restarts its animations. It does not touch the
// opened flags, so callers pair it with resetChestStates when they move from one chest to the
// next.
void ChestOpener::loadNextChest() {
  const platform::Ref<GameObject>* grade = chestQueue.empty() ? nullptr : gradeTemplate(chestQueue.front());
  if (!grade) {
    log().write("(loadNextChest) INCORRECT CHEST NAME!");
  } else {
    // A grade the content left without a record gives nothing rather than the previous chest's rewards.
    GameObject* record = grade->get();
    currentChest = record ? record->getComponent<ChestInfo>() : nullptr;
  }
  // Without a record there are no steps, so the tap that opens such a chest also finishes it.
  stepsLeft = currentChest ? currentChest->uniqueRewardAmount : 0;

  if (platform::Animator* chest = screen.chestAnimation.get()) {
    chest->resetTrigger("NewChest");
    chest->setTrigger("NewChest");
  }
  if (platform::Animator* effect = screen.effectAnimation.get()) {
    // An EndEffect still pending from the previous chest would end the effect that is about to
    // start.
    effect->resetTrigger("EndEffect");
    effect->setTrigger("ResetEffect");
    effect->play("ChestUnboxEffect", 0, 0);
  }
}

// Only sets flags to true, never back to false, so rewards already revealed by taps stay revealed
// when openAllChests calls it again. Once it has run, a flag that is still false proves that
// currentChest exists; the draws rely on that when they dereference it without a check.
void ChestOpener::checkInitialChestStates() {
  const ChestInfo* chest = currentChest.get();
  if (!chest || !chest->givesCoins()) coinsOpened = true;
  if (!chest || !chest->givesGems()) gemsOpened = true;
  if (!chest || !chest->givesShards()) shardsOpened = true;
}

// Clearing chestStarted also moves the tap gate back from the reward animation to the chest
// animation.
void ChestOpener::resetChestStates() {
  chestStarted = false;
  coinsOpened = false;
  gemsOpened = false;
  shardsOpened = false;
}

// --- one tap -------------------------------------------------------------------------------------

void ChestOpener::progressChest() {
  // Behind the overview nothing is left to open; a stray tap must not give the last chest again.
  if (isChestQueueEmpty()) return;
  // An unopened chest waits for its own animation, an opened one for the reward's. At 0.8 exactly
  // the tap is still ignored, at 0.81 it counts; without an animator every tap counts.
  const platform::Ref<platform::Animator>& running = chestStarted ? screen.rewardAnimation : screen.chestAnimation;
  if (const platform::Animator* animation = running.get())
    if (animation->currentState(0).normalizedTime <= kTapGate) return;

  if (!chestStarted) {
    playSound(names::sound::chestOpen);
    checkInitialChestStates();
    chestStarted = true;
    // Swaps closed for open. The finishing tap swaps them back, so each opened chest needs exactly
    // one swap of each kind.
    toggleChestSprite(false, false);
    if (platform::Animator* chest = screen.chestAnimation.get()) chest->setTrigger("SkipChestAnim");
    if (platform::Animator* effect = screen.effectAnimation.get()) {
      effect->resetTrigger("ResetEffect");
      effect->setTrigger("EndEffect");
    }
    setActive(screen.tapToContinueHint, true);
    setActive(screen.rewardPanel, true);
    updateChestAmountUI(false);
    updateChestUnboxUI();
    // The opening tap goes on to reveal the first reward.
  }

  // Finishing takes a tap of its own after the last reward. A chest with three steps that gives
  // coins, gems and shards shows 1 / 3, 2 / 3 and 3 / 3 on taps one to three, and tap four lands
  // here.
  if (stepsLeft <= 0) {
    // The chest leaves the queue only now, so until this point the front element is still the one
    // on screen.
    chestQueue.erase(chestQueue.begin());
    setActive(screen.rewardPanel, false);
    toggleChestSprite(false, false);
    if (isChestQueueEmpty()) {
      setActive(screen.tapToContinueHint, false);
      resetChestStates();
      // Merging has to come before the overview opens, because the overview creates one item per
      // list entry.
      sortResults();
      setActive(screen.openAllButton, false);
      openChestRewardOverview();
    } else {
      // The queue is already one shorter here, so the count shown is that of the chests still to
      // open, the next one included.
      updateChestAmountUI(true);
      loadNextChest();
      updateChestUnboxUI();
      setActive(screen.tapToContinueHint, false);
      resetChestStates();
    }
    return;
  }

  const ChestInfo* chest = currentChest.get();
  std::string kind;
  int32_t amount = 0;
  // The first flag still false decides the reward, which gives the fixed order coins, gems,
  // shards. A silver chest or any other grade that lacks a kind has that flag set already and
  // moves straight on to the next one.
  if (!coinsOpened) {
    kind = names::coins;
    amount = roll(chest->coinsMin, chest->coinsMax);
    coinsOpened = true;
  } else if (!gemsOpened) {
    kind = names::gems;
    amount = roll(chest->gemsMin, chest->gemsMax);
    gemsOpened = true;
  } else if (!shardsOpened) {
    const int32_t drawn = engine().random().range(0, static_cast<int32_t>(shardKinds.size()));
    if (drawn < 0 || drawn >= static_cast<int32_t>(shardKinds.size())) {
      log().write("(progressChest) INCORRECT SHARD TYPE HAS BEEN ROLLED!");
      return;
    }
    kind = shardKinds[static_cast<std::size_t>(drawn)];
    amount = chest->skinShards;
    shardsOpened = true;
  }
  // With more steps than rewards the extra steps replay the last reward's cue and give nothing.
  if (!kind.empty()) {
    // Both lists grow together, since the overview pairs them by index.
    overviewList.push_back(kind);
    overviewListValues.push_back(amount);
    if (platform::Image* icon = screen.rewardIcon.get())
      if (const platform::Sprite* sprite = iconFor(kind)) icon->sprite = *sprite;
    setText(screen.rewardAmountText, std::to_string(amount));
    // Set before the call so that creditReward can tell which grade the reward came from.
    creditedChest = chestQueue.empty() ? std::string() : chestQueue.front();
    creditReward(kind, amount);
  }

  if (platform::Animator* reward = screen.rewardAnimation.get()) reward->setTrigger("NewReward");
  // Steps count down but are shown counting up: with a total of 3 and 2 left before this tap, the
  // label reads 3 - 2 + 1, so 2 / 3.
  const int32_t before = stepsLeft;
  stepsLeft = before - 1;
  const int32_t total = chest ? chest->uniqueRewardAmount : 0;
  setText(screen.stepText, std::to_string(total - before + 1) + " / " + std::to_string(total));
}

// --- everything at once --------------------------------------------------------------------------

void ChestOpener::openAllChests() {
  // Besides having nothing to give, an empty queue would make the erase at the end of the loop
  // undefined.
  if (isChestQueueEmpty()) return;
  setActive(screen.tapToContinueHint, false);
  std::array<int32_t, 6> totals{};  // in the order of rewardKinds
  creditedChest.clear();
  // A queue of two chests is recorded as both names with one plus sign between them. It is built
  // before the loop, which empties the queue.
  for (const std::string& grade : chestQueue) creditedChest += (creditedChest.empty() ? "" : "+") + grade;

  for (;;) {
    // If the player has already tapped through part of the first chest, its flags are still set,
    // so only its remaining rewards are drawn. The later chests start with cleared flags.
    checkInitialChestStates();
    const ChestInfo* chest = currentChest.get();
    if (!coinsOpened) {
      totals[0] = saturatingAdd(totals[0], roll(chest->coinsMin, chest->coinsMax));
      coinsOpened = true;
    }
    if (!gemsOpened) {
      totals[1] = saturatingAdd(totals[1], roll(chest->gemsMin, chest->gemsMax));
      gemsOpened = true;
    }
    if (!shardsOpened) {
      const int32_t drawn = engine().random().range(0, static_cast<int32_t>(shardKinds.size()));
      // The shard kind is an index into shardKinds, shifted by 2 to skip coins and gems, so
      // shardKinds has to follow the same order as the shard entries of rewardKinds.
      if (drawn >= 0 && drawn < static_cast<int32_t>(shardKinds.size()))
        totals[2 + static_cast<std::size_t>(drawn)] = saturatingAdd(totals[2 + static_cast<std::size_t>(drawn)], chest->skinShards);
      else
        log().write("(progressChest) INCORRECT SHARD TYPE HAS BEEN ROLLED!");
      shardsOpened = true;
    }
    chestQueue.erase(chestQueue.begin());
    if (isChestQueueEmpty()) break;
    loadNextChest();
    // Without this the next pass would find all flags true and draw nothing.
    resetChestStates();
  }
  // The loop breaks out before its own reset, so the last chest's flags are cleared here for the
  // next queue.
  resetChestStates();

  for (std::size_t i = 0; i < totals.size(); ++i) {
    // Kinds that were not won get neither an overview entry nor a credit.
    if (totals[i] == 0) continue;
    overviewList.push_back(rewardKinds[i]);
    overviewListValues.push_back(totals[i]);
    creditReward(rewardKinds[i], totals[i]);
  }
  allChestsOpened();

  // Merges these totals with rewards revealed by earlier taps. If 50 coins were tapped and 200
  // came from here, the overview shows 250, while only the 200 were credited in this call.
  sortResults();
  setActive(screen.openAllButton, false);
  // Forced rather than swapped, because the chest may have been open or closed when the player
  // chose to open everything.
  toggleChestSprite(true, false);
  openChestRewardOverview();
}

// --- the overview --------------------------------------------------------------------------------

void ChestOpener::sortResults() {
  // For example, gems 5, coins 100, gems 7 becomes coins 100, gems 12. Zero sums are dropped, so a
  // reward rolled as 0 gets no entry.
  std::array<int32_t, 6> sums{};
  for (std::size_t i = 0; i < overviewList.size(); ++i) {
    std::size_t kind = 0;
    while (kind < sums.size() && overviewList[i] != rewardKinds[kind]) ++kind;
    if (kind == sums.size()) {
      log().write("(sortResults) INCORRECT REWARD TYPE!");
      continue;
    }
    if (i < overviewListValues.size()) sums[kind] = saturatingAdd(sums[kind], overviewListValues[i]);
  }
  overviewList.clear();
  overviewListValues.clear();
  for (std::size_t kind = 0; kind < sums.size(); ++kind) {
    if (sums[kind] == 0) continue;
    overviewList.push_back(rewardKinds[kind]);
    overviewListValues.push_back(sums[kind]);
  }
}

// The overview is flipped, not set, so it must be hidden when this is called. Items are only added
// here; those of an earlier overview stay in the grid until clearOverviewItems removes them.
void ChestOpener::openChestRewardOverview() {
  overviewOpening();
  toggleOverviewScreen();
  overviewOpened();
  toggleSettingsOption(true);

  GameObject* grid = screen.overviewItemGrid.get();
  const GameObject* item = overviewItemTemplate.get();
  if (!grid || !item) return;
  for (std::size_t i = 0; i < overviewList.size(); ++i) {
    GameObject& made = engine().instantiate(*item, grid);
    const int32_t amount = i < overviewListValues.size() ? overviewListValues[i] : 0;
    if (GameObject* label = layout::resolve(&made, layout::chestOverview::item::amount))
      if (auto* text = label->getComponent<platform::Text>()) text->setText(std::to_string(amount));
    const platform::Sprite* sprite = iconFor(overviewList[i]);
    if (!sprite) {
      log().write("(openChestRewardOverview) INCORRECT OVERVIEW REWARD TYPE!");
      // The entry stays in the grid with its amount and whatever icon the template carries.
      continue;
    }
    if (GameObject* icon = layout::resolve(&made, layout::chestOverview::item::icon))
      if (auto* image = icon->getComponent<platform::Image>()) image->sprite = *sprite;
  }
}

void ChestOpener::toggleOverviewScreen() {
  if (GameObject* overview = screen.overviewScreen.get()) overview->setActive(!overview->activeSelf());
}

void ChestOpener::clearOverviewItems() {
  if (GameObject* grid = screen.overviewItemGrid.get())
    for (GameObject* item : grid->children()) item->destroy();
}

// --- small routines ------------------------------------------------------------------------------

void ChestOpener::toggleChestSprite(bool forceClose, bool forceOpen) {
  GameObject* open = screen.openChestImage ? &screen.openChestImage->gameObject() : nullptr;
  GameObject* closed = screen.closedChestImage ? &screen.closedChestImage->gameObject() : nullptr;
  const auto set = [](GameObject* o, bool active) {
    if (o) o->setActive(active);
  };
  // forceClose wins when both arguments are true.
  if (forceClose) {
    set(open, false);
    set(closed, true);
  } else if (forceOpen) {
    set(open, true);
    set(closed, false);
  } else {
    // Each picture flips on its own, so a swap only works if exactly one of the two was showing
    // before.
    if (open) open->setActive(!open->activeSelf());
    if (closed) closed->setActive(!closed->activeSelf());
  }
}

void ChestOpener::updateChestUnboxUI() {
  if (isChestQueueEmpty()) {
    log().write("(updateChestUnboxUI) CHEST QUEUE IS EMPTY!");
    return;
  }
  const ChestInfo* chest = currentChest.get();
  // Without a chest record the pictures of the previous chest stay.
  if (!chest) return;
  if (platform::Image* open = screen.openChestImage.get()) {
    open->sprite = chest->chestSpriteOpen;
    // Fits the image to the sprite just assigned, so it has to follow the assignment.
    open->setNativeSize();
  }
  if (platform::Image* closed = screen.closedChestImage.get()) {
    closed->sprite = chest->chestSpriteClosed;
    closed->setNativeSize();
  }
}

void ChestOpener::updateChestAmountUI(bool shown) {
  setActive(screen.tapToOpenHint, shown);
  GameObject* left = screen.chestsLeftText.get();
  if (!left) return;
  left->setActive(shown);
  // The chest on screen counts as well, as it leaves the queue only when finished.
  const std::string count = std::to_string(chestQueue.size());
  if (auto* localized = left->getComponent<platform::LocalizedText>())
    localized->setArguments({count});
  else if (auto* text = left->getComponent<platform::Text>())
    text->setText(count);
}

void ChestOpener::toggleSettingsOption(bool value) {
  GameObject* settings = screen.settingsScreen.get();
  // The button is looked up from the settings screen's parent, so the two have to stay under the
  // same holder.
  GameObject* holder = settings ? settings->parent() : nullptr;
  // Giving up a match hides the whole HUD, this holder with it; a button shown inside a hidden
  // holder would never be seen.
  if (value && holder) holder->setActive(true);
  if (GameObject* button = layout::resolve(holder, layout::chestOverview::settings::button)) button->setActive(value);
}

void ChestOpener::toggleSettingsScreen() {
  if (GameObject* settings = screen.settingsScreen.get()) settings->setActive(!settings->activeSelf());
}

// --- helpers -------------------------------------------------------------------------------------

const platform::Ref<GameObject>* ChestOpener::gradeTemplate(const std::string& chestName) const {
  const std::optional<std::size_t> grade = names::chestGradeIndex(chestName);
  // Picks the member by index, so chestGradeSlots and names::chestGrades must keep the same order.
  // The result points into this object and may refer to an unset template.
  return grade ? &(this->*chestGradeSlots[*grade]) : nullptr;
}

// The pointer leads to a member of this opener, so it is valid no longer than the opener itself.
const platform::Sprite* ChestOpener::iconFor(const std::string& kind) const {
  if (kind == names::coins) return &coinIcon;
  if (kind == names::gems) return &gemIcon;
  if (kind == names::glassShards) return &glassShardIcon;
  if (kind == names::pirateShards) return &pirateShardIcon;
  if (kind == names::magmaShards) return &magmaShardIcon;
  if (kind == names::cyberShards) return &cyberShardIcon;
  return nullptr;
}

int32_t ChestOpener::roll(int32_t low, int32_t high) {
  // A reversed range yields its lower bound instead of a draw.
  if (high < low) return low;
  // The upper bound of the draw is excluded, hence the + 1: for 5 to 10 it asks for range(5, 11).
  if (high < std::numeric_limits<int32_t>::max()) return engine().random().range(low, high + 1);
  // The half-open draw cannot reach the largest int; widen it by hand.
  const int64_t span = static_cast<int64_t>(high) - low + 1;
  // From 1 to 2147483647 the span is 2147483647, so the remainder runs from 0 to 2147483646 and
  // the result reaches the top. 64 bits are needed because the full int range spans 4294967296
  // values.
  return static_cast<int32_t>(low + static_cast<int64_t>(engine().random().nextU32() % static_cast<uint64_t>(span)));
}

}  // namespace pinrise
