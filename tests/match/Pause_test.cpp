// Pausing: the toggle, the level exits during a chest opening, the keys and leaving the app.

#include <gtest/gtest.h>

#include "platform/Input.h"
#include "MatchTable.h"

namespace {

using namespace match_test;

// One call's three arguments, in the order pauseGame takes them; each case plays a list of such
// calls on a fresh table.
struct PauseCall {
  bool unpause, pause, chestOpening;
};

TEST(Pause, TogglesUnlessToldAndTheChestOpeningClosesTheExits) {
  const struct {
    // With all three flags false the call toggles, so two of them end at time scale 1. A pause
    // flag given twice stays at 0, since it sets the state instead of flipping it. The chest
    // opening pauses too, and the plain toggle after it brings both time and the exits back.
    std::vector<PauseCall> calls;
    float timeScale;
    bool exitsActive;
  } cases[] = {
      {{{false, false, false}}, 0, true},
      {{{false, false, false}, {false, false, false}}, 1, true},
      {{{true, true, false}}, 1, true},
      {{{false, true, false}, {false, true, false}}, 0, true},
      {{{false, true, false}, {true, false, false}}, 1, true},
      {{{false, false, true}}, 0, false},
      {{{false, false, true}, {false, false, false}}, 1, true},
  };
  for (const auto& c : cases) {
    MatchTable t;
    t.start();
    for (const PauseCall& call : c.calls) t.gm().pauseGame(call.unpause, call.pause, call.chestOpening);
    EXPECT_EQ(t.engine.time().timeScale, c.timeScale) << c.calls.size() << " calls";
    std::vector<GameObject*> exits;
    for (GameObject* root : t.engine.roots())
      if (root->compareTag("WinZone")) exits.push_back(root);
    // The count must be checked first: with no exits found, the loop below would pass without
    // testing anything. The chest opening case also relies on roots() listing inactive objects.
    ASSERT_EQ(exits.size(), 2u);
    for (GameObject* exit : exits) EXPECT_EQ(exit->activeSelf(), c.exitsActive);
  }
}

TEST(Pause, TheBackHomeAndMenuKeysOpenAndCloseTheSettings) {
  for (Key key : {Key::Escape, Key::Home, Key::Menu}) {
    MatchTable t;
    t.start();
    GameObject& settings = *t.hud().settingsScreen;
    t.engine.input().keyDown(key);
    t.h.step();
    EXPECT_TRUE(settings.activeSelf()) << keyName(key);
    EXPECT_EQ(t.engine.time().timeScale, 0);
    // The key has to go up before it goes down again, or the second keyDown would not be a new
    // press.
    t.engine.input().keyUp(key);
    t.engine.input().keyDown(key);
    t.h.step(4);  // the closing waits for the screen's animation, a frame per wait without one
    EXPECT_FALSE(settings.activeSelf()) << keyName(key);
    EXPECT_EQ(t.engine.time().timeScale, 1);
  }
}

TEST(Pause, PauseAndShakeKeysAnswerOnlyWithDevelopmentKeys) {
  for (bool devKeys : {false, true}) {
    MatchTable t;
    t.engine.devKeys = devKeys;
    t.start();
    // Both keys go down and up before the next step, so a tap shorter than a frame must still
    // count. With development keys on, P leaves time at 0 and S leaves one shake running.
    t.engine.input().keyDown(Key::S);
    t.engine.input().keyUp(Key::S);
    t.engine.input().keyDown(Key::P);
    t.engine.input().keyUp(Key::P);
    t.h.step(3);
    EXPECT_EQ(t.engine.time().timeScale, devKeys ? 0 : 1);
    EXPECT_EQ(t.shake().activeShakes(), devKeys ? 1 : 0);
  }
}

TEST(Pause, LeavingTheAppOpensTheSettingsOnceAndComingBackLeavesThemOpen) {
  MatchTable t;
  t.start();
  GameObject& settings = *t.hud().settingsScreen;
  t.engine.sendApplicationFocus(false);
  EXPECT_TRUE(settings.activeSelf());
  EXPECT_EQ(t.engine.time().timeScale, 0);
  // Losing the focus has already opened the settings. The pause event that follows must leave them
  // open, where a plain toggle would close them and start time again.
  t.engine.sendApplicationPause(true);
  EXPECT_TRUE(settings.activeSelf()) << "already open: not toggled shut";
  t.engine.sendApplicationFocus(true);
  t.engine.sendApplicationPause(false);
  EXPECT_TRUE(settings.activeSelf());
  EXPECT_EQ(t.engine.time().timeScale, 0);
}

}  // namespace
