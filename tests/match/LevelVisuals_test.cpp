/*
 * Checks two small scene components on a bare `Harness`, without a match table, by stepping frames
 * and reading what they leave on the renderer or ask of the screen.
 */
#include <gtest/gtest.h>

#include "match/CameraFix.h"
#include "match/TextureScroll.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "support/Harness.h"

using namespace platform;
using testing_support::Harness;

// At 0.25 widths a second, 60 frames give 0.25. The 120 paused frames add 0.5, and 60 more reach
// 1.0, which shows as 0.
TEST(TextureScroll, ScrollsByRealTimeAndKeepsGoingWhilePaused) {
  Harness h;
  auto& o = h.engine->createObject("Stripes");
  auto& renderer = o.addComponent<SpriteRenderer>();
  o.addComponent<pinrise::TextureScroll>().scrollX = 0.25f;
  h.step(60);  // one second
  EXPECT_NEAR(renderer.material().mainTextureOffset.x, 0.25f, 0.01f);
  h.engine->time().timeScale = 0;
  h.step(120);
  EXPECT_NEAR(renderer.material().mainTextureOffset.x, 0.75f, 0.01f);
  h.step(60);  // wraps past one texture width
  EXPECT_NEAR(renderer.material().mainTextureOffset.x, 0.0f, 0.02f);
  EXPECT_EQ(renderer.material().mainTextureOffset.y, 0.0f);
}

TEST(CameraFix, AsksForFullScreenAtTheCurrentSizeOnce) {
  Harness h;
  h.engine->screen().setSize(720, 1280);
  h.engine->createObject("Camera").addComponent<pinrise::CameraFix>();
  h.step();
  auto request = h.engine->screen().takeResolutionRequest();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->width, 720);
  EXPECT_EQ(request->height, 1280);
  EXPECT_TRUE(request->fullScreen);
  h.step(5);
  // Taking the request removed it, so finding none after five more frames shows that it was not
  // made again.
  EXPECT_FALSE(h.engine->screen().takeResolutionRequest());
}
