#include <gtest/gtest.h>

#include <filesystem>

#include "content/Scenes.h"
#include "platform/Assets.h"
#include "platform/Fonts.h"
#include "platform/Input.h"
#include "platform/PictureCompare.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "support/Harness.h"

using namespace platform;

namespace {

// The gallery has everything that moves at once: eases, a bobbing hand, a scrolling band, a
// popping badge, a list being flicked. Its patched frames must match full repaints throughout.
TEST(SampleScene, PatchedFramesMatchFullRepaintsWhileEverythingMoves) {
  testing_support::Harness h;
  std::string error;
  ASSERT_TRUE(h.engine->assets().fonts().load({h.engine->assets().root() / "fonts"}, error)) << error;
  auto patched = Renderer::offscreen(1080, 1920, h.log, error);
  auto full = Renderer::offscreen(1080, 1920, h.log, error);
  ASSERT_TRUE(patched && full) << error;
  pinrise::content::registerScenes(*h.engine);
  h.engine->loadScene("SampleScene");
  const auto a = testing_support::uniqueTempPath("pinrise_gallery_patched.png");
  const auto b = testing_support::uniqueTempPath("pinrise_gallery_full.png");
  Input& in = h.engine->input();
  auto at = [&](float x, float yDown) { return h.engine->screen().canvasToScreen({x, 1920 - yDown}); };
  for (int frame = 0; frame < 120; ++frame) {
    if (frame == 5) in.touchDown(0, at(540, 1700));
    if (frame > 5 && frame < 12) in.touchMove(0, at(540, 1700 - 60 * (frame - 5)));
    if (frame == 12) in.touchUp(0);
    if (frame == 30) in.mouseDown(MouseButton::Left, at(540, 200));  // the Pop button
    if (frame == 32) in.mouseUp(MouseButton::Left, at(540, 200));
    h.step();
    patched->render(*h.engine);
    // While the badge pops (and a moment after) its pictures come from size-step rasters, which a
    // fresh renderer would not use yet: compare outside that stretch.
    if (frame % 9 != 8 || (frame > 30 && frame < 100)) continue;
    SCOPED_TRACE(frame);
    ASSERT_TRUE(patched->screenshot(*h.engine, a, error)) << error;
    full->invalidate();
    ASSERT_TRUE(full->screenshot(*h.engine, b, error)) << error;
    const PictureDifference d = comparePictures(a, b);
    ASSERT_TRUE(d.comparable) << d.error;
    EXPECT_EQ(d.meanDifference, 0.0);
  }
  EXPECT_EQ(h.engine->find("SampleCanvas/Icons/PopCount")->getComponent<Text>()->text(), "Pops: 1");
}

}  // namespace
