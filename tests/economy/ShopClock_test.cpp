// The menu's clock in the shop: the countdown to the next local midnight and the offers turned
// over once when the date moves on, the bonus chest's one-day wait, and the lesson's free chest.

#include <gtest/gtest.h>

#include "economy/ChestManager.h"
#include "economy/ShopScene.h"
#include "menu/MenuUIManager.h"
#include "platform/AudioSource.h"
#include "platform/CultureFormat.h"
#include "platform/Text.h"
#include "shared/AudioManager.h"
#include "shared/MenuLayout.h"

namespace {

using testing_support::decemberAt;
using testing_support::ShopScene;
using namespace std::chrono;
namespace menuAt = pinrise::layout::menu;

// Turns a wall clock time in `zone` into an instant, so the Berlin cases can be written in local
// time. 23:59:58 on 27 March 2027, for example, is 22:59:58 UTC, as winter time is an hour ahead.
platform::Instant localAt(const platform::TimeZone& zone, platform::CivilDate date, int h, int m, int s) {
  platform::LocalDateTime t;
  t.date = date;
  t.hour = h;
  t.minute = m;
  t.second = s;
  return zone.fromLocal(t);
}

std::string textOf(platform::GameObject* label) { return label->getComponent<platform::Text>()->text(); }

void openShop(ShopScene& m) {
  m.manager().getComponent<pinrise::MenuUIManager>()->toggleScreen("shop");
  m.h.stepSeconds(1);
}

// Six ticks from 23:59:58 end at 00:00:04, which leaves 23:59:56 of an ordinary day. When the
// clocks go forward that night the day has 23 hours, so 22:59:56 is left.
TEST(ShopClock, TheOffersTurnOverOnceWhenTheLocalDateMovesOnHoweverFar) {
  const platform::TimeZone utc = platform::TimeZone::fixed(0);
  const platform::TimeZone berlin = *platform::TimeZone::named("Europe/Berlin");
  struct Case {
    const char* what;
    platform::TimeZone zone;
    platform::Instant start;
    // Added on top of the ticks, which carry on afterwards, so the menu has to notice the change
    // while running and not at a start.
    nanoseconds jump;  // after the first tick
    int replacements;
    const char* before;  // the countdown at the start
    const char* after;   // and after six ticks, "" not checked
    bool drawnTomorrow = false;  // the stored draw is dated after the start: the clock went back
  } cases[] = {
      {"midnight", utc, decemberAt(23, 59, 58), {}, 1, "New in 00:00:02", "New in 23:59:56"},
      {"into a 23-hour day", berlin, localAt(berlin, {2027, 3, 27}, 23, 59, 58), {}, 1, "New in 00:00:02",
       "New in 22:59:56"},
      // The hours of a 25-hour span: whole days are not shown.
      {"into a 25-hour day", berlin, localAt(berlin, {2027, 10, 30}, 23, 59, 58), {}, 1, "New in 00:00:02",
       "New in 00:59:56"},
      {"a week's jump", utc, decemberAt(10), days(7), 1, "New in 14:00:00", ""},
      {"a day back", utc, decemberAt(10), -days(1), 0, "New in 14:00:00", ""},
      {"midnight into the day of a draw made before the clock went back", utc, decemberAt(23, 59, 58), {}, 0,
       "New in 00:00:02", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShopScene m({.at = c.start, .zone = c.zone, .profile = [&](platform::PreferenceStore& p) {
                   p.setInt("tutorialStep", 6);
                   // The other cases store no draw and begin with the one the menu makes at its
                   // start.
                   if (!c.drawnTomorrow) return;
                   p.setString("generatedOffers", "coinOffer,gemOffer,coinOffer,gemOffer,coinOffer,gemOffer");
                   // Dated 10:00 on the 23rd. When the clock passes midnight into the 23rd, the
                   // draw already bears that date, so nothing is replaced.
                   p.setString("lastGeneratedOffers", platform::formatGeneralDateTime(
                                                          utc.toLocal(decemberAt(10) + days(1)), "en-US"));
                 }});
    openShop(m);
    platform::GameObject* timer = m.find("NewOffersTimer");
    // Opening the shop runs frames but leaves the wall clock alone, so the countdown still shows
    // the full time from the case's start.
    EXPECT_EQ(textOf(timer), c.before);
    int replaced = 0;
    std::string last = m.pref("lastGeneratedOffers");
    for (int i = 0; i < 6; ++i) {
      m.tick(1);
      if (i == 0) m.h.clock.advance(c.jump);
      // A draw stores its time to the second, so a repeated turnover on a later tick would change
      // the text again and be counted.
      if (m.pref("lastGeneratedOffers") != last) ++replaced;
      last = m.pref("lastGeneratedOffers");
    }
    EXPECT_EQ(replaced, c.replacements);
    EXPECT_EQ(m.offers().offerItems().size(), 6u);
    if (*c.after) {
      EXPECT_EQ(textOf(timer), c.after);
    }
  }
}

TEST(ShopClock, TheBonusChestGivesItsChestAtOnceAndWaitsADay) {
  ShopScene m({.at = decemberAt(10), .profile = [](platform::PreferenceStore& p) { p.setInt("tutorialStep", 6); }});
  openShop(m);
  platform::GameObject* take = m.find("WatchAdButton");
  EXPECT_FALSE(m.find("AdTimerPanel")->activeSelf());
  m.tap(*take);
  // Exactly 24 hours after the tap at 10:00, whatever the calendar date does, and stored with its
  // offset.
  EXPECT_EQ(m.pref("nextAdChest"), "2026-12-23T10:00:00.0000000+00:00");
  EXPECT_EQ(m.manager().getComponent<pinrise::MenuUIManager>()->menuState, "chestunbox");
  // The reveal's card sound comes with the first tap.
  m.h.stepSeconds(1.2);
  m.tap(*m.manager().getComponent<pinrise::MenuUIManager>()->chestUnboxScreen->child(menuAt::chestUnbox::chestArea)->child(
      menuAt::chestUnbox::area::tapArea));
  // Checks frame by frame because the sound starts at some point during the reveal. The loop ends
  // at the first frame in which it plays, or gives up after 120.
  bool drawn = false;
  for (int frame = 0; frame < 120 && !drawn; ++frame) {
    m.h.step();
    drawn = pinrise::AudioManager::audioInstance->cardDraw->isPlaying();
  }
  EXPECT_TRUE(drawn);
  EXPECT_FALSE(take->activeSelf());
  EXPECT_TRUE(m.find("AdTimerPanel")->activeSelf());
}

// The stored value is the end of the wait, not its start. From 10:00:02 to 04:00 the next day
// 17:59:58 remain, while an end one second before the start is already over.
TEST(ShopClock, TheBonusChestsWaitSurvivesARestartAndEndsWhenItRanOutMeanwhile) {
  struct Case {
    const char* what;
    const char* stored;
    bool waiting;         // after two seconds
    const char* timer;    // then
    bool unreadable;
  } cases[] = {
      {"taken at 04:00, now 10:00", "2026-12-23T04:00:00.0000000+00:00", true, "17:59:58", false},
      {"ran out while closed", "2026-12-22T09:59:59.0000000+00:00", false, nullptr, false},
      {"damaged", "tomorrow", false, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShopScene m({.at = decemberAt(10), .profile = [&](platform::PreferenceStore& p) {
                   p.setInt("tutorialStep", 6);
                   p.setString("nextAdChest", c.stored);
                 }});
    openShop(m);
    // Moves the wall clock along with the frames, since the remaining time is measured against the
    // clock.
    m.tick(2);
    EXPECT_EQ(m.find("AdTimerPanel")->activeSelf(), c.waiting);
    EXPECT_EQ(m.find("WatchAdButton")->activeSelf(), !c.waiting);
    EXPECT_EQ(m.pref("nextAdChest"), c.waiting ? c.stored : "");
    if (c.timer) {
      EXPECT_EQ(textOf(m.find("AdChestTimer")), c.timer);
    }
    // The whole line is compared, including the damaged value, and it must be missing for the two
    // readable dates.
    EXPECT_EQ(m.logged("(StartAdTimer) UNREADABLE END OF THE BONUS CHEST'S WAIT, ENDING IT: tomorrow"), c.unreadable);
  }
}

TEST(ShopClock, TheFreeChestShowsOnlyInTheShopLesson) {
  for (int step : {4, 5, 6}) {
    ShopScene m({.profile = [step](platform::PreferenceStore& p) { p.setInt("tutorialStep", step); }});
    openShop(m);
    // Takes the parents into account as well, so the chest counts as shown only with the shop
    // open. Steps 4 and 6 check both sides of the lesson.
    EXPECT_EQ(m.find("FreeChest")->activeInHierarchy(), step == 5) << step;
  }
}

}  // namespace
