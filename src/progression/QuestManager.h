#pragma once
// The quests screen, on its scene object: five quests a day, each counting one daily counter up
// to a target and claimed for coins or gems; two claims unlock the bronze reward chest and five
// the silver one. A new set is drawn on the first menu start of a local day and at midnight while
// the menu runs.
//
// A card (tagged "Quest"): child 3 / 0 / 0 the progress fill, 4 the progress text, 5 the claim
// button, 8 the claimed mark. A chest panel: child 0 / 1 / 0 the counter text, 1 the claim
// button, 2 the claimed mark.
//
// The cards are the ones this manager made, not whatever a tag search finds: the screen is
// hidden most of the time, and a search that sees only shown objects would lose them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Task.h"
#include "progression/QuestInfo.h"

namespace pinrise {

class AchievementManager;
class ChestManager;
class PlayerInfoManager;

// Five different quest names for a new day. Before the quests lesson (step below 4) the fifth is
// "tutQ1". A slot whose rolled pool is used up takes a name from the next pool that still has one
// (common, rare, epic, round), so the draw always ends.
std::vector<std::string> drawQuestNames(platform::Random& random, int32_t tutorialStep);

class QuestManager : public platform::Behaviour<QuestManager> {
 public:
  // --- configuration ---
  platform::Ref<AchievementManager> achievementManager;
  // In the order of `questTemplateNames`.
  std::array<platform::Ref<platform::GameObject>, questTemplateNames.size()> questTemplates;
  platform::Ref<platform::GameObject> questScrollArea;
  platform::Ref<platform::GameObject> questRewardChests;
  float emptyProgressBarValue = -678;
  float fullProgressBarValue = -11.2f;

  // --- state ---
  std::vector<platform::Ref<platform::GameObject>> questList;
  int32_t createdQuestAmount = 0;
  bool claimAnimationPlaying = false;

  // The day's check and the first refresh; runs once, at menu start even while the screen is
  // hidden, so that the day's draw never zeroes what the day's matches have counted.
  void StartDay();
  void UpdateQuests();
  void ClaimQuest();
  void StartAdQuest(const std::string& rarity);
  void ClaimRewardChest(const std::string& type);
  void ReplaceQuests();
  void StartQuestsAnimation();
  void StartAchievementsAnimation();

 protected:
  void onStart() override;
  void onUpdate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void CheckQuests();
  void GenerateQuests(bool newQuests);
  bool HasMidnightPassed();
  void CreateQuest(const std::string& questName);
  void GiveQuestReward(const QuestInfo& claimedQuest);
  void AddToClaimedQuests(const std::string& questName);
  void AddToClaimedRewardChests(const std::string& chestType);
  void ResetQuestStats();
  void removeCards();
  platform::Task QuestClaimHandler(platform::Ref<platform::GameObject> card);
  platform::Task QuestsAnimationHandler(float delay);
  platform::Task OpeningAnimations();
  void findMenu();

  platform::Ref<PlayerInfoManager> playerInfo_;
  platform::Ref<ChestManager> chestManager_;
  platform::TaskHandle claimTask_, openTask_, openingTask_;
  bool started_ = false;
};

}  // namespace pinrise
