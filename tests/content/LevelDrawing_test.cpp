#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "match/GameManager.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Renderer.h"
#include "profile/Profile.h"
#include "support/Harness.h"

using namespace platform;

namespace {

// The ball's shadow grows and shrinks with every change of speed. Its pictures come from a few
// size steps kept while it moves, not from a new raster each time the speed settles a moment;
// the spinning portals and the ball take each step of their turn once.
TEST(LevelDrawing, InPlayPicturesAreRasterizedAFewTimesNotAgainAndAgain) {
  testing_support::Harness h;
  std::string error;
  ASSERT_TRUE(h.engine->assets().fonts().load({h.engine->assets().root() / "fonts"}, error)) << error;
  auto renderer = Renderer::offscreen(1080, 1920, h.log, error);
  ASSERT_TRUE(renderer) << error;
  pinrise::profile::Profile(h.engine->prefs()).set(pinrise::profile::keys::tutorialStep, 6);
  pinrise::content::registerScenes(*h.engine);
  h.engine->loadScene("Level1");
  int rasters = 0;
  for (int frame = 0; frame < 900; ++frame) {
    if (frame == 1)
      h.engine->findWithTag("GameManager")->getComponent<pinrise::GameManager>()->livesLeft = 1e6f;
    h.step();
    renderer->render(*h.engine);
    // Past the launch, with most of the ball's turns taken once.
    if (frame >= 600) rasters += renderer->lastFrame().rasterizations;
  }
  EXPECT_LE(rasters, 15) << "in five seconds of play";
}

}  // namespace
