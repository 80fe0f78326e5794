// The tutorial's pointing hand: where the menu moves it, which lists it locks, and when the menu
// and the match show or hide it.

#include <gtest/gtest.h>

#include <array>

#include "match/HintHand.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/ScrollRect.h"
#include "platform/Transform.h"
#include "profile/Profile.h"
#include "support/Harness.h"

namespace {

using namespace platform;
using pinrise::HintHand;
namespace keys = pinrise::profile::keys;

// A canvas with the hand's holder rectangle, the hand (its graphic as child 0), the two screens
// that cover it and the menu's three lists.
struct HandScene {
  testing_support::Harness h;
  Engine& e = *h.engine;
  RectTransform* holder = nullptr;
  HintHand* hand = nullptr;
  GameObject* graphic = nullptr;
  GameObject* settings = nullptr;
  GameObject* levelSelect = nullptr;
  ScrollRect* upgrades = nullptr;
  ScrollRect* shop = nullptr;
  ScrollRect* quests = nullptr;

  HandScene() {
    GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    GameObject& holderObject = e.createObject("HandHolder", &canvas);
    holder = &holderObject.addComponent<RectTransform>();
    GameObject& handObject = e.createObject("HintHand", &holderObject);
    handObject.addComponent<RectTransform>();
    hand = &handObject.addComponent<HintHand>();
    graphic = &e.createObject("Hand", &handObject);
    graphic->addComponent<RectTransform>();
    settings = &e.createObject("SettingsScreen", &canvas);
    levelSelect = &e.createObject("LevelSelectScreen", &canvas);
    settings->setActive(false);
    levelSelect->setActive(false);
    auto list = [&](const char* name) { return &e.createObject(name, &canvas).addComponent<ScrollRect>(); };
    upgrades = list("UpgradeList");
    shop = list("ShopList");
    quests = list("QuestList");
    hand->settingsScreen = settings;
    hand->levelSelectScreen = levelSelect;
    hand->upgradeScroll = upgrades;
    hand->shopScroll = shop;
    hand->questScroll = quests;
  }

  RectTransform& own() { return *hand->rectTransform; }
  void setStep(int step) { pinrise::profile::Profile(e.prefs()).set(keys::tutorialStep, step); }
};

void expectVec2(Vec2 actual, Vec2 expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
}

TEST(HintHand, MenuPositionsPlaceTheHolderAndTheHand) {
  struct Case {
    int position;
    Vec2 anchor, own;
    float angle, scaleX;
  };
  const Case cases[] = {
      {0, {1, 1}, {-157, -121}, -52.272f, 1},       {1, {0.5f, 0}, {120, 180}, 106.636f, -1},
      {2, {0.5f, 0}, {280, 175}, -214.842f, -1},    {3, {0.5f, 0}, {-275, 195}, 212.65f, 1},
      {4, {0.5f, 1}, {250, -730}, 51.138f, -1},     {5, {0.5f, 1}, {262, -1337}, 49.498f, -1},
      {6, {0.5f, 1}, {0, -615}, -54.415f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    HandScene s;
    // Left over from a layout elsewhere: the move must reset all of it.
    s.holder->anchoredPosition = {33, 44};
    s.holder->pivot = {0, 1};
    s.holder->anchorMin = {0.2f, 0.2f};
    s.holder->anchorMax = {0.8f, 0.8f};
    s.own().setLocalEulerAngles({10, 20, 30});
    s.graphic->setActive(false);

    s.hand->MoveHandMenu(c.position, true);
    EXPECT_TRUE(s.graphic->activeSelf());
    expectVec2(s.holder->anchoredPosition, {0, 0});
    expectVec2(s.holder->anchorMin, c.anchor);
    expectVec2(s.holder->anchorMax, c.anchor);
    expectVec2(s.holder->pivot, {0.5f, 0.5f});
    expectVec2(s.own().anchoredPosition, c.own);
    EXPECT_FLOAT_EQ(s.own().localEulerAngles().x, 0);
    EXPECT_FLOAT_EQ(s.own().localEulerAngles().y, 0);
    EXPECT_FLOAT_EQ(s.own().localEulerAngles().z, c.angle);
    EXPECT_FLOAT_EQ(s.own().localScale().x, c.scaleX);
    EXPECT_FLOAT_EQ(s.own().localScale().y, 1);
    EXPECT_FLOAT_EQ(s.own().localScale().z, 1);
  }
}

TEST(HintHand, MenuPositionsLockAndUnlockTheLists) {
  HandScene s;
  auto scrolling = [&] { return std::array<bool, 3>{s.upgrades->vertical, s.shop->vertical, s.quests->vertical}; };
  s.hand->MoveHandMenu(5, true);
  EXPECT_EQ(scrolling(), (std::array<bool, 3>{true, false, true}));  // only the shop list is held
  s.hand->MoveHandMenu(4, true);
  EXPECT_EQ(scrolling(), (std::array<bool, 3>{false, false, true}));  // the shop stays held
  s.hand->MoveHandMenu(2, true);
  EXPECT_EQ(scrolling(), (std::array<bool, 3>{true, true, true}));
  s.hand->MoveHandMenu(6, false);
  EXPECT_EQ(scrolling(), (std::array<bool, 3>{true, true, false}));
  s.hand->MoveHandMenu(0, true);
  EXPECT_EQ(scrolling(), (std::array<bool, 3>{false, false, false}));
}

TEST(HintHand, UnknownPositionsOnlyShowOrHide) {
  for (int position : {-1, 7}) {
    SCOPED_TRACE(position);
    HandScene s;
    s.hand->MoveHandMenu(5, true);
    s.hand->MoveHandMenu(position, false);
    EXPECT_FALSE(s.graphic->activeSelf());
    expectVec2(s.own().anchoredPosition, {262, -1337});
    expectVec2(s.holder->anchorMin, {0.5f, 1});
    EXPECT_FALSE(s.shop->vertical);

    s.hand->MoveHandGame(position == 7 ? 1 : position, true);
    EXPECT_TRUE(s.graphic->activeSelf());
    expectVec2(s.own().anchoredPosition, {262, -1337});
  }
}

TEST(HintHand, MatchPositionZeroPlacesTheHandOnly) {
  HandScene s;
  s.holder->anchoredPosition = {5, 5};
  s.own().setLocalScale({-1, 1, 1});
  s.hand->MoveHandGame(0, false);
  EXPECT_FALSE(s.graphic->activeSelf());
  expectVec2(s.own().anchoredPosition, {390, 831});
  EXPECT_FLOAT_EQ(s.own().rotation(), -52.272f);
  EXPECT_FLOAT_EQ(s.own().localScale().x, 1);
  expectVec2(s.holder->anchoredPosition, {5, 5});  // the holder is the HUD's, not moved
  EXPECT_TRUE(s.shop->vertical);
}

// The shown state after a visibility update, from a hand that was shown or hidden before.
TEST(HintHand, VisibilityInTheMenuAndInTheMatch) {
  enum Cover { None, Settings, LevelSelect };
  struct Case {
    bool menu;
    int step;
    Cover cover;
    bool shownBefore, shownAfter;
  };
  const Case cases[] = {
      {true, 3, None, false, true},          // a menu lesson shows the hand
      {true, 5, None, false, true},
      {true, 4, None, false, false},         // an even step leaves it as it was
      {true, 4, None, true, true},
      {true, 3, Settings, true, false},      // a screen over it hides it
      {true, 3, LevelSelect, true, false},
      {false, 0, None, false, true},         // the first match shows the flipper hands
      {false, 1, None, false, false},
      {false, 2, None, true, true},
      {false, 0, Settings, true, false},     // the pause screen hides them
      {false, 0, LevelSelect, false, true},  // the match has no level select to cover them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.menu ? "menu" : "match") << " step " << c.step << " cover " << c.cover
                                    << " before " << c.shownBefore);
    HandScene s;
    s.setStep(c.step);
    s.settings->setActive(c.cover == Settings);
    s.levelSelect->setActive(c.cover == LevelSelect);
    if (!c.menu) s.hand->levelSelectScreen = nullptr;
    s.graphic->setActive(c.shownBefore);
    if (c.menu) s.hand->UpdateHandVisibility();
    else s.hand->UpdateGameHandVisibility();
    EXPECT_EQ(s.graphic->activeSelf(), c.shownAfter);
  }
}

TEST(HintHand, KeypadKeysMoveTheMenuHandOnlyWithDevelopmentKeys) {
  for (bool devKeys : {false, true}) {
    SCOPED_TRACE(devKeys);
    HandScene s;
    s.e.devKeys = devKeys;
    s.graphic->setActive(false);
    s.h.step();
    s.e.input().keyDown(Key::Keypad5);
    s.h.step();
    EXPECT_FALSE(s.graphic->activeSelf());  // going down does nothing
    s.e.input().keyUp(Key::Keypad5);
    s.h.step();
    EXPECT_EQ(s.graphic->activeSelf(), devKeys);
    EXPECT_EQ(s.shop->vertical, !devKeys);
    if (!devKeys) continue;
    expectVec2(s.own().anchoredPosition, {262, -1337});

    s.e.input().keyDown(Key::KeypadPeriod);
    s.e.input().keyUp(Key::KeypadPeriod);
    s.h.step(2);  // the release is a frame of its own
    EXPECT_FALSE(s.graphic->activeSelf());
    expectVec2(s.own().anchoredPosition, {120, 180});  // position 1, hidden
    EXPECT_TRUE(s.shop->vertical);
  }
}

}  // namespace
