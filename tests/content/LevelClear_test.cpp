// A cleared level as the player sees and hears it, on the real level scenes: the next table comes
// in the frame of the finish as before, while a burst on the exit, the points flying to the score
// and a fade play over the switch on real time and then go away by themselves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/AudioObjects.h"
#include "content/LevelScene.h"
#include "match/LevelClearOverlay.h"
#include "shared/PlayerMatchData.h"
#include "shared/AudioManager.h"
#include "platform/AudioSource.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "profile/Profile.h"
#include "support/Harness.h"

namespace {

using namespace platform;
using pinrise::LevelClearOverlay;

const std::string kCanvas = "/HUD/HUDCanvas";

struct ClearRig {
  testing_support::Harness h;
  Engine& e = *h.engine;

  ClearRig() {
    pinrise::profile::Profile(e.prefs()).set(pinrise::profile::keys::tutorialStep, 6);
    e.devKeys = true;
    e.createObject("Record").addComponent<pinrise::PlayerMatchData>();
    audio = pinrise::content::buildAudioManager(e).getComponent<pinrise::AudioManager>();
    pinrise::content::registerLevelScenes(e);
    e.loadScene("Level1");
    h.step(30);
  }

  // Presses and lets go of the skip key; the level is finished in the frame that sees it go up.
  void finishWithKey() {
    e.input().keyDown(Key::N);
    h.step();
    e.input().keyUp(Key::N);
    h.step();
  }

  std::vector<GameObject*> overlays() const {
    std::vector<GameObject*> out;
    for (GameObject* root : e.roots())
      if (root->name() == "LevelClearOverlay" && !root->destroyPending()) out.push_back(root);
    return out;
  }
  Vec2 canvasCentre(const GameObject& o) const { return matrixOf(o).apply(rectOf(o).center()); }

  pinrise::AudioManager* audio = nullptr;
};

TEST(LevelClear, TheNextTableComesAtOnceUnderAFlashThatGoesAwayByItself) {
  ClearRig r;
  r.h.step();
  ASSERT_EQ(r.e.activeSceneName(), "Level1");
  EXPECT_TRUE(r.overlays().empty()) << "nothing shows before the exit is reached";

  r.finishWithKey();
  EXPECT_EQ(r.e.activeSceneName(), "Level2") << "the load is not held back";
  // The new table is drawn before the next frame: what its HUD hides when it starts is hidden by then.
  for (const char* tag : {"GameOverScreen", "PostGameGUI", "ChestProgress"}) {
    GameObject* hidden = r.e.findWithTagIncludingInactive(tag);
    ASSERT_NE(hidden, nullptr) << tag;
    EXPECT_FALSE(hidden->activeInHierarchy()) << tag << " shows in the new table's first picture";
  }
  ASSERT_EQ(r.overlays().size(), 1u);
  GameObject& overlay = *r.overlays()[0];
  auto& sequence = *overlay.getComponent<LevelClearOverlay>();
  EXPECT_EQ(sequence.points->text(), "+10000");
  EXPECT_TRUE(r.audio->achDone->isPlaying());
  // The new table's first picture, drawn before its overlay has tidied itself, stays hidden.
  EXPECT_GT(sequence.veil->alpha(), 0.95f);
  // Level 1's exit is centred at (54, 180) on the table: 10 canvas units to the world unit.
  const Vec2 burst = r.canvasCentre(sequence.flash->gameObject());
  EXPECT_NEAR(burst.x, 540, 2);
  EXPECT_NEAR(burst.y, 1800, 2);

  // The match goes on: a pause in the new table does not hold the overlay, and it never takes a
  // touch meant for the table's buttons.
  r.e.time().timeScale = 0;
  const GameObject& scoreLabel = *r.e.find(kCanvas + "/ScoreGroup/ScoreText");
  const Rect score = rectOf(scoreLabel);
  const RectTransform& scoreRect = *scoreLabel.getComponent<RectTransform>();
  const Vec2 rest = scoreRect.anchoredPosition;
  auto toScore = [&](Vec2 p) {
    const Vec2 local = matrixOf(scoreLabel).inverse().apply(p);
    const float dx = std::max({score.x - local.x, 0.0f, local.x - score.xMax()});
    const float dy = std::max({score.y - local.y, 0.0f, local.y - score.yMax()});
    return std::hypot(dx, dy);
  };
  float lastDistance = 1e9f;
  bool flewIn = false;
  for (int frame = 0; frame < 60 && sequence.elapsed() < 0.75f; ++frame) {
    r.h.step();
    const float distance = toScore(r.canvasCentre(sequence.points->gameObject()));
    if (sequence.elapsed() > 0.32f) {
      EXPECT_LE(distance, lastDistance + 0.5f) << "the points head for the score at " << sequence.elapsed();
      flewIn = true;
    }
    lastDistance = distance;
  }
  ASSERT_GE(sequence.elapsed(), 0.75f) << "real time runs on while the new table is paused";
  EXPECT_TRUE(flewIn);
  EXPECT_EQ(lastDistance, 0) << "the points end on the score";
  EXPECT_LT(sequence.veil->alpha(), 0.05f) << "the table is in full view";

  // The score takes the points in with a swell and is left as it was laid out.
  float largest = 1;
  for (int frame = 0; frame < 30 && !r.overlays().empty(); ++frame) {
    r.h.step();
    largest = std::max(largest, scoreRect.localScale().x);
  }
  EXPECT_GT(largest, 1.1f);
  EXPECT_EQ(scoreRect.localScale().x, 1);
  EXPECT_EQ(scoreRect.anchoredPosition.x, rest.x);
  EXPECT_EQ(scoreRect.anchoredPosition.y, rest.y);
  EXPECT_TRUE(r.overlays().empty()) << "gone by itself";
  EXPECT_EQ(r.e.find("LevelClearOverlay"), nullptr);
  EXPECT_EQ(r.e.activeSceneName(), "Level2");
}

TEST(LevelClear, TheOverlayNeverTakesATouch) {
  ClearRig r;
  r.finishWithKey();
  ASSERT_EQ(r.overlays().size(), 1u);
  GameObject& button = *r.e.find(kCanvas + "/Settings/SettingsButton");
  r.e.input().touchDown(0, r.e.screen().canvasToScreen(r.canvasCentre(button)));
  r.h.step();
  r.e.input().touchUp(0);
  r.h.step(2);
  ASSERT_EQ(r.overlays().size(), 1u) << "still over the table";
  EXPECT_TRUE(r.e.find(kCanvas + "/Settings/SettingsScreen"));
}

TEST(LevelClear, EachLevelGetsItsOwnOverlayAndTheLastGoesToo) {
  ClearRig r;
  r.finishWithKey();
  r.h.step(20);
  r.finishWithKey();  // the next exit reached while the first overlay still plays
  EXPECT_EQ(r.e.activeSceneName(), "Level3");
  EXPECT_EQ(r.overlays().size(), 2u);
  r.h.stepSeconds(LevelClearOverlay::kDuration + 0.05);
  EXPECT_TRUE(r.overlays().empty());
}

}  // namespace
