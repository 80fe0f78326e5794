#pragma once
// The achievements, on the list object "Achievements" inside the quests screen's scrolling
// content: eight kinds, each a lifetime counter with five tiers of rising targets. Only the next
// unclaimed tier of each kind is shown; claiming it pays and brings the following tier's card.
//
// The list's children are its 40 containers, the five tiers of one kind after one another, kind
// after kind. A container has the animation triggers "show", "hide", "open" and "claim"; its
// child 1 is the card, with its QuestInfo: child 3 / 0 / 0 the progress fill, 4 the progress
// text, 5 the claim button, 8 the claimed mark.

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Task.h"
#include "progression/QuestInfo.h"

namespace pinrise {

class ChangeDynamicString2Args;
class PlayerInfoManager;

// Puts the containers of `list` in their rows: the five tiers of a kind share one, each kind's row
// 290 below the one before.
void layOutAchievementRows(platform::GameObject& list);

class AchievementManager final : public platform::Behaviour<AchievementManager> {
 public:
  // --- configuration ---
  int32_t totalAchievmentsCount = 40;
  platform::Ref<ChangeDynamicString2Args> achievementCountText;
  platform::Ref<platform::GameObject> scrollRectHeight;
  int32_t itemPaddingValue = 15;
  float emptyProgressBarValue = -1011;
  float fullProgressBarValue = -345;

  // --- state ---
  bool achievementsFirstTimeLoaded = false;
  int32_t activeAchievementsCount = 0;
  int32_t nonAchievementItemCount = 0;
  int32_t totalItemCount = 0;
  float activeAchievementsHeight = 0;
  float nonAchievementItemsHeight = 0;
  float totalScreenHeight = 0;
  bool claimAnimationPlaying = false;

  void RefreshAchievementsUI();
  void ClaimAchievement();
  void StartAchievementsAnimation();

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  void UpdateAchievementTitle();
  void UpdateAchievements();
  void CountAndCalculateNonAchievmentItems();
  void CountAndCalculateActiveAchievements();
  void UpdateScrollableArea();
  void AdvanceAchievementTier(const QuestInfo& achievementInfo);
  void GiveQuestReward(const QuestInfo& claimedAchievement);
  platform::Task WaitForClaimedButton(platform::Ref<platform::GameObject> container);
  platform::Task AchievementsAnimationHandler(float delay);

  platform::Ref<PlayerInfoManager> playerInfo_;
  platform::TaskHandle claimTask_, openTask_;
};

}  // namespace pinrise
