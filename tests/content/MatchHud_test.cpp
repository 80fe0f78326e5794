// The level overlay on a hand-built scene: taps go through the real hit test.

#include "content/MatchHud.h"

#include <gtest/gtest.h>

#include "economy/ChestProgressManager.h"
#include "match/GameManager.h"
#include "match/GameUIManager.h"
#include "match/PinControlsRight.h"
#include "match/PlayerMatchData.h"
#include "platform/Collider2D.h"
#include "platform/EventSystem.h"
#include "platform/HingeJoint2D.h"
#include "platform/Input.h"
#include "platform/Rigidbody2D.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "profile/Profile.h"
#include "progression/SkinManager.h"
#include "support/Harness.h"

namespace {

using namespace platform;
using namespace pinrise;

constexpr float kFlipperSpeed = 700;

void buildLevel(Engine& e) {
  e.createObject("Record").addComponent<PlayerMatchData>();
  GameObject& manager = e.createObject("GameManager");
  manager.setTag("GameManager");
  manager.addComponent<GameManager>();
  manager.addComponent<ChestProgressManager>();
  manager.addComponent<SkinManager>();
  GameObject& pin = e.createObject("RightPin");
  pin.addComponent<Transform>();
  pin.addComponent<Rigidbody2D>();
  pin.addComponent<HingeJoint2D>().setMotor({kFlipperSpeed, 1000});
  pin.addComponent<PinControlsRight>();
  content::buildMatchHud(e, manager);
}

class MatchHud : public ::testing::Test {
 protected:
  MatchHud() {
    profile::Profile(*h.prefs).set(profile::keys::tutorialStep, 1);
    engine.registerScene("Level1", buildLevel);
    engine.loadScene("Level1");
    h.step();
  }

  GameObject& at(const std::string& path) {
    GameObject* o = engine.find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  Vec2 centreOf(const std::string& path) {
    GameObject& o = at(path);
    return engine.screen().canvasToScreen(matrixOf(o).apply(rectOf(o).center()));
  }
  void tap(const std::string& path) {
    engine.input().touchDown(0, centreOf(path));
    h.step();
    engine.input().touchUp(0);
    h.step(2);
  }
  GameManager& gm() { return *engine.findWithTag("GameManager")->getComponent<GameManager>(); }
  GameUIManager& hud() { return *engine.findWithTag("GameManager")->getComponent<GameUIManager>(); }
  float flipperSpeed() { return engine.find("RightPin")->getComponent<HingeJoint2D>()->motor().motorSpeed; }

  testing_support::Harness h;
  Engine& engine = *h.engine;
};

TEST_F(MatchHud, ShowsTheCountersOfTheMatch) {
  gm().modifyCurrency("score", 1000, false);
  gm().modifyCurrency("coins", 12345, false);
  gm().modifyCurrency("gems", 3, false);
  EXPECT_EQ(at("/HUDCanvas/ScoreText").getComponent<Text>()->text(), "1.0k");
  EXPECT_EQ(at("/HUDCanvas/CoinsText").getComponent<Text>()->text(), "<sprite=0> 12.3k");
  EXPECT_EQ(at("/HUDCanvas/GemsText").getComponent<Text>()->text(), "<sprite=1> 3");
  EXPECT_EQ(at("/HUDCanvas/LevelText").getComponent<Text>()->text(), "Level 1");
  EXPECT_EQ(at("/HUDCanvas/LivesText").getComponent<Text>()->text(), "Lives 3");
  EXPECT_FALSE(hud().hinthand->activeSelf());
  ASSERT_EQ(hud().hinthand->childCount(), 2u);
}

TEST_F(MatchHud, ThePauseButtonPausesAndResumeGoesOnAndAFingerOnItRaisesNoFlipper) {
  engine.input().touchDown(0, centreOf("/HUDCanvas/Settings/SettingsButton"));
  h.step();
  EXPECT_EQ(flipperSpeed(), -0.25f * kFlipperSpeed) << "the button lies on the right half, the flipper stays down";
  engine.input().touchUp(0);
  h.step(2);
  EXPECT_TRUE(at("/HUDCanvas/Settings/SettingsScreen").activeSelf());
  EXPECT_EQ(engine.time().timeScale, 0);

  tap("/HUDCanvas/Settings/SettingsScreen/Card/ResumeButton");
  EXPECT_EQ(engine.find("/HUDCanvas/Settings/SettingsScreen"), nullptr);
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(MatchHud, TheLastLifeOpensTheGameOverScreenAndPlayAgainStartsOver) {
  gm().modifyCurrency("score", 4200, false);
  gm().livesLeft = 1;
  gm().modifyLives(-1);
  GameObject* over = engine.findWithTag("GameOverScreen");
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_EQ(at("/HUDCanvas/GameOverScreen/Card/FinalScoreText").getComponent<Text>()->text(), "Score 4.2k");

  tap("/HUDCanvas/Settings/SettingsButton");
  EXPECT_EQ(engine.find("/HUDCanvas/Settings/SettingsScreen"), nullptr) << "no pause screen over the game over";
  EXPECT_EQ(engine.time().timeScale, 0);

  tap("/HUDCanvas/GameOverScreen/Card/PlayAgainButton");
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_EQ(engine.findWithTag("GameOverScreen"), nullptr) << "a new scene";
  EXPECT_EQ(gm().score, 0);
  EXPECT_EQ(gm().livesLeft, 3);
  EXPECT_EQ(profile::Profile(*h.prefs).get(profile::keys::playerHighscore), 4200);
}

}  // namespace
