#pragma once
// The two notification badges of the navigation buttons, on the object tagged "MenuManager": how
// many upgrades the player can afford now, and how many quest, chest and achievement rewards wait
// to be claimed. A badge at 0 is hidden.
//
// Besides the calls the menu makes (its start, a screen closed, a chest overview closed), the
// badges follow every change of what they count on the frame after it: the true balances, the
// upgrade levels and the claim controls shown (a purchase on an open screen, a daily reward, a
// claim once its animation is over, the quests replaced at midnight).

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace pinrise {

class PlayerInfoManager;

class IndicatorManager : public platform::Behaviour<IndicatorManager> {
 public:
  // --- configuration ---
  // The badges; child 0 of each holds its count.
  platform::Ref<platform::GameObject> upgradeIndicator;
  platform::Ref<platform::GameObject> questIndicator;
  // The upgrade rows; the parent of the quest cards; the achievements list; the quest-reward
  // chest panels. Any of them may be missing while its screen is empty.
  platform::Ref<platform::GameObject> upgradeList;
  platform::Ref<platform::GameObject> questScreen;
  platform::Ref<platform::GameObject> achList;
  platform::Ref<platform::GameObject> chestList;

  void UpdateIndicators();

  int upgradesAffordable() const;
  int rewardsToClaim() const;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  static void show(platform::GameObject* badge, int count);
  // What the counts depend on, cheap to take every frame.
  std::vector<int32_t> inputs() const;
  bool claimPlaying() const;

  std::vector<int32_t> counted_;

  platform::Ref<PlayerInfoManager> playerInfo_;
};

}  // namespace pinrise
