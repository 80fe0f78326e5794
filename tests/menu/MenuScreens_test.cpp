#include <gtest/gtest.h>

#include "match/HintHand.h"
#include "menu/MenuScene.h"
#include "platform/PreferenceStore.h"
#include "platform/ScrollRect.h"
#include "shared/LayoutPath.h"
#include "support/LayoutCheck.h"

namespace {

using testing_support::MenuScene;
namespace menuAt = pinrise::layout::menu;
using pinrise::layout::LayoutPath;

using testing_support::atStep;

// The navigation buttons shown, as a string of 0 and 1 from button 0 to 4.
std::string navigationShown(MenuScene& m) {
  std::string shown;
  for (int i = 0; i < menuAt::navigation::count; ++i) shown += m.shown(menuAt::path::navigationRow.then(i)) ? '1' : '0';
  return shown;
}

TEST(MenuScene, EveryFixedPlaceResolves) {
  MenuScene m;
  EXPECT_EQ(testing_support::layoutFaults(&m.safeArea(), menuAt::contract), std::vector<std::string>{});
}

TEST(MenuStart, ANewPlayerLandsOnTheHomeScreenOnce) {
  MenuScene m;
  pinrise::PlayerMatchData* record = pinrise::PlayerMatchData::matchInstance;
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(m.menu().menuState, "home");
  EXPECT_TRUE(m.shown(menuAt::safeArea::home));
  for (int hidden : {menuAt::safeArea::shop, menuAt::safeArea::quests, menuAt::safeArea::chestUnbox,
                     menuAt::safeArea::levelSelect, menuAt::safeArea::dailyRewards})
    EXPECT_FALSE(m.shown(hidden)) << "SafeArea child " << hidden;
  // The first visit of the run shows the intro and marks it seen.
  EXPECT_TRUE(m.shown(menuAt::safeArea::intro));
  EXPECT_EQ(record->introScreenSeen, 1);
  EXPECT_TRUE(m.logged("HIGHEST REACHED LEVEL : 0"));
  // Step 0: the first match comes before any lesson, so no navigation yet.
  EXPECT_EQ(navigationShown(m), "00000");

  // A match played in between leaves counters in the record; the menu clears them, and the intro
  // does not show again in the same run.
  record->matchCoins = 120;
  record->currentLevel = 3;
  m.h.engine->loadScene("MainMenu");
  m.h.step(2);
  EXPECT_FALSE(m.shown(menuAt::safeArea::intro));
  EXPECT_EQ(record->matchCoins, 0);
  EXPECT_EQ(record->currentLevel, 0);
}

TEST(MenuStart, TheCountersShowTheWalletWithTheAmountRule) {
  const struct {
    int coins, gems;
    const char* coinText;
    const char* gemText;
  } cases[] = {{999, 1000, "999", "1.0k"}, {1000000, 1234567, "1.0m", "1.2m"}, {-5, 12345, "0", "12.3k"}};
  for (const auto& c : cases) {
    MenuScene m([&](platform::PreferenceStore& p) {
      p.setInt("availableCoins", c.coins);
      p.setInt("availableGems", c.gems);
    });
    auto text = [&](const LayoutPath& path) { return m.at(path)->getComponent<platform::Text>()->text(); };
    EXPECT_EQ(text(menuAt::path::coinsAmount), c.coinText) << c.coins;
    EXPECT_EQ(text(menuAt::path::gemsAmount), c.gemText) << c.gems;
  }
}

// Which screen the back key leaves, from each screen, by its close control.
TEST(BackKey, PressesTheCloseControlOfTheScreenInFront) {
  const struct {
    const char* screen;
    int place;
  } cases[] = {
      {"upgrades", menuAt::safeArea::upgrades},       {"scoreboard", menuAt::safeArea::scoreboard},
      {"shop", menuAt::safeArea::shop},               {"skins", menuAt::safeArea::skins},
      {"quests", menuAt::safeArea::quests},           {"levelselect", menuAt::safeArea::levelSelect},
  };
  // The daily rewards screen has no way out but its claim, which the back key presses (see the
  // daily rewards' tests).
  for (const auto& c : cases) {
    MenuScene m(atStep(6));
    m.menu().toggleScreen(c.screen);
    m.h.step();
    ASSERT_EQ(m.menu().menuState, c.screen);
    ASSERT_TRUE(m.shown(c.place));
    m.pressBack();
    // The scoreboard closes once its rows' reveal is over.
    m.h.stepSeconds(c.place == menuAt::safeArea::scoreboard ? 2.5 : 1.0);
    EXPECT_FALSE(m.shown(c.place)) << c.screen;
    EXPECT_EQ(m.menu().menuState, "home") << c.screen;
    EXPECT_FALSE(m.h.engine->quitRequested()) << c.screen;
  }
  {
    MenuScene m(atStep(6));
    m.menu().toggleScreen("settings");
    m.h.step();
    ASSERT_EQ(m.menu().menuState, "settings");
    m.pressBack();
    m.h.stepSeconds(1.0);
    EXPECT_FALSE(m.shown(menuAt::path::settingsScreen));
    EXPECT_EQ(m.menu().menuState, "home");
  }
  {
    MenuScene m(atStep(6));
    m.pressBack();
    EXPECT_TRUE(m.logged("app exits here"));
    EXPECT_TRUE(m.h.engine->quitRequested());
  }
}

TEST(BackKey, LeavesAChestOnlyFromItsOverviewAndPressesNothingHidden) {
  MenuScene m(atStep(6));
  m.chests().addToChestQueue("bronze");
  m.chests().startChestQueue();
  m.h.step();
  ASSERT_EQ(m.menu().menuState, "chestunbox");
  m.pressBack();
  EXPECT_EQ(m.menu().menuState, "chestunbox");
  EXPECT_FALSE(m.h.engine->quitRequested());

  // The shop's close control hidden (as a scene may hide it): the back key presses nothing.
  MenuScene n(atStep(6));
  n.menu().toggleScreen("shop");
  n.at({menuAt::safeArea::shop, menuAt::listScreen::closeButton})->setActive(false);
  n.pressBack();
  n.h.stepSeconds(1.0);
  EXPECT_TRUE(n.shown(menuAt::safeArea::shop));
}

TEST(ToggleScreen, AWrongNameOnlyLogsAndReappliesTheTutorial) {
  MenuScene m(atStep(3));
  // Hidden behind the presentation's back: the wrong name's call to the tutorial puts it right.
  m.at(menuAt::path::navigationRow.then(0))->setActive(false);
  m.menu().toggleScreen("Shop");
  EXPECT_TRUE(m.logged("(toggleScreen) INCORRECT SCREEN NAME!"));
  EXPECT_EQ(m.menu().menuState, "home");
  EXPECT_FALSE(m.shown(menuAt::safeArea::shop));
  EXPECT_EQ(navigationShown(m), "11000");
}

TEST(ToggleScreen, SettingsOverAChestFlipOnlyTheSettingsAndTheirCompanions) {
  MenuScene m(atStep(6));
  m.chests().addToChestQueue("bronze");
  m.chests().startChestQueue();
  m.h.step();
  ASSERT_EQ(m.menu().menuState, "chestunbox");
  const bool buttonBefore = m.at(menuAt::path::settingsButton)->activeSelf();
  const bool homeBefore = m.menu().homeScreen->activeSelf();
  m.menu().toggleScreen("settings");
  EXPECT_TRUE(m.at(menuAt::path::settingsScreen)->activeSelf());
  EXPECT_NE(m.at(menuAt::path::settingsButton)->activeSelf(), buttonBefore);
  EXPECT_FALSE(m.at(menuAt::path::settingsScreen.then(menuAt::settings::backdrop))->activeSelf());
  EXPECT_EQ(m.menu().homeScreen->activeSelf(), homeBefore);
  EXPECT_EQ(m.menu().menuState, "chestunbox");
}

TEST(ToggleScreen, SkinsOpenWithTheirListsAtTheTopAndWriteNothingOnTheWayBack) {
  MenuScene m(atStep(6));
  m.h.prefs->save();
  const auto scrollOf = [&](int list) {
    return m.at(LayoutPath{menuAt::safeArea::skins, list}.then(menuAt::skins::listScroll))
        ->getComponent<platform::ScrollRect>();
  };
  m.menu().toggleScreen("skins");
  m.h.step();
  EXPECT_EQ(m.menu().menuState, "skins");
  EXPECT_FLOAT_EQ(scrollOf(menuAt::skins::ballsTab)->verticalNormalizedPosition(), 1);
  m.menu().toggleScreen("skins");
  EXPECT_EQ(m.menu().menuState, "home");
  EXPECT_FALSE(m.h.prefs->hasKey("ballSkin"));
}

TEST(MenuState, TheFirstShownScreenInTheFixedOrderWins) {
  MenuScene m(atStep(6));
  auto& menu = m.menu();
  const struct {
    platform::GameObject* shown;
    const char* state;
  } order[] = {
      {menu.dailyRewardsScreen.get(), "dailyrewards"}, {menu.chestUnboxScreen.get(), "chestunbox"},
      {menu.shopScreen.get(), "shop"},                 {menu.homeScreen.get(), "home"},
      {menu.settingsScreen.get(), "settings"},         {menu.scoreboardScreen.get(), "scoreboard"},
      {menu.skinsScreen.get(), "skins"},               {menu.upgradesScreen.get(), "upgrades"},
      {menu.questsScreen.get(), "quests"},             {menu.levelSelectScreen.get(), "levelselect"},
  };
  // All shown, then each in turn hidden from the front: the next one gives the state.
  for (const auto& o : order) o.shown->setActive(true);
  for (const auto& o : order) {
    menu.updateMenuState();
    EXPECT_EQ(menu.menuState, o.state);
    o.shown->setActive(false);
  }
  // None shown: the state stays.
  menu.updateMenuState();
  EXPECT_EQ(menu.menuState, "levelselect");
}

TEST(TutorialPresentation, ShowsTheLessonsNavigationStepByStep) {
  const struct {
    int value;
    const char* navigation;
    bool homeShown;
    bool homeChild0;
  } cases[] = {
      {0, "00000", true, false}, {1, "10000", true, true}, {2, "10000", true, true}, {3, "11000", true, true},
      {4, "11000", true, true},  {5, "11100", true, true}, {6, "11111", true, true}, {-2, "11111", true, true},
      {11, "00000", false, true},
  };
  for (const auto& c : cases) {
    MenuScene m(atStep(6));
    m.menu().setTutorialUI(c.value);
    EXPECT_EQ(navigationShown(m), c.navigation) << c.value;
    EXPECT_EQ(m.menu().homeScreen->activeSelf(), c.homeShown) << c.value;
    EXPECT_EQ(m.menu().homeScreen->child(0)->activeSelf(), c.homeChild0) << c.value;
  }
  // 10 takes the stored step.
  MenuScene m(atStep(3));
  m.menu().setTutorialUI(6);
  m.menu().setTutorialUI(10);
  EXPECT_EQ(navigationShown(m), "11000");
}

TEST(TutorialPresentation, TheSettingsButtonShowsOnlyOnTheHomeScreenDuringTheLessons) {
  MenuScene m(atStep(3));
  m.menu().menuState = "quests";
  m.menu().setTutorialUI(3);
  EXPECT_FALSE(m.at(menuAt::path::homeOnlyElement)->activeSelf());
  m.menu().menuState = "home";
  m.menu().setTutorialUI(3);
  EXPECT_TRUE(m.at(menuAt::path::homeOnlyElement)->activeSelf());
}

TEST(TutorialHands, PointWhereEachStepAndProgressSays) {
  // -1: no call at all (the hand keeps what it had).
  const struct {
    int step, progress;
    int shown;  // 1 shown, 0 hidden, -1 unchanged
    platform::Vec2 anchor;
  } cases[] = {
      {1, 0, 1, {0.5f, 0}}, {1, 1, 1, {0.5f, 1}}, {1, 2, 1, {1, 1}},  {1, 3, -1, {}},
      {2, 0, 0, {0.5f, 0}}, {2, 1, 1, {1, 1}},    {3, 0, 1, {0.5f, 0}}, {3, 1, 1, {0.5f, 1}},
      {3, 2, -1, {}},       {4, 1, 0, {0.5f, 0}}, {5, 0, 1, {0.5f, 0}}, {5, 1, 1, {0.5f, 1}},
      {5, 2, 0, {0.5f, 0}}, {6, 0, 0, {0.5f, 0}}, {0, 0, -1, {}},       {7, 1, -1, {}},
  };
  for (const auto& c : cases) {
    MenuScene m(atStep(c.step));
    pinrise::HintHand& hand = *m.menu().hinthand;
    platform::GameObject& picture = *hand.gameObject().child(0);
    auto& holder = *hand.gameObject().parent()->getComponent<platform::RectTransform>();
    // A marked start, so that "no call" shows.
    picture.setActive(true);
    holder.anchorMin = {0.25f, 0.25f};
    m.menu().tutorialHandProgress = c.progress;
    m.menu().manageTutorialHands(false);
    const std::string what = "step " + std::to_string(c.step) + " progress " + std::to_string(c.progress);
    if (c.shown < 0) {
      EXPECT_TRUE(picture.activeSelf()) << what;
      EXPECT_FLOAT_EQ(holder.anchorMin.x, 0.25f) << what;
      continue;
    }
    EXPECT_EQ(picture.activeSelf(), c.shown == 1) << what;
    EXPECT_FLOAT_EQ(holder.anchorMin.x, c.anchor.x) << what;
    EXPECT_FLOAT_EQ(holder.anchorMin.y, c.anchor.y) << what;
    // Off hides the hand after the move.
    m.menu().manageTutorialHands(true);
    EXPECT_FALSE(picture.activeSelf()) << what;
  }
}

TEST(TutorialProgress, WalksThroughALessonAndIgnoresOutOfTurnCalls) {
  MenuScene m(atStep(1));
  auto& menu = m.menu();
  menu.manageTutorialProgress(1);  // not the current progress: nothing but the hand
  EXPECT_EQ(menu.tutorialHandProgress, 0);
  menu.manageTutorialProgress(0);
  EXPECT_EQ(menu.tutorialHandProgress, 1);
  menu.manageTutorialProgress(1);
  EXPECT_EQ(menu.tutorialHandProgress, 2);
  menu.manageTutorialProgress(2);
  EXPECT_EQ(menu.tutorialHandProgress, 0);
  // An even step with progress 0 is a match's goal: the menu's calls change nothing.
  MenuScene even(atStep(2));
  even.menu().manageTutorialProgress(0);
  EXPECT_EQ(even.menu().tutorialHandProgress, 0);
}

TEST(StartGame, LaunchesTheMenuBallAndThenTheFurthestLevel) {
  MenuScene m([](platform::PreferenceStore& p) {
    atStep(6)(p);
    p.setInt("levelReached", 7);
  });
  m.tap(menuAt::path::tapToPlay);
  // The counters, the navigation and the tap area go at once; the ball's run ends in the match.
  EXPECT_FALSE(m.shown(menuAt::path::tapToPlay));
  EXPECT_FALSE(m.shown(menuAt::safeArea::navigation));
  EXPECT_EQ(m.h.engine->activeSceneName(), "MainMenu");
  EXPECT_TRUE(m.h.prefs->hasKey("ballSkin"));
  m.h.stepSeconds(2.0);
  EXPECT_EQ(m.h.engine->activeSceneName(), "Level7");
  EXPECT_EQ(pinrise::PlayerMatchData::matchInstance->skippedLevels, 6);
}

TEST(UpdateText, AnUnknownTypeOnlyLogs) {
  MenuScene m;
  m.menu().updateText("shards");
  EXPECT_TRUE(m.logged("(updateText) INCORRECT TEXT TYPE!"));
}

}  // namespace
