#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "match/GameManager.h"
#include "platform/Assets.h"
#include "platform/CameraShake.h"
#include "platform/PictureCompare.h"
#include "platform/SpriteRenderer.h"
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

// The table's background and wall art are drawn flattened into one picture; at rest and while
// the table shakes (the flattened picture moved, not made again) that looks exactly like the
// layers drawn one by one.
TEST(LevelDrawing, AFlattenedBackdropLooksLikeItsLayers) {
  auto shoot = [](bool flatten, const char* name) {
    testing_support::Harness h;
    std::string error;
    EXPECT_TRUE(h.engine->assets().fonts().load({h.engine->assets().root() / "fonts"}, error)) << error;
    auto renderer = Renderer::offscreen(1080, 1920, h.log, error);
    pinrise::profile::Profile(h.engine->prefs()).set(pinrise::profile::keys::tutorialStep, 6);
    pinrise::content::registerScenes(*h.engine);
    h.engine->loadScene("Level2");
    h.step();
    // A backdrop that does not start with the background is drawn layer by layer.
    if (!flatten) h.engine->findWithTag("Background")->getComponent<SpriteRenderer>()->backdrop = false;
    for (int frame = 0; frame < 40; ++frame) {
      if (frame == 20) CameraShake::onMainCamera(*h.engine)->shakeOnce(4, 4, 0.1f, 1);
      h.step();
      renderer->render(*h.engine);
    }
    const auto shot = testing_support::uniqueTempPath(name);
    EXPECT_TRUE(renderer->screenshot(*h.engine, shot, error)) << error;
    return shot;
  };
  const auto layered = shoot(false, "pinrise_backdrop_layered.png");
  const auto flattened = shoot(true, "pinrise_backdrop_flattened.png");
  const PictureDifference d = comparePictures(layered, flattened);
  ASSERT_TRUE(d.comparable) << d.error;
  EXPECT_EQ(d.meanDifference, 0);
  std::filesystem::remove(layered);
  std::filesystem::remove(flattened);
}

}  // namespace
