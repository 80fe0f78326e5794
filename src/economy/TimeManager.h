#pragma once
// The menu's clock, on the object tagged "MenuManager": counts down to the next local midnight on
// the shop and quest screens, turns the day's offers and quests over when the local date moves on while the
// menu runs, and counts down the bonus chest's wait.
//
// The next midnight is found again from the clock at every tick, so a phone that slept or a clock
// that jumped several days replaces once, and days of 23 or 25 hours count right.

#include <chrono>
#include <string>

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Task.h"
#include "platform/Text.h"

namespace pinrise {

class AdChest;
class DailyOfferManager;
class QuestManager;

class TimeManager : public platform::Behaviour<TimeManager> {
 public:
  // --- configuration ---
  platform::Ref<DailyOfferManager> dailyOfferManager;
  platform::Ref<AdChest> adChest;
  platform::Ref<QuestManager> questManager;
  // Localized labels with the time as their one argument.
  platform::Ref<platform::Text> newQuestsTimer, newOffersTimer;
  platform::Ref<platform::Text> adChestTimer;

  // --- state ---
  platform::Instant midnight{};
  std::chrono::nanoseconds timeUntilMidnight{};
  platform::Instant adChestNextOpen{};
  std::chrono::nanoseconds timeUntilNextOpen{};
  std::string nextAdChestString;

  // Starts (or starts again) the bonus chest's countdown from the stored end of its wait.
  void StartAdTimer();

  // "HH:MM:SS" of a span: its hours part (whole days are not shown), minutes and seconds; a
  // negative span shows 00:00:00.
  static std::string timeText(std::chrono::nanoseconds span);

 protected:
  void onStart() override;

 private:
  platform::Task MidnightTimer();
  platform::Task AdChestTimer();
  void showUntilMidnight();

  // The latest local date the clock has shown; a clock moved back never counts a day again.
  platform::CivilDate lastDate_{};
  platform::TaskHandle midnightTask_, adTask_;
};

}  // namespace pinrise
