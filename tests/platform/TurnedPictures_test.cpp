#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Assets.h"
#include "platform/PictureCompare.h"
#include "platform/Renderer.h"
#include "support/Harness.h"
#include "support/Ui.h"

using namespace platform;
using testing_support::Harness;

namespace {

// A picture of four coloured quarters, so a turn the wrong way or a flip lost puts the wrong
// colour in a quarter: as an SVG, and as the same pixels in a bitmap (which is copied turned).
constexpr int kW = 240, kH = 160;
const char* const kQuarters[4] = {"#ff2020", "#20e040", "#2050ff", "#f0e020"};

Sprite quartersSvg() {
  std::string body;
  for (int q = 0; q < 4; ++q)
    body += "<rect x=\"" + std::to_string(q % 2 * kW / 2) + "\" y=\"" + std::to_string(q / 2 * kH / 2) + "\" width=\"" +
            std::to_string(kW / 2) + "\" height=\"" + std::to_string(kH / 2) + "\" fill=\"" + kQuarters[q] + "\"/>";
  std::string error;
  return decodeSprite("quarters.svg",
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kW) + "\" height=\"" +
                          std::to_string(kH) + "\" viewBox=\"0 0 " + std::to_string(kW) + " " + std::to_string(kH) +
                          "\">" + body + "</svg>",
                      error);
}

Sprite quartersBitmap() {
  std::string ppm = "P6\n" + std::to_string(kW) + " " + std::to_string(kH) + "\n255\n";
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const std::string hex = kQuarters[(y >= kH / 2) * 2 + (x >= kW / 2)];
      for (int c = 0; c < 3; ++c) ppm += char(std::stoi(hex.substr(1 + 2 * c, 2), nullptr, 16));
    }
  std::string error;
  return decodeSprite("quarters.ppm", ppm, error);
}

struct Pose {
  float angle;
  bool flipX, flipY, mirrored;
};

std::filesystem::path shoot(const Sprite& sprite, const char* name, Renderer::Stats& stats) {
  Harness h;
  std::string error;
  auto renderer = Renderer::offscreen(1080, 1920, h.log, error);
  EXPECT_TRUE(renderer) << error;
  auto& canvas = testing_support::makeCanvas(*h.engine);
  const Pose poses[] = {{30, false, false, false}, {-100, true, false, false}, {45, false, false, true},
                        {200, false, true, false}, {73, true, true, true},     {-12, false, false, false}};
  for (int i = 0; i < 6; ++i) {
    auto& image = testing_support::makeImage(*h.engine, canvas, "P" + std::to_string(i),
                                             {270.0f + 540 * (i % 2), 1620.0f - 600 * (i / 2)}, {kW, kH});
    image.sprite = sprite;
    image.flipX = poses[i].flipX;
    image.flipY = poses[i].flipY;
    image.rectTransform()->setRotation(poses[i].angle);
    if (poses[i].mirrored) image.rectTransform()->setLocalScale({-1, 1, 1});
  }
  // New turns are rasterized one a frame, the others copied turned meanwhile.
  for (int frame = 0; frame < 6; ++frame) {
    h.step();
    renderer->render(*h.engine);
  }
  stats = renderer->lastFrame();
  const auto shot = testing_support::uniqueTempPath(name);
  EXPECT_TRUE(renderer->screenshot(*h.engine, shot, error)) << error;
  return shot;
}

// Turned, flipped and mirrored, the picture rasterized turned shows what the turned copy of its
// upright raster shows, up to the smoothing along the edges.
TEST(TurnedPictures, ARasterizedTurnLooksLikeTheTurnedCopy) {
  const Sprite bitmap = quartersBitmap();
  ASSERT_FALSE(bitmap->placeholder);
  Renderer::Stats copied, rasterized;
  const auto a = shoot(bitmap, "pinrise_turned_copy.png", copied);
  const auto b = shoot(quartersSvg(), "pinrise_turned_raster.png", rasterized);
  EXPECT_EQ(copied.turnedCopies, 6);
  EXPECT_EQ(rasterized.turnedCopies, 0);
  const PictureDifference d = comparePictures(a, b);
  ASSERT_TRUE(d.comparable) << d.error;
  // A flip lost in one picture puts all its quarters in the wrong colour, 1.8 % of the screen;
  // the smoothed edges of all six differ in about 0.4 %.
  EXPECT_LT(d.differingShare, 0.006);
  EXPECT_LT(d.meanDifference, 0.6);
}

struct OneTurnedPicture : ::testing::Test {
  Harness h;
  std::unique_ptr<Renderer> renderer;
  RectTransform* rect = nullptr;
  void SetUp() override {
    std::string error;
    renderer = Renderer::offscreen(1080, 1920, h.log, error);
    ASSERT_TRUE(renderer) << error;
    auto& canvas = testing_support::makeCanvas(*h.engine);
    auto& image = testing_support::makeImage(*h.engine, canvas, "Flipper", {540, 960}, {96, 64});
    image.sprite = quartersSvg();
    rect = image.rectTransform();
  }
  // Rasterizations and turned copies over `frames` frames, turning by `degrees` each.
  std::pair<int, int> run(int frames, float degrees) {
    int rasters = 0, turned = 0;
    for (int i = 0; i < frames; ++i) {
      rect->setRotation(rect->rotation() + degrees);
      h.step();
      renderer->render(*h.engine);
      rasters += renderer->lastFrame().rasterizations;
      turned += renderer->lastFrame().turnedCopies;
    }
    return {rasters, turned};
  }
};

TEST_F(OneTurnedPicture, AtRestItIsRasterizedOnceAndNeverCopiedTurned) {
  rect->setRotation(-27.3f);
  EXPECT_EQ(run(300, 0), std::make_pair(1, 0));
}

// A slow spin comes back to a turn only once a turn, long after an unused raster would go: the
// second turn must still find every step of the first.
TEST_F(OneTurnedPicture, ASpinRasterizesEachStepOnceForAsLongAsItSpins) {
  const auto [first, firstTurned] = run(360, 1.01f);
  EXPECT_GT(first, 60);
  EXPECT_LE(first, 361);
  EXPECT_EQ(firstTurned, 0);
  EXPECT_EQ(run(360, 1.01f), std::make_pair(0, 0));
}

}  // namespace
