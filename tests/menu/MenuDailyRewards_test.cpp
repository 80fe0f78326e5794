// The daily reward in the real menu: when it is due, what the screen shows, what a claim gives and
// how a cycle ends, also from a damaged profile.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/DailyRewardsManager.h"
#include "menu/MenuScene.h"
#include "platform/Clock.h"
#include "platform/CultureFormat.h"
#include "platform/PreferenceStore.h"
#include "shared/CommaList.h"
#include "shared/GameNames.h"

namespace {

using testing_support::atStep;
using testing_support::MenuScene;
namespace menuAt = pinrise::layout::menu;
namespace dayItem = menuAt::dailyRewards::dayItem;
using platform::PreferenceStore;

// The month is fixed at March 2026, so cases differ only in day and time of day.
platform::LocalDateTime at(int day, int hour, int minute, int second = 0) {
  platform::LocalDateTime t;
  t.date = {2026, 3, day};
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}

// The clock holds an instant, so the local time is converted through the clock's own zone; another
// zone could move a case across midnight.
void setNow(MenuScene& m, const platform::LocalDateTime& local) { m.h.clock.set(m.h.clock.zone().fromLocal(local)); }

pinrise::DailyRewardsManager& daily(MenuScene& m) {
  return *m.h.engine->findWithTagIncludingInactive("MenuManager")->getComponent<pinrise::DailyRewardsManager>();
}

// Days count from 1 but the row's children from 0: day 5 is child 4.
bool partShown(MenuScene& m, int day, int part) {
  return m.shown(menuAt::path::dailyRewardDays.then(pinrise::layout::LayoutPath{day - 1, part}));
}

// Which day shows today's highlight (0 for none) and how many show the claimed mark.
std::pair<int, int> todayAndClaimed(MenuScene& m) {
  int today = 0, claimed = 0;
  for (int day = 1; day <= pinrise::dailyReward::cycleDays; ++day) {
    // A second highlight turns the result into -1, which no expected day equals, and further ones
    // keep it there: highlights on days 4 and 7 give 4, then -1.
    if (partShown(m, day, dayItem::todayHighlight)) today = today ? -1 : day;
    if (partShown(m, day, dayItem::claimedMark)) ++claimed;
  }
  return {today, claimed};
}

// The kinds the placeholder days give, in day order.
std::vector<std::string> placeholderKinds(MenuScene& m) {
  std::vector<std::string> kinds;
  for (int day : {3, 9, 12, 16}) {
    auto* item = m.at(menuAt::path::dailyRewardDays.then(pinrise::layout::LayoutPath{day - 1}));
    // A day without an item adds an empty kind, so the list keeps its four places and the
    // comparison with the stored kinds fails on that day.
    kinds.push_back(item ? item->getComponent<pinrise::DailyRewardInfo>()->rewardType : "");
  }
  return kinds;
}

// Accepts just what a cycle can use: four kinds, one for each placeholder day, all of them shard
// kinds. Repeats are allowed.
bool fourKnownKinds(const std::string& stored) {
  const auto kinds = pinrise::splitCommaList(stored);
  if (kinds.size() != 4) return false;
  for (const auto& k : kinds)
    if (!pinrise::dailyReward::isShardKind(k)) return false;
  return true;
}

TEST(MenuDailyRewards, NextClaimOpensAtTheLocalMidnightAfterTheLast) {
  MenuScene m(atStep(0));
  struct Case {
    const char* name;
    std::string stamp;
    platform::LocalDateTime now;
    int32_t expected;
  };
  // Claimed one minute before midnight, so the next day's case is due after a single minute: the
  // local date decides, not 24 hours gone by.
  const std::string lateClaim = platform::formatTimestamp(at(10, 23, 59));
  const Case cases[] = {
      {"never claimed", "", at(10, 12, 0), 1},
      {"same day, a second before midnight", lateClaim, at(10, 23, 59, 59), 0},
      {"the next midnight", lateClaim, at(11, 0, 0), 1},
      {"days skipped", lateClaim, at(17, 8, 0), 1},
      {"clock moved back a day", lateClaim, at(9, 23, 0), 0},
      {"unreadable stamp", "the tenth of March", at(10, 12, 0), 1},
  };
  // All cases share one scene. That works because asking for availability claims nothing, and each
  // case sets both the stamp and the clock again.
  for (const Case& c : cases) {
    m.h.prefs->setString("lastDailyReward", c.stamp);
    setNow(m, c.now);
    EXPECT_EQ(daily(m).IsDailyRewardAvailable(), c.expected) << c.name;
  }
  EXPECT_TRUE(m.logged("(IsDailyRewardAvailable) UNREADABLE LAST REWARD: the tenth of March, REWARD AVAILABLE"));
}

TEST(MenuDailyRewards, ShownAtMenuStartFromTheSecondLessonOn) {
  struct Case {
    int step;
    bool claimedToday;
    bool shown;
  };
  const Case cases[] = {{0, false, false}, {1, false, false}, {2, false, true}, {5, false, true},
                        {6, false, true},  {7, false, true},  {6, true, false}};
  for (const Case& c : cases) {
    MenuScene m([&](PreferenceStore& p) {
      p.setInt("tutorialStep", c.step);
      // The stamp has to fall on the same local day as the scene's clock, or the reward would be
      // due again and the last case would fail.
      if (c.claimedToday)
        p.setString("lastDailyReward",
                    platform::formatTimestamp(platform::TimeZone::fixed(0).toLocal(testing_support::defaultTestInstant())));
    });
    m.h.step(2);
    EXPECT_EQ(m.shown(menuAt::safeArea::dailyRewards), c.shown) << "step " << c.step;
    EXPECT_EQ(m.menu().menuState, c.shown ? "dailyrewards" : "home") << "step " << c.step;
    // Offered once per menu start; the first lessons keep it for later.
    EXPECT_EQ(m.menu().dailyRewardWaiting(), !c.claimedToday && c.step < 2) << "step " << c.step;
  }
}

TEST(MenuDailyRewards, AFirstClaimGivesDayOneAndClosesTheScreen) {
  // The step is written directly because the reward screen must come up here; scenes made with
  // atStep(6) start on home.
  MenuScene m([](PreferenceStore& p) { p.setInt("tutorialStep", 6); });
  ASSERT_TRUE(m.shown(menuAt::safeArea::dailyRewards));
  EXPECT_EQ(todayAndClaimed(m), std::make_pair(1, 0));
  const std::string drawn = m.h.prefs->getString("generatedDailyShards", "");
  EXPECT_TRUE(fourKnownKinds(drawn));
  // The stored list is in day order: its first kind belongs to day 3, the last to day 16.
  EXPECT_EQ(placeholderKinds(m), pinrise::splitCommaList(drawn));
  const int32_t coins = m.wallet().availableCoins;

  m.tap(menuAt::path::dailyRewardClaim);
  EXPECT_EQ(m.wallet().availableCoins, coins + 150);
  // The stored number is the day to be claimed next, so claiming day 1 leaves 2.
  EXPECT_EQ(m.h.prefs->getInt("dailyRewardDay", 0), 2);
  EXPECT_TRUE(platform::parseTimestamp(m.h.prefs->getString("lastDailyReward", "")));
  EXPECT_FALSE(m.shown(menuAt::safeArea::dailyRewards));
  EXPECT_EQ(m.menu().menuState, "home");

  // Nothing is due any more: a claim from anywhere does nothing.
  daily(m).ClaimDailyReward();
  EXPECT_EQ(m.wallet().availableCoins, coins + 150);
  EXPECT_EQ(m.h.prefs->getInt("dailyRewardDay", 0), 2);
}

TEST(MenuDailyRewards, SkippedDaysGiveTheNextDayOfTheCycle) {
  MenuScene m([](PreferenceStore& p) {
    p.setInt("tutorialStep", 6);
    p.setInt("dailyRewardDay", 5);
    // A stamp years old neither resets the cycle nor skips ahead in it. Day 5 is still next, with
    // days 1 to 4 marked as claimed.
    p.setString("lastDailyReward", "2020-01-01T09:00:00.0000000+00:00");
  });
  ASSERT_TRUE(m.shown(menuAt::safeArea::dailyRewards));
  EXPECT_EQ(todayAndClaimed(m), std::make_pair(5, 4));
  for (int day = 1; day <= 4; ++day) EXPECT_TRUE(partShown(m, day, dayItem::claimedMark)) << day;
  const int32_t gems = m.wallet().availableGems;
  // The back key presses the claim.
  m.pressBack();
  EXPECT_EQ(m.wallet().availableGems, gems + 8);
  EXPECT_EQ(m.h.prefs->getInt("dailyRewardDay", 0), 6);
}

TEST(MenuDailyRewards, TheLastDayQueuesTwoPlatinumChestsAndStartsANewCycle) {
  MenuScene m([](PreferenceStore& p) {
    p.setInt("tutorialStep", 6);
    p.setInt("dailyRewardDay", 20);
    p.setString("generatedDailyShards", "glassShards,glassShards,glassShards,glassShards");
  });
  ASSERT_EQ(todayAndClaimed(m), std::make_pair(20, 19));
  m.tap(menuAt::path::dailyRewardClaim);
  // Both chests are counted as soon as the claim queues them, before any is opened.
  EXPECT_EQ(m.h.prefs->getInt("chestsOpenedStat", 0), 2);
  EXPECT_EQ(m.menu().menuState, "chestunbox");
  EXPECT_FALSE(m.shown(menuAt::safeArea::dailyRewards));
  // The cycle ends by removing both keys instead of storing day 1. With no day stored the next
  // menu start reads day 1, and with no kinds stored it draws four new ones.
  EXPECT_FALSE(m.h.prefs->hasKey("dailyRewardDay"));
  EXPECT_FALSE(m.h.prefs->hasKey("generatedDailyShards"));
  const std::string stamp = m.h.prefs->getString("lastDailyReward", "");

  // The back key on the unbox screen leaves the day claimed once.
  m.pressBack();
  // A second claim would show in one of these three: more chests counted, a stored day, or a newer
  // stamp.
  EXPECT_EQ(m.h.prefs->getInt("chestsOpenedStat", 0), 2);
  EXPECT_FALSE(m.h.prefs->hasKey("dailyRewardDay"));
  EXPECT_EQ(m.h.prefs->getString("lastDailyReward", ""), stamp);

  // The next day: day 1 again, with four kinds drawn anew.
  m.h.clock.advance(std::chrono::hours(24));
  // The reward is offered when the menu starts, so moving the clock is not enough; the scene has
  // to be loaded again.
  m.h.engine->loadScene("MainMenu");
  m.h.step(2);
  EXPECT_EQ(todayAndClaimed(m), std::make_pair(1, 0));
  const std::string drawn = m.h.prefs->getString("generatedDailyShards", "");
  EXPECT_TRUE(fourKnownKinds(drawn));
  EXPECT_EQ(placeholderKinds(m), pinrise::splitCommaList(drawn));
}

TEST(MenuDailyRewards, ADamagedCycleReadsAsDayOneOrDrawsItsKindsAgain) {
  struct Case {
    const char* name;
    std::function<void(PreferenceStore&)> damage;
    int today;
    const char* line;
  };
  const Case cases[] = {
      {"day 0", [](PreferenceStore& p) { p.setInt("dailyRewardDay", 0); }, 1,
       "(profile) dailyRewardDay OUT OF RANGE: 0, USING 1"},
      {"day 25", [](PreferenceStore& p) { p.setInt("dailyRewardDay", 25); }, 1,
       "(profile) dailyRewardDay OUT OF RANGE: 25, USING 1"},
      {"two kinds", [](PreferenceStore& p) { p.setString("generatedDailyShards", "glassShards,cyberShards"); }, 1,
       "(LoadDailyShards) INCORRECT STORED SHARDS: glassShards,cyberShards, DRAWN AGAIN"},
      {"an unknown kind",
       [](PreferenceStore& p) {
         // Day 9 is in range, so only the kinds are replaced and the day stays. It is also a
         // placeholder day, so the claim below pays out a redrawn kind.
         p.setInt("dailyRewardDay", 9);
         p.setString("generatedDailyShards", "glassShards,goldShards,magmaShards,cyberShards");
       },
       9, "(LoadDailyShards) INCORRECT STORED SHARDS: glassShards,goldShards,magmaShards,cyberShards, DRAWN AGAIN"},
  };
  for (const Case& c : cases) {
    // The damage is done to the profile the scene starts from, so the repair and its log line come
    // from the menu's own start.
    MenuScene m([&](PreferenceStore& p) {
      p.setInt("tutorialStep", 6);
      c.damage(p);
    });
    EXPECT_EQ(todayAndClaimed(m).first, c.today) << c.name;
    EXPECT_TRUE(m.logged(c.line)) << c.name;
    EXPECT_TRUE(fourKnownKinds(m.h.prefs->getString("generatedDailyShards", ""))) << c.name;
    // Today's day is claimable and the cycle moves on from it.
    m.tap(menuAt::path::dailyRewardClaim);
    // The claim counts on from the repaired day, not the damaged one: a stored 25 reads as 1 and
    // becomes 2, while the intact 9 becomes 10.
    EXPECT_EQ(m.h.prefs->getInt("dailyRewardDay", 0), c.today + 1) << c.name;
  }
}

}  // namespace
