/*
 * Runs two one-second countdowns, one to midnight and one to the bonus chest's opening. Each tick
 * works out the time left from the clock again instead of subtracting a second, so late ticks add
 * no drift. The midnight task runs on without end and also replaces offers and quests on a new
 * date; the chest task ends once it has reloaded the chest.
 */
#include "economy/TimeManager.h"

#include <algorithm>
#include <cstdio>

#include "economy/AdChest.h"
#include "economy/DailyOfferManager.h"
#include "platform/CultureFormat.h"
#include "progression/QuestManager.h"
#include "platform/Engine.h"
#include "platform/LocalizedText.h"
#include "platform/Log.h"
#include "profile/Profile.h"

namespace pinrise {

using namespace std::chrono;

namespace {

// A localized label gets the time as its argument, which keeps the translated text around it; a
// plain label is overwritten.
void setTime(const platform::Ref<platform::Text>& label, const std::string& text) {
  platform::Text* t = label.get();
  if (!t) return;
  if (auto* localized = t->gameObject().getComponent<platform::LocalizedText>())
    localized->setArguments({text});
  else
    t->setText(text);
}

}  // namespace

std::string TimeManager::timeText(nanoseconds span) {
  // Fractions of a second are dropped, and hours wrap at 24: 90061 seconds is a day, an hour, a
  // minute and a second, shown as 01:01:01.
  const int64_t total = span.count() <= 0 ? 0 : duration_cast<seconds>(span).count();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(total / 3600 % 24), int(total / 60 % 60), int(total % 60));
  return text;
}

void TimeManager::onStart() {
  nextAdChestString = profile::Profile(engine()).get(profile::keys::nextAdChest);
  // A draw dated after today (the clock was moved back) holds until its own date has passed.
  lastDate_ = engine().clock().today();
  if (DailyOfferManager* offers = dailyOfferManager.get())
    if (const auto drawn = offers->drawnOn()) lastDate_ = std::max(lastDate_, *drawn);
  // Drawn once here because the task waits a second before its first update.
  showUntilMidnight();
  midnightTask_ = startTask(MidnightTimer());
  if (!nextAdChestString.empty())
    if (AdChest* chest = adChest.get()) chest->ActivateAdChest();
}

void TimeManager::showUntilMidnight() {
  const platform::Clock& clock = engine().clock();
  midnight = clock.startOfDay(1);
  timeUntilMidnight = midnight - clock.now();
  const std::string text = timeText(timeUntilMidnight);
  setTime(newQuestsTimer, text);
  setTime(newOffersTimer, text);
}

platform::Task TimeManager::MidnightTimer() {
  while (true) {
    co_await platform::waitSeconds(1);
    const platform::CivilDate today = engine().clock().today();
    // With lastDate_ on the 10th and the clock set back to the 8th, nothing is replaced until the
    // 11th.
    if (today > lastDate_) {
      lastDate_ = today;
      if (DailyOfferManager* offers = dailyOfferManager.get()) offers->ReplaceOffers();
      if (QuestManager* quests = questManager.get()) quests->ReplaceQuests();
    }
    showUntilMidnight();
  }
}

void TimeManager::StartAdTimer() {
  // The earlier countdown is stopped first, so two tasks don't write the same label or both reload
  // the chest.
  stopTask(adTask_);
  adTask_ = startTask(AdChestTimer());
}

platform::Task TimeManager::AdChestTimer() {
  const std::string stored = profile::Profile(engine()).get(profile::keys::nextAdChest);
  const auto end = platform::parseTimestamp(stored);
  if (!end) {
    log().write("(StartAdTimer) UNREADABLE END OF THE BONUS CHEST'S WAIT, ENDING IT: " + stored);
    if (AdChest* chest = adChest.get()) chest->ReloadAdChest();
    co_return;
  }
  adChestNextOpen = platform::instantOf(*end);
  // If the end has already passed, the label shows 00:00:00 and the chest reloads after the first
  // one-second wait.
  timeUntilNextOpen = adChestNextOpen - engine().clock().now();
  setTime(adChestTimer, timeText(timeUntilNextOpen));
  while (true) {
    co_await platform::waitSeconds(1);
    timeUntilNextOpen = adChestNextOpen - engine().clock().now();
    if (timeUntilNextOpen <= nanoseconds::zero()) {
      if (AdChest* chest = adChest.get()) chest->ReloadAdChest();
      co_return;
    }
    setTime(adChestTimer, timeText(timeUntilNextOpen));
  }
}

}  // namespace pinrise
