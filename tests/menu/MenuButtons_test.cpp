#include <gtest/gtest.h>

#include "economy/CollectAnimationManager.h"
#include "menu/MenuButtonReferenceManager.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "menu/MenuScene.h"
#include "platform/PreferenceStore.h"

namespace {

using testing_support::MenuScene;
namespace menuAt = pinrise::layout::menu;
using pinrise::layout::LayoutPath;

using testing_support::atStep;

const LayoutPath kShopButton = menuAt::path::navigationRow.then(menuAt::navigation::shop);
const LayoutPath kQuestsButton = menuAt::path::navigationRow.then(menuAt::navigation::quests);
const LayoutPath kUpgradesButton = menuAt::path::navigationRow.then(menuAt::navigation::upgrades);
const LayoutPath kShopClose{menuAt::safeArea::shop, menuAt::listScreen::closeButton};

// Every screen opens from its control and closes by its close control, back to home.
TEST(MenuButtons, EveryScreenOpensAndClosesFromItsControls) {
  const struct {
    LayoutPath open;
    int screen;
    LayoutPath close;
  } cases[] = {
      {kUpgradesButton, menuAt::safeArea::upgrades, {menuAt::safeArea::upgrades, menuAt::listScreen::closeButton}},
      {kQuestsButton, menuAt::safeArea::quests, {menuAt::safeArea::quests, menuAt::listScreen::closeButton}},
      {kShopButton, menuAt::safeArea::shop, kShopClose},
      {menuAt::path::navigationRow.then(menuAt::navigation::skins), menuAt::safeArea::skins,
       {menuAt::safeArea::skins, menuAt::skins::backButton}},
      {menuAt::path::navigationRow.then(menuAt::navigation::scoreboard), menuAt::safeArea::scoreboard,
       {menuAt::safeArea::scoreboard, menuAt::scoreboard::closeButton}},
      {menuAt::path::levelSelectButton, menuAt::safeArea::levelSelect,
       {menuAt::safeArea::levelSelect, menuAt::levelSelect::closeButton}},
      {menuAt::path::settingsButton, menuAt::safeArea::settingsCorner,
       menuAt::path::settingsScreen.then(menuAt::settings::closeButton)},
  };
  MenuScene m(atStep(6));
  for (const auto& c : cases) {
    m.tap(c.open);
    m.h.stepSeconds(0.5);
    const LayoutPath shown = c.screen == menuAt::safeArea::settingsCorner ? menuAt::path::settingsScreen
                                                                           : LayoutPath{c.screen};
    ASSERT_TRUE(m.shown(shown)) << "SafeArea child " << c.screen;
    EXPECT_FALSE(m.shown(menuAt::safeArea::home));
    m.tap(c.close);
    // The scoreboard closes once its rows' reveal is over.
    m.h.stepSeconds(c.screen == menuAt::safeArea::scoreboard ? 2.2 : 0.6);
    EXPECT_FALSE(m.shown(shown)) << "SafeArea child " << c.screen;
    EXPECT_TRUE(m.shown(menuAt::safeArea::home));
    EXPECT_EQ(m.menu().menuState, "home");
  }
}

TEST(MenuButtons, TheLessonsLockTheirButtons) {
  {
    // Step 5, the shop lesson: the quests and upgrades buttons only click.
    MenuScene m(atStep(5));
    auto* handler = m.at(kQuestsButton)->getComponent<pinrise::MenuButtonReferenceManager>();
    ASSERT_NE(handler, nullptr);
    handler->ManageButton();
    EXPECT_FALSE(m.shown(menuAt::safeArea::quests));
    auto* upgrades = m.at(kUpgradesButton)->getComponent<pinrise::MenuButtonReferenceManager>();
    upgrades->ManageButton();
    EXPECT_FALSE(m.shown(menuAt::safeArea::upgrades));
  }
  {
    // Step 3: the shop's close control plays its waits and leaves the shop open.
    MenuScene m(atStep(3));
    m.menu().toggleScreen("shop");
    m.h.stepSeconds(0.5);
    m.tap(kShopClose);
    m.h.stepSeconds(1.0);
    EXPECT_TRUE(m.shown(menuAt::safeArea::shop));
    EXPECT_EQ(m.menu().menuState, "shop");
  }
  {
    // Step 5 with the lesson done (hand progress 2): the shop closes.
    MenuScene m(atStep(5));
    m.menu().toggleScreen("shop");
    m.menu().tutorialHandProgress = 2;
    m.h.stepSeconds(0.5);
    m.tap(kShopClose);
    m.h.stepSeconds(1.0);
    EXPECT_FALSE(m.shown(menuAt::safeArea::shop));
    EXPECT_EQ(m.menu().tutorialHandProgress, 0);
  }
}

TEST(MenuButtons, ASecondCloseWhileClosingDoesNotReopenTheScreen) {
  MenuScene m(atStep(6));
  m.tap(kShopButton);
  m.h.stepSeconds(0.5);
  auto* close = m.at(kShopClose)->getComponent<pinrise::MenuButtonReferenceManager>();
  close->ManageButton();
  close->ManageButton();  // the double tap
  m.h.stepSeconds(1.0);
  EXPECT_FALSE(m.shown(menuAt::safeArea::shop));
  EXPECT_EQ(m.menu().menuState, "home");
  // A close whose screen is already gone (the back key got there first) changes nothing.
  close->ManageButton();
  m.h.stepSeconds(1.0);
  EXPECT_FALSE(m.shown(menuAt::safeArea::shop));
  EXPECT_TRUE(m.shown(menuAt::safeArea::home));
}

// A screen whose animation never plays out (it loops) still closes, a little later, with a line.
TEST(MenuButtons, AClosingWaitGivesUpOnAnAnimationThatNeverEnds) {
  MenuScene m(atStep(6));
  auto loop = std::make_shared<platform::AnimationClip>();
  loop->length = 1;
  loop->loop = true;
  loop->track("", platform::AnimatedProperty::Alpha).key(0, 1.0f).key(1, 1.0f);
  auto controller = std::make_shared<platform::AnimatorController>();
  controller->layers.emplace_back().states = {{"Loop", loop}};
  m.menu().shopScreen->getComponent<platform::Animator>()->setController(controller);
  m.tap(kShopButton);
  m.h.stepSeconds(0.5);
  m.tap(kShopClose);
  m.h.stepSeconds(2);
  EXPECT_TRUE(m.shown(menuAt::safeArea::shop));
  m.h.stepSeconds(20);
  EXPECT_FALSE(m.shown(menuAt::safeArea::shop));
  EXPECT_TRUE(m.logged("(MenuButtonReferenceManager) ANIMATION OF ShopScreen NEVER ENDED, GOING ON"));
}

TEST(MenuButtons, AnUnknownTypeOnlyLogs) {
  MenuScene m(atStep(6));
  pinrise::MenuButtonReferenceManager* handler =
      &m.at(kShopButton)->getComponent<pinrise::MenuButtonReferenceManager>()->gameObject()
           .addComponent<pinrise::MenuButtonReferenceManager>("shopbutton");
  m.h.step();
  handler->ManageButton();
  EXPECT_TRUE(m.logged("(ManageButton) WRONG BUTTON TYPE!"));
  EXPECT_FALSE(m.shown(menuAt::safeArea::shop));
}

TEST(MenuButtons, TheBadgesStayHiddenWithNothingToCount) {
  // Past the tutorial the free double-coins level is bought: an empty wallet affords nothing.
  MenuScene m([](platform::PreferenceStore& p) {
    atStep(6)(p);
    p.setInt("doubleCoinsLevel", 1);
  });
  EXPECT_FALSE(m.shown(menuAt::path::upgradesBadge));
  EXPECT_FALSE(m.shown(menuAt::path::questsBadge));
}

// The burst's templates and the scene's reference piles have their pieces one for one.
TEST(MenuScene, ThePilesHoldAsManyPiecesAsTheirTemplates) {
  MenuScene m;
  auto& collect = *m.h.engine->findWithTagIncludingInactive("MenuManager")->getComponent<pinrise::CollectAnimationManager>();
  ASSERT_TRUE(collect.coinPile && collect.gemPile);
  EXPECT_EQ(collect.coinPile->childCount(), collect.coinPileTemplate->childCount());
  EXPECT_EQ(collect.gemPile->childCount(), collect.gemPileTemplate->childCount());
  EXPECT_GT(collect.coinPile->childCount(), 0u);
}

}  // namespace
