#pragma once
// On each menu button: turns the button's type into an action on the menu's screens or on a
// feature. Closing a screen is a short timed sequence that lets the screen's animation play
// first; during the first-play tutorial some buttons are locked until their lesson is done.

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Task.h"

namespace pinrise {

class AchievementManager;
class ChestManager;
class DailyOfferManager;
class IndicatorManager;
class MenuUIManager;
class QuestManager;

class MenuButtonReferenceManager : public platform::Behaviour<MenuButtonReferenceManager> {
 public:
  MenuButtonReferenceManager() = default;
  explicit MenuButtonReferenceManager(std::string type) : buttonType(std::move(type)) {}

  std::string buttonType;

  // Bound to the button's click.
  void ManageButton();

  // A closing sequence of this button runs now.
  bool closing() const { return isRunning(closing_); }

 protected:
  void onCreate() override;

 private:
  // Closes a screen once its animation has played, unless the tutorial holds it open.
  void startClosing(platform::Task sequence);
  platform::Task CloseLevelSelect();
  platform::Task CloseScoreboard();
  platform::Task CloseShop();
  platform::Task CloseSettings();
  platform::Task CloseUpgrades();
  platform::Task CloseQuests();
  // What CloseShop, CloseUpgrades and CloseQuests share: `screenName` closes only past the
  // tutorial's `lessonStep`, or at it once the lesson is done.
  platform::Task closeListScreen(platform::Ref<platform::GameObject> screen, std::string screenName,
                                 int lessonStep);
  int tutorialStep() const;
  // The quests screen's manager, or nullptr.
  QuestManager* questManager() const;
  AchievementManager* achievementManager() const;
  void updateHandVisibility();

  platform::Ref<ChestManager> chestManager_;
  platform::Ref<MenuUIManager> menuUIManager_;
  platform::Ref<IndicatorManager> indicatorManager_;
  platform::Ref<DailyOfferManager> dailyOfferManager_;
  platform::TaskHandle closing_;
};

}  // namespace pinrise
