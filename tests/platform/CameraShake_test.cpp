/*
 * Shakes the main camera and measures how far it moves. The fixture builds a tagged camera and
 * gets its shake component, and the tests start shakes, step frames and read the summed offsets.
 * Random wobble makes exact values useless, so strength is compared through peaks over spans of
 * frames, while rest and pause are checked exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Camera.h"
#include "platform/CameraShake.h"
#include "platform/Transform.h"
#include "support/Harness.h"

using namespace platform;
using testing_support::Harness;

namespace {

struct Shaking : ::testing::Test {
  Harness h;
  CameraShake* shake = nullptr;
  void SetUp() override {
    auto& cam = h.engine->createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Transform>();
    cam.addComponent<Camera>();
    shake = CameraShake::onMainCamera(*h.engine);
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake, CameraShake::onMainCamera(*h.engine));  // added once
  }
  // The largest displacement over the next `frames` frames.
  float peak(int frames) {
    // Adds a distance to an angle, so the result has no unit and is only good for comparing one
    // span with another.
    float most = 0;
    for (int i = 0; i < frames; ++i) {
      h.step();
      most = std::max(most, shake->positionOffset().length() + std::abs(shake->rotationOffset()));
    }
    return most;
  }
};

TEST_F(Shaking, RisesDiesAwayAndEnds) {
  shake->shakeOnce(4, 4, 0.1f, 1);
  const float early = peak(6);   // within the fade-in and just after
  const float middle = peak(30);
  const float late = peak(24);   // the last 0.4 s of the fade-out
  EXPECT_GT(middle, 0.2f);
  EXPECT_LT(late, middle);
  EXPECT_GT(early, 0);
  // The spans above cover 60 frames, or 1 s. Ten more pass the 1.1 s of fade-in and fade-out,
  // after which the offsets must be exactly zero.
  h.step(10);
  EXPECT_EQ(shake->activeShakes(), 0);
  EXPECT_EQ(shake->positionOffset(), (Vec2{}));
  EXPECT_EQ(shake->rotationOffset(), 0.0f);
}

TEST_F(Shaking, OverlappingShakesAddUpAndPauseHoldsThem) {
  shake->shakeOnce(2, 3, 0.1f, 0.5f);
  const float one = peak(20);
  shake->shakeOnce(2, 3, 0.1f, 0.5f);
  shake->shakeOnce(2, 3, 0.1f, 0.5f);
  shake->shakeOnce(2, 3, 0.1f, 0.5f);
  EXPECT_EQ(shake->activeShakes(), 4);
  EXPECT_GT(peak(20), one);

  shake->shakeOnce(4, 4, 0.1f, 1);
  h.step(10);
  h.engine->time().timeScale = 0;
  const Vec2 held = shake->positionOffset();
  // 120 frames are 2 s, longer than any of these shakes lasts, so they would be over if paused
  // time still counted.
  h.step(120);
  EXPECT_EQ(shake->positionOffset(), held);  // a paused match holds still
  EXPECT_GT(shake->activeShakes(), 0);
}

TEST_F(Shaking, TheCameraSeesTheOffset) {
  auto* camera = Camera::main(*h.engine);
  const Vec2 before = camera->worldToScreenPoint({0, 0, 0});
  shake->shakeOnce(6, 5, 0, 1);
  h.step(5);
  const Vec2 after = camera->worldToScreenPoint({0, 0, 0});
  EXPECT_NE(before, after);
}

}  // namespace
