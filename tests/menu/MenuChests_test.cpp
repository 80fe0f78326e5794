/*
 * Takes the menu scene through its chest opening screen: chests are queued by grade, the queue is
 * started, and taps or the open-all button lead to an overview of the rewards. The tests then read
 * the shared state this leaves behind: stored preferences, wallet balances and the overview list.
 * Chests must be queued before the queue is started, and closing the overview returns to the
 * screen it was started from.
 */
#include <gtest/gtest.h>

#include "menu/MenuScene.h"
#include "platform/PreferenceStore.h"
#include "shared/GameNames.h"

namespace {

using testing_support::MenuScene;
namespace menuAt = pinrise::layout::menu;
namespace unbox = menuAt::chestUnbox;

const pinrise::layout::LayoutPath kTapArea{menuAt::safeArea::chestUnbox, unbox::chestArea, unbox::area::tapArea};
const pinrise::layout::LayoutPath kOverview{menuAt::safeArea::chestUnbox, unbox::overview};
const pinrise::layout::LayoutPath kOpenAll{menuAt::safeArea::chestUnbox, unbox::openAllButton};
const pinrise::layout::LayoutPath kItems = kOverview.then(unbox::overviewChild::items);

using testing_support::atStep;

// Taps the chest until the overview shows, waiting out each animation; returns the taps taken.
int tapUntilOverview(MenuScene& m, int limit = 20) {
  int taps = 0;
  // The limit ends the loop when the overview never comes up. The returned count doesn't tell the
  // two endings apart, so callers check kOverview themselves.
  while (!m.shown(kOverview) && taps < limit) {
    m.h.stepSeconds(1.2);
    m.tap(kTapArea);
    ++taps;
  }
  return taps;
}

TEST(MenuChests, AQueueOpensTapByTapOverTheScreenItStartedFrom) {
  MenuScene m(atStep(6));
  m.menu().toggleScreen("shop");
  m.h.stepSeconds(0.5);
  m.chests().addToChestQueue("bronze");
  m.chests().addToChestQueue("silver");
  m.chests().startChestQueue();
  m.h.step();
  EXPECT_EQ(m.menu().menuState, "chestunbox");
  EXPECT_FALSE(m.shown(menuAt::safeArea::shop));
  EXPECT_TRUE(m.shown(kOpenAll));
  EXPECT_TRUE(m.shown({menuAt::safeArea::chestUnbox, unbox::chestArea}));
  EXPECT_FALSE(m.shown(menuAt::path::settingsButton));

  // Two chests at one reveal tap and one finishing tap each give the lower bound of 4 below;
  // further reveal steps only raise it.
  const int taps = tapUntilOverview(m);
  EXPECT_TRUE(m.shown(kOverview));
  EXPECT_FALSE(m.shown({menuAt::safeArea::chestUnbox, unbox::chestArea}));
  // Each chest: one tap per reveal step and one that finishes it.
  EXPECT_GE(taps, 4);
  const auto* items = m.at(kItems);
  EXPECT_GT(items->childCount(), 0u);
  EXPECT_EQ(m.h.prefs->getInt("chestsOpenedStat", 0), 2);

  m.tap(kOverview.then(unbox::overviewChild::closeButton));
  m.h.step();
  EXPECT_TRUE(m.shown(menuAt::safeArea::shop));
  EXPECT_EQ(m.menu().menuState, "shop");
  EXPECT_FALSE(m.shown(menuAt::safeArea::chestUnbox));
  EXPECT_EQ(m.at(kItems)->childCount(), 0u);
  EXPECT_TRUE(m.chests().overviewList.empty());
}

TEST(MenuChests, OpenAllListsEveryRewardAndCreditsTheWallet) {
  MenuScene m(atStep(6));
  for (const char* grade : {"golden", "golden", "platinum"}) m.chests().addToChestQueue(grade);
  m.chests().startChestQueue();
  m.h.stepSeconds(1.0);
  m.tap(kOpenAll);
  EXPECT_TRUE(m.shown(kOverview));
  // One log line per entry of the overview, and each credited.
  int lines = 0;
  for (const auto& line : m.h.logLines())
    if (line.find(" : ") != std::string::npos && line.rfind("HIGHEST", 0) != 0) ++lines;
  EXPECT_EQ(std::size_t(lines), m.chests().overviewList.size());
  // Comparing a stored balance with a single entry works only while the wallet starts at zero and
  // each kind has one entry; two entries of a kind would store their sum.
  for (std::size_t i = 0; i < m.chests().overviewList.size(); ++i) {
    const std::string& kind = m.chests().overviewList[i];
    const auto key = pinrise::names::walletKeyFor(kind);
    ASSERT_TRUE(key) << kind;
    EXPECT_EQ(m.h.prefs->getInt(key->key, 0), m.chests().overviewListValues[i]) << kind;
  }
  // The counters count up to the new balances after the burst has flown.
  m.h.stepSeconds(6.0);
  EXPECT_EQ(m.wallet().shownCoins, m.wallet().availableCoins);
  EXPECT_FALSE(m.wallet().animatingCurrency);
}

TEST(MenuChests, AnEmptyQueueNeverOpensTheScreen) {
  MenuScene m(atStep(6));
  m.chests().addToChestQueue("diamond");
  EXPECT_TRUE(m.logged("(addToChestQueue) INCORRECT chestName!"));
  // The count goes up when a chest is added, not when it is opened, and even for a grade that is
  // refused.
  EXPECT_EQ(m.h.prefs->getInt("chestsOpenedStat", 0), 1);
  m.chests().startChestQueue();
  m.h.step();
  EXPECT_FALSE(m.shown(menuAt::safeArea::chestUnbox));
  EXPECT_EQ(m.menu().menuState, "home");
}

TEST(MenuChests, TheShopLessonEndsWithTheFirstOverviewClosed) {
  MenuScene m(atStep(5));
  m.menu().tutorialHandProgress = 1;
  m.chests().addToChestQueue("platinum");
  m.chests().startChestQueue();
  tapUntilOverview(m);
  ASSERT_TRUE(m.shown(kOverview));
  // Closing this overview moves the tutorial from step 5 to 6 and the hand progress from 1 to 2.
  // The menu is back on home because the queue was started there.
  m.chests().closeChestRewardOVerview();
  EXPECT_EQ(m.h.prefs->getInt("tutorialStep", 0), 6);
  EXPECT_EQ(m.menu().tutorialHandProgress, 2);
  EXPECT_EQ(m.menu().menuState, "home");
}

}  // namespace
