/*
 * Draws the day's five quests, builds their cards, shows their progress and hands out rewards and
 * chests. StartDay runs once: it draws a new set or rebuilds the cards from the stored names, then
 * fills them in through UpdateQuests, which later refreshes use alone. The profile holds the
 * lasting state, with the drawn quests, claimed quests and claimed chests as comma lists, while
 * questList holds only the cards on screen. Claims are therefore written to the profile first, and
 * the next UpdateQuests makes the screen follow.
 */
#include "progression/QuestManager.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "economy/ChestManager.h"
#include "progression/AchievementManager.h"
#include "economy/CollectAnimationManager.h"
#include "economy/PlayerInfoManager.h"
#include "economy/WalletChange.h"
#include "menu/MenuUIManager.h"
#include "platform/Animator.h"
#include "platform/CultureFormat.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "profile/Profile.h"
#include "shared/AudioManager.h"
#include "shared/CommaList.h"
#include "shared/GameNames.h"
#include "shared/LedgerLine.h"

namespace pinrise {

using platform::GameObject;
using platform::Task;
namespace keys = profile::keys;

namespace {

// The silver chest's "/ 5" in UpdateQuests and the card positions in CreateQuest count on this
// number too, so they must change with it.
constexpr std::size_t kQuestsPerDay = 5;
constexpr std::size_t kFill = 3, kProgressText = 4, kClaim = 5, kClaimed = 8;
constexpr std::size_t kPanelCounter = 0, kPanelClaim = 1, kPanelClaimed = 2;
// A claim animation that never reports its length must not hold the next claim out for good.
constexpr float kLongestClaimWait = 5;

// An unknown rarity gives an empty pool, which drawQuestNames passes over like one that is used
// up.
std::span<const char* const> poolOf(std::string_view rarity) {
  if (rarity == "common") return commonQuests;
  if (rarity == "rare") return rareQuests;
  if (rarity == "epic") return epicQuests;
  return {};
}

// The order matches the index worked out from the roll in drawQuestNames.
constexpr const char* kRarities[] = {"common", "rare", "epic"};

bool listed(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// A null object is skipped, which lets UpdateQuests pass missing panels and parts straight in.
void setShown(GameObject* o, bool shown) {
  if (o) o->setActive(shown);
}

void setText(GameObject* o, const std::string& text) {
  if (auto* t = o ? o->getComponent<platform::Text>() : nullptr) t->setText(text);
}

GameObject* fillOf(GameObject& card) {
  GameObject* track = card.child(kFill);
  GameObject* holder = track ? track->child(0) : nullptr;
  return holder ? holder->child(0) : nullptr;
}

// The counter text sits at child path 0 / 1 / 0 of a chest panel; a missing link gives null, which
// setText accepts.
GameObject* panelCounter(GameObject* panel) {
  GameObject* a = panel ? panel->child(kPanelCounter) : nullptr;
  GameObject* b = a ? a->child(1) : nullptr;
  return b ? b->child(0) : nullptr;
}

}  // namespace

// Returns names without repeats. While the tutorial step is below 4, the last slot is kept for the
// tutorial quest.
std::vector<std::string> drawQuestNames(platform::Random& random, int32_t tutorialStep) {
  std::vector<std::string> list;
  for (std::size_t slot = 0; slot < kQuestsPerDay; ++slot) {
    if (slot == kQuestsPerDay - 1 && tutorialStep < 4) {
      list.emplace_back("tutQ1");
      break;
    }
    // The upper bound is left out, as with the pool index below, so the roll is 1 to 100: up to 60
    // is common, 61 to 90 rare, 91 to 100 epic. A roll of 75 picks a rare quest.
    const int32_t roll = random.range(1, 101);
    std::size_t rarity = roll <= 60 ? 0 : roll <= 90 ? 1 : 2;
    // The rolled pool, or the next one round that still has a name not drawn.
    for (std::size_t tried = 0; tried < 3; ++tried, rarity = (rarity + 1) % 3) {
      const std::span<const char* const> pool = poolOf(kRarities[rarity]);
      // This check is what lets the loop below end: it runs only on a pool with at least one name
      // left. At most four names are drawn before the last slot, so they can use up one pool of
      // four but not two.
      if (std::all_of(pool.begin(), pool.end(), [&](const char* n) { return listed(list, n); })) continue;
      std::string name;
      do name = pool[std::size_t(random.range(0, int32_t(pool.size())))];
      while (listed(list, name));
      list.push_back(std::move(name));
      break;
    }
  }
  return list;
}

// Searches only while one of the two is still missing, so it is cheap to call before each use.
void QuestManager::findMenu() {
  if (playerInfo_ && chestManager_) return;
  if (GameObject* menu = engine().findWithTagIncludingInactive("MenuManager")) {
    playerInfo_ = menu->getComponent<PlayerInfoManager>();
    chestManager_ = menu->getComponent<ChestManager>();
  }
}

// started_ makes repeated calls harmless and tells onEnable that there are cards to refresh.
void QuestManager::StartDay() {
  if (started_) return;
  started_ = true;
  findMenu();
  CheckQuests();
  UpdateQuests();
}

void QuestManager::onStart() { StartDay(); }

// Before StartDay has run there are no cards to update, so only the opening animation is started.
void QuestManager::onEnable() {
  // A claim cut short by a close has already stored and paid; only its animation was lost.
  if (started_) UpdateQuests();
  openingTask_ = startTask(OpeningAnimations());
}

Task QuestManager::OpeningAnimations() {
  // One frame on, when the cards' animators have started over with the screen shown: a trigger
  // set before that would be forgotten.
  co_await platform::nextFrame();
  StartQuestsAnimation();
  StartAchievementsAnimation();
}

void QuestManager::onDisable() {
  // Hiding the screen ends its tasks: a flag they would have cleared must not outlive them.
  claimAnimationPlaying = false;
}

void QuestManager::onUpdate() {
  if (engine().devKeys && engine().input().keyWentUp(platform::Key::Q)) UpdateQuests();
}

// A new set is drawn when no names are stored, no draw date is stored or the day has changed;
// otherwise the cards are rebuilt from the stored names and the progress is kept.
void QuestManager::CheckQuests() {
  profile::Profile stored(engine());
  const bool newDraw =
      stored.get(keys::savedQuests).empty() || stored.get(keys::lastGeneratedQuests).empty() || HasMidnightPassed();
  GenerateQuests(newDraw);
}

bool QuestManager::HasMidnightPassed() {
  const std::string last = profile::Profile(engine()).get(keys::lastGeneratedQuests);
  if (last.empty()) return true;
  const auto drawn = platform::parseGeneralDateTime(last, platform::currentCulture());
  if (!drawn) {
    // Another culture's text, or damage: the day of the draw is unknown, so today is a new one.
    log().write("(HasMidnightPassed) UNREADABLE DATE OF THE LAST QUESTS, DRAWING NEW ONES: " + last);
    return true;
  }
  // Calendar days are compared, not hours: a set drawn at 23:50 is out of date at 00:05. A clock
  // set back to before the draw keeps the current set.
  return engine().clock().today() > drawn->date;
}

// The card count returns to 0 because CreateQuest works out each position from it.
void QuestManager::removeCards() {
  for (platform::Ref<GameObject>& card : questList)
    if (GameObject* c = card.get()) c->destroy();
  questList.clear();
  createdQuestAmount = 0;
}

void QuestManager::GenerateQuests(bool newQuests) {
  profile::Profile stored(engine());
  if (newQuests) {
    const std::vector<std::string> list = drawQuestNames(engine().random(), stored.get(keys::tutorialStep));
    stored.set(keys::savedQuests, joinCommaList(list));
    // The text must stay readable to HasMidnightPassed and GiveQuestReward, which parse it with
    // the same culture setting; change the format in all three places together.
    stored.set(keys::lastGeneratedQuests,
               platform::formatGeneralDateTime(engine().clock().localNow(), platform::currentCulture()));
    // Called after the new names and date are set, so that the save at its end comes after them.
    // It also clears the old claims and most of the counters the new quests measure.
    ResetQuestStats();
  }
  // A set is built whole: the cards of an earlier one go first.
  removeCards();
  const std::string saved = stored.get(keys::savedQuestsForCards);
  // The earlier cards are already gone here, so this leaves the screen without quests.
  if (saved == "error") {
    log().write("(GenerateQuests) QUESTS HAVE NOT BEEN LOADED!");
    return;
  }
  for (const std::string& name : splitCommaList(saved)) CreateQuest(name);
}

// The position of the name in questTemplateNames is also the index into questTemplates, so the two
// must keep the same order: "coinQ1" is entry 3 in both. An unknown name is logged and makes no
// card.
void QuestManager::CreateQuest(const std::string& questName) {
  const auto at = std::find(questTemplateNames.begin(), questTemplateNames.end(), questName);
  if (at == questTemplateNames.end()) {
    log().write("(CreateQuest) INCORRECT QUEST NAME!");
    return;
  }
  const GameObject* original = questTemplates[std::size_t(at - questTemplateNames.begin())].get();
  GameObject* area = questScrollArea.get();
  if (!original || !area) return;
  GameObject& card = engine().instantiate(*original, area);
  // Cards are stacked from the bottom up, 218 apart: the first is placed at y -386.5 - 872 =
  // -1258.5 and the fifth at -386.5.
  if (auto* r = card.getComponent<platform::RectTransform>())
    r->anchoredPosition = {540, -386.5f - 218.0f * float(4 - createdQuestAmount)};
  ++createdQuestAmount;
  // Each new card goes in front of the ones made before it, so the child order runs from the top
  // card down, and QuestsAnimationHandler opens them in that order.
  card.setSiblingIndex(1);
  questList.emplace_back(&card);
}

void QuestManager::ResetQuestStats() {
  profile::Profile stored(engine());
  stored.set(keys::coinsCollectedStat, 0);
  stored.set(keys::gemsCollectedStat, 0);
  stored.set(keys::pupsCollectedStat, 0);
  const int32_t step = stored.get(keys::tutorialStep);
  // The levels the lesson asks for are the ones the player has just played.
  if (step != 2 && step != 3) stored.set(keys::segmentsFinishedStat, 0);
  // Without this, a quest name drawn again would show as claimed at once, and the old claims would
  // still count towards the chests.
  stored.set(keys::claimedQuests, "");
  stored.set(keys::claimedRewardChests, "");
  stored.save();
}

// Redraws the cards and then the two chest panels from the profile. It changes no stored value, so
// it can be called at any time.
void QuestManager::UpdateQuests() {
  profile::Profile stored(engine());
  const std::vector<std::string> claimed = splitCommaList(stored.get(keys::claimedQuests));
  const std::vector<std::string> chests = splitCommaList(stored.get(keys::claimedRewardChests));
  for (const platform::Ref<GameObject>& ref : questList) {
    GameObject* card = ref.get();
    if (!card || card->destroyPending()) continue;
    const QuestInfo* quest = card->getComponent<QuestInfo>();
    if (!quest) continue;
    const QuestKind* kind = questKind(quest->questType);
    if (!kind) {
      log().write("(UpdateQuests) UNKNOWN QUEST TYPE! " + quest->questType);
      return;
    }
    const int32_t p = stored.get(kind->counter);
    const int32_t n = quest->questAmount;
    GameObject* fill = fillOf(*card);
    auto* fillRect = fill ? fill->getComponent<platform::RectTransform>() : nullptr;
    if (p < n) {
      // When both positions are negative, the difference of their absolute values is the distance
      // the fill travels. With empty at -1000 and full at -400, for example, 5 of 20 gives -1000 +
      // 0.25 * 600 = -850.
      const float x = p == 0 ? emptyProgressBarValue
                             : emptyProgressBarValue + (float(p) / float(n)) *
                                                           (std::abs(emptyProgressBarValue) - std::abs(fullProgressBarValue));
      if (fillRect) fillRect->anchoredPosition.x = x;
      setText(card->child(kProgressText), std::to_string(p) + " / " + std::to_string(n));
    } else {
      if (fillRect) fillRect->anchoredPosition.x = fullProgressBarValue;
      setText(card->child(kProgressText), std::to_string(n) + " / " + std::to_string(n));
      setShown(card->child(kClaim), true);
    }
    // Comes after the progress step because a claimed quest has usually reached its target, and
    // the button just shown must be hidden again.
    if (listed(claimed, quest->questName)) {
      setShown(card->child(kClaim), false);
      setShown(card->child(kClaimed), true);
    }
  }
  const std::size_t c = claimed.size();
  GameObject* panels = questRewardChests.get();
  GameObject* bronze = panels ? panels->child(0) : nullptr;
  GameObject* silver = panels ? panels->child(1) : nullptr;
  // Bronze needs two claimed quests and its text stops there, so three claims still read "2 / 2";
  // silver needs all five.
  setText(panelCounter(bronze), c >= 3 ? "2 / 2" : std::to_string(c) + " / 2");
  setText(panelCounter(silver), std::to_string(c) + " / 5");
  auto part = [](GameObject* panel, std::size_t k) { return panel ? panel->child(k) : nullptr; };
  if (c < 2) {
    for (GameObject* panel : {bronze, silver}) {
      setShown(part(panel, kPanelClaim), false);
      setShown(part(panel, kPanelClaimed), false);
    }
  } else {
    // With 3 quests claimed, bronze gets its button while silver shows neither button nor mark.
    setShown(part(bronze, kPanelClaim), true);
    if (c < 5) {
      setShown(part(silver, kPanelClaim), false);
      setShown(part(silver, kPanelClaimed), false);
    } else {
      setShown(part(silver, kPanelClaim), true);
    }
  }
  // Runs last so that a chest already taken loses the button the count above has just given it. An
  // unknown chest name finds no panel and changes nothing.
  for (const std::string& chest : chests) {
    GameObject* panel = chest == names::bronze ? bronze : chest == names::silver ? silver : nullptr;
    setShown(part(panel, kPanelClaim), false);
    setShown(part(panel, kPanelClaimed), true);
  }
}

// The counter is set to 1, not raised, so further calls for the same rarity leave it there. An
// unknown rarity is logged and nothing is refreshed.
void QuestManager::StartAdQuest(const std::string& rarity) {
  profile::Profile stored(engine());
  if (rarity == "common") stored.set(keys::commonAdWatched, 1);
  else if (rarity == "rare") stored.set(keys::rareAdWatched, 1);
  else if (rarity == "epic") stored.set(keys::epicAdWatched, 1);
  else {
    log().write("(StartAdQuest) INCORRECT QUEST RARITY!");
    return;
  }
  UpdateQuests();
}

// The card is the parent of the button the UI has selected, so this works only as that button's
// press handler. The quest joins the claimed list before it is paid, and GiveQuestReward calls
// save after both.
void QuestManager::ClaimQuest() {
  if (claimAnimationPlaying) return;
  GameObject* pressed = engine().ui().currentSelected();
  GameObject* card = pressed ? pressed->parent() : nullptr;
  const QuestInfo* quest = card ? card->getComponent<QuestInfo>() : nullptr;
  if (!quest) return;
  AddToClaimedQuests(quest->questName);
  playSound(names::sound::quest);
  GiveQuestReward(*quest);
  if (auto* animation = card->getComponent<platform::Animator>()) animation->setTrigger("claim");
  claimAnimationPlaying = true;
  log().write("claimAnimationPlaying : True");
  stopTask(claimTask_);
  claimTask_ = startTask(QuestClaimHandler(card));
}

Task QuestManager::QuestClaimHandler(platform::Ref<GameObject> card) {
  // One frame first, so that the trigger has moved the card into its claim state.
  co_await platform::nextFrame();
  // Half a second on top of the animation's length: a claim state of 1.2 seconds waits 1.7, and
  // the longest wait is 5.5. A card without an animator, or with a single layer, waits just the
  // half second.
  float wait = 0.5f;
  if (GameObject* c = card.get())
    if (auto* animation = c->getComponent<platform::Animator>(); animation && animation->layerCount() > 1)
      wait += std::clamp(animation->currentState(1).length, 0.0f, kLongestClaimWait);
  co_await platform::waitSeconds(wait);
  // The claimed card loses its button before the flag is cleared and the next claim is let in.
  UpdateQuests();
  claimAnimationPlaying = false;
  log().write("finished playing");
}

void QuestManager::GiveQuestReward(const QuestInfo& claimedQuest) {
  profile::Profile stored(engine());
  // Claiming the tutorial quest in step 3 moves the tutorial on. The new step and progress are
  // stored before the menu is told, so it finds them already changed if it reads the profile.
  if (claimedQuest.questName == "tutQ1" && stored.get(keys::tutorialStep) == 3) {
    stored.set(keys::tutorialProgress, 0);
    stored.set(keys::tutorialStep, 4);
    if (GameObject* menu = engine().findWithTagIncludingInactive("MenuManager"))
      if (auto* ui = menu->getComponent<MenuUIManager>()) ui->manageTutorialProgress(1);
  }
  findMenu();
  PlayerInfoManager* wallet = playerInfo_.get();
  auto* collect = wallet ? wallet->gameObject().getComponent<CollectAnimationManager>() : nullptr;
  if (claimedQuest.rewardType == names::coins || claimedQuest.rewardType == names::gems) {
    if (collect) {
      if (claimedQuest.rewardType == names::coins)
        collect->StartCoinsCollectAnimation();
      else
        collect->StartGemsCollectAnimation();
    }
    // The draw date becomes part of the ledger entry's name, which tells apart the same quest
    // claimed on different days; an unreadable date is written as "?".
    const auto drawn = platform::parseGeneralDateTime(stored.get(keys::lastGeneratedQuests), platform::currentCulture());
    LedgerLine("quest", claimedQuest.questName + "@" + (drawn ? ledgerDate(drawn->date) : std::string("?")))
        .add(claimedQuest.rewardType, applyToWallet(wallet, claimedQuest.rewardType, claimedQuest.rewardAmount).value_or(0))
        .write(log());
  } else {
    log().write("(GiveQuestReward) INCORRECT REWARD TYPE!");
  }
  stored.save();
}

// Each name added also counts towards the chests, since UpdateQuests takes the length of this list
// as the number of quests claimed.
void QuestManager::AddToClaimedQuests(const std::string& questName) {
  profile::Profile stored(engine());
  stored.set(keys::claimedQuests, appendToCommaList(stored.get(keys::claimedQuests), questName));
}

void QuestManager::AddToClaimedRewardChests(const std::string& chestType) {
  profile::Profile stored(engine());
  stored.set(keys::claimedRewardChests, appendToCommaList(stored.get(keys::claimedRewardChests), chestType));
}

void QuestManager::ClaimRewardChest(const std::string& type) {
  profile::Profile stored(engine());
  const int32_t step = stored.get(keys::tutorialStep);
  // Chests cannot be claimed in tutorial step 3, nor in step 4 while its progress is 1; the press
  // then changes nothing.
  if (step == 3 || (step == 4 && stored.get(keys::tutorialProgress) == 1)) return;
  AddToClaimedRewardChests(type);
  playSound(names::sound::chestUnlock);
  findMenu();
  if (ChestManager* chests = chestManager_.get()) {
    // The chest is queued before the queue is started, so the start already finds it there.
    chests->addToChestQueue(type);
    chests->startChestQueue();
  }
  UpdateQuests();
}

// Draws a new set whatever the date. The draw date is rewritten as well, so the next change of day
// is counted from now.
void QuestManager::ReplaceQuests() {
  ResetQuestStats();
  GenerateQuests(true);
  UpdateQuests();
}

void QuestManager::StartAchievementsAnimation() {
  if (AchievementManager* achievements = achievementManager.get()) achievements->StartAchievementsAnimation();
}

// An opening still under way is stopped, so its remaining triggers do not mix with the new run.
void QuestManager::StartQuestsAnimation() {
  stopTask(openTask_);
  openTask_ = startTask(QuestsAnimationHandler(0.03f));
}

Task QuestManager::QuestsAnimationHandler(float delay) {
  GameObject* area = questScrollArea.get();
  if (!area) co_return;
  std::vector<platform::Ref<GameObject>> cards;
  // The "Quest" tag picks the cards out from the area's other children, and cards about to be
  // destroyed are left out so they take up no delay. Refs are kept because a card can go away
  // during the waits; five cards at 0.03 are all open after about 0.15 seconds.
  for (GameObject* child : area->children())
    if (child->tag() == "Quest" && !child->destroyPending()) cards.emplace_back(child);
  for (platform::Ref<GameObject>& card : cards) {
    co_await platform::waitSeconds(delay);
    if (GameObject* c = card.get())
      if (auto* animation = c->getComponent<platform::Animator>()) animation->setTrigger("open");
  }
}

}  // namespace pinrise
