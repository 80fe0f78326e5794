/*
 * Checks a component that turns the screen with the device and one that lets touches pass through
 * nearly transparent pixels. Both do their work once a frame has run, so the tests add the
 * component, step, and then read the screen's orientation or raycast into the canvas.
 */
#include <gtest/gtest.h>

#include "menu/CustomButtonHitbox.h"
#include "menu/ScreenOrientationManager.h"
#include "platform/Assets.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "support/Harness.h"
#include "support/Ui.h"

using namespace platform;
using testing_support::Harness;

TEST(ScreenOrientationManager, FollowsUprightAndUpsideDownOnly) {
  Harness h;
  Screen& screen = h.engine->screen();
  // Starting sideways shows that the manager brings the screen upright before the test reports any
  // turn.
  screen.setOrientation(ScreenOrientation::LandscapeLeft);
  h.engine->createObject("Orientation").addComponent<pinrise::ScreenOrientationManager>();
  h.step();
  EXPECT_EQ(screen.orientation(), ScreenOrientation::Portrait);
  // The order matters: a kept orientation is the one left by the row before it.
  const std::pair<DeviceOrientation, ScreenOrientation> turns[] = {
      {DeviceOrientation::PortraitUpsideDown, ScreenOrientation::PortraitUpsideDown},
      {DeviceOrientation::LandscapeLeft, ScreenOrientation::PortraitUpsideDown},  // kept
      {DeviceOrientation::FaceUp, ScreenOrientation::PortraitUpsideDown},         // kept
      {DeviceOrientation::Portrait, ScreenOrientation::Portrait},
      {DeviceOrientation::Unknown, ScreenOrientation::Portrait},
  };
  for (auto [device, expected] : turns) {
    h.engine->input().setDeviceOrientation(device);
    h.step();
    EXPECT_EQ(screen.orientation(), expected) << int(device);
  }
}

TEST(CustomButtonHitbox, TransparentPixelsStopTakingTouches) {
  Harness h;
  auto& canvas = testing_support::makeCanvas(*h.engine);
  // The image spans 400 to 600 on both axes, so one SVG unit covers 200 / 64 = 3.125 canvas units.
  // The point (410, 595) is 5 below the top edge, within the strip's 18.75 and outside the circle.
  auto& image = testing_support::makeImage(*h.engine, canvas, "Round", {500, 500}, {200, 200});
  std::string error;
  image.sprite = decodeSprite("ring.svg",
                              R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                              R"(<circle cx="32" cy="32" r="30" fill="#fff"/>)"
                              R"(<rect width="64" height="6" fill="#fff" fill-opacity="0.05"/></svg>)",
                              error);
  image.gameObject().addComponent<pinrise::CustomButtonHitbox>();
  EXPECT_EQ(h.engine->ui().raycast({410, 595}), &image.gameObject());  // before its first frame
  h.step();
  // The threshold lies between the strip's alpha of 0.05 and the opaque circle.
  EXPECT_FLOAT_EQ(image.alphaHitTestMinimumThreshold, 0.1f);
  EXPECT_EQ(h.engine->ui().raycast({410, 595}), nullptr);  // a faint strip (alpha 0.05)
  EXPECT_EQ(h.engine->ui().raycast({500, 500}), &image.gameObject());
}
