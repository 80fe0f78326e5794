// The next table's large pictures (walls, backgrounds, the clear's burst at its largest) are made
// while the current one plays, so the frames that show the clear and the new table rasterize
// none of them.

#include <gtest/gtest.h>

#include "content/LevelScene.h"
#include "content/Scenes.h"
#include "match/MenuPinBall.h"
#include "shared/PlayerMatchData.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "profile/Profile.h"
#include "support/Harness.h"

namespace {

using namespace platform;

struct DrawnMatch {
  testing_support::Harness h;
  Engine& e = *h.engine;
  std::unique_ptr<Renderer> renderer;

  explicit DrawnMatch(const char* first = "Level1") {
    std::string error;
    renderer = Renderer::offscreen(1080, 1920, h.log, error);
    pinrise::profile::Profile(e.prefs()).set(pinrise::profile::keys::tutorialStep, 6);
    e.devKeys = true;
    e.createObject("Record").addComponent<pinrise::PlayerMatchData>();
    pinrise::content::registerScenes(e);
    e.loadScene(first);
  }
  int frame() {
    h.step();
    renderer->render(e);
    return renderer->lastFrame().largeRasterizations;
  }
  // Plays until nothing is left to make ahead; then the skip key finishes the level. The large
  // pictures rasterized in the second that follows: the clear's overlay over the next level.
  void waitUntilPrepared() {
    for (int i = 0; i < 2000 && (i < 30 || renderer->lastFrame().preparing > 0); ++i) frame();
  }
  int firstFrames() {
    int rasterized = 0;
    for (int i = 0; i < 60; ++i) {
      rasterized += frame();
      if (i == 0) firstFrameRasters = renderer->lastFrame().rasterizations;
    }
    return rasterized;
  }
  int firstFrameRasters = 0;  // of any size, in the frame that first shows the table
  int playAndFinish() {
    waitUntilPrepared();
    e.input().keyDown(Key::N);
    frame();
    e.input().keyUp(Key::N);
    return firstFrames();
  }
};

TEST(LevelPictures, TheNextTablesPicturesAreReadyWhenItIsShown) {
  DrawnMatch m;
  m.frame();
  // Level1's own, at its start: nothing had asked for them.
  EXPECT_EQ(m.renderer->lastFrame().largeRasterizations, 2);
  for (const char* next : {"Level2", "Level3"}) {
    SCOPED_TRACE(next);
    const int rasterized = m.playAndFinish();
    ASSERT_EQ(m.e.activeSceneName(), next);
    EXPECT_EQ(rasterized, 0);
    // Its small pictures and the burst's first size come from pictures made ahead too: new are
    // at most a first turn of a flipper or portal.
    EXPECT_LE(m.firstFrameRasters, 1);
  }
}

TEST(LevelPictures, TheLevelThePlayButtonStartsIsReadyWhileTheMenuShows) {
  DrawnMatch m("MainMenu");
  pinrise::profile::Profile(m.e.prefs()).set(pinrise::profile::keys::levelReachedForPlayButton, 17);
  m.e.loadScene("MainMenu");
  m.waitUntilPrepared();
  m.e.find("MenuGUIHorizontal/SafeArea/HomeScreen/MenuPinBall")->getComponent<pinrise::MenuPinBall>()->startGame();
  EXPECT_EQ(m.firstFrames(), 0);
  EXPECT_EQ(m.e.activeSceneName(), "Level17");
}

}  // namespace
