#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/CanvasGroup.h"
#include "platform/Fonts.h"
#include "platform/PictureCompare.h"
#include "platform/RectMask.h"
#include "platform/Renderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "support/Harness.h"
#include "support/Ui.h"

using namespace platform;
using testing_support::Harness;

namespace {

const std::filesystem::path reference = std::filesystem::path(PINRISE_TEST_DATA) / "renderer_reference.png";

Sprite svg(const char* name, const char* body, int w = 64, int h = 64) {
  std::string error;
  const std::string bytes = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width=")") + std::to_string(w) +
                            "\" height=\"" + std::to_string(h) + "\">" + body + "</svg>";
  return decodeSprite(name, bytes, error);
}

// A small fixed scene with one of each kind of drawing: a world sprite through the camera, a
// plain and a rotated image, a nine-sliced panel, text with an inline icon, and a clipped image.
struct FixedScene : ::testing::Test {
  Harness h;
  std::unique_ptr<Renderer> renderer;
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(h.engine->assets().fonts().load({"/usr/share/fonts/truetype/noto"}, error)) << error;
    renderer = Renderer::offscreen(1080, 1920, h.log, error);
    ASSERT_TRUE(renderer) << error;
    Engine& e = *h.engine;
    auto& cam = e.createObject("Camera");
    cam.addComponent<Transform>();
    cam.addComponent<Camera>();
    auto& ball = e.createObject("Ball");
    ball.addComponent<Transform>().setLocalPosition({-30, 60, 0});
    auto& s = ball.addComponent<SpriteRenderer>();
    s.sprite = svg("ball", R"(<circle cx="32" cy="32" r="30" fill="#3aa0ff"/>)");
    s.size = {20, 20};

    auto& canvas = testing_support::makeCanvas(e);
    testing_support::makeImage(e, canvas, "Block", {300, 300}, {200, 120}).color = Color::hex(0xff4060);
    auto& turned = testing_support::makeImage(e, canvas, "Turned", {750, 300}, {200, 120});
    turned.color = Color::hex(0x40ff90);
    turned.rectTransform()->setRotation(30);
    auto& panel = testing_support::makeImage(e, canvas, "Panel", {540, 900}, {800, 300});
    panel.sprite = svg("panel", R"(<rect x="2" y="2" width="60" height="60" rx="20" fill="#2a3070" stroke="#8890ff" stroke-width="4"/>)");
    const_cast<SpriteData&>(*panel.sprite).border[0] = const_cast<SpriteData&>(*panel.sprite).border[1] =
        const_cast<SpriteData&>(*panel.sprite).border[2] = const_cast<SpriteData&>(*panel.sprite).border[3] = 24;
    panel.type = Image::Type::Sliced;
    auto& label = panel.gameObject().addComponent<Text>();
    label.setText("Score 1.2k <sprite=0> Привет");
    label.fontSize = 64;
    label.horizontalAlignment = HorizontalAlignment::Center;
    label.verticalAlignment = VerticalAlignment::Middle;
    label.spriteAsset = {svg("coin", R"(<circle cx="32" cy="32" r="30" fill="#ffd24a"/>)")};
    auto& mask = testing_support::makeRect(e, canvas, "Mask", {0, 0}, {540, 1500}, {400, 200});
    mask.gameObject().addComponent<RectMask>();
    testing_support::makeImage(e, mask.gameObject(), "Clipped", {200, 100}, {700, 120}).color = Color::hex(0xffa020);
    h.step();
  }
  // A large nine-sliced panel of that size at the screen's centre, its corners 80 units.
  Image& bigSlicedPanel(Vec2 size) {
    auto& big = testing_support::makeImage(*h.engine, *h.engine->find("Canvas"), "Big", {540, 960}, size);
    big.sprite = svg("big", R"(<rect x="4" y="4" width="592" height="592" rx="60" fill="#203060"/>)", 600, 600);
    big.type = Image::Type::Sliced;
    for (float& side : const_cast<SpriteData&>(*big.sprite).border) side = 80;
    return big;
  }
};

TEST_F(FixedScene, ScreenshotMatchesTheReferenceWithinTolerance) {
  const auto shot = testing_support::uniqueTempPath("pinrise_renderer_test.png");
  std::string error;
  ASSERT_TRUE(renderer->screenshot(*h.engine, shot, error)) << error;
  if (std::getenv("PINRISE_UPDATE_REFERENCE")) std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
  const PictureDifference d = comparePictures(shot, reference);
  ASSERT_TRUE(d.comparable) << d.error;
  EXPECT_LT(d.meanDifference, 1.5);
  EXPECT_LT(d.differingShare, 0.005);
}

TEST_F(FixedScene, AStillFrameRendersNoTextAndRasterizesNothing) {
  renderer->render(*h.engine);
  EXPECT_GT(renderer->lastFrame().draws, 6);
  h.step();
  renderer->render(*h.engine);
  EXPECT_EQ(renderer->lastFrame().textRenders, 0);
  EXPECT_EQ(renderer->lastFrame().rasterizations, 0);
  // A new text renders once, then is free again.
  h.engine->find("Canvas/Panel")->getComponent<Text>()->setText("Score 1.3k <sprite=0>");
  renderer->render(*h.engine);
  EXPECT_GT(renderer->lastFrame().textRenders, 0);
  renderer->render(*h.engine);
  EXPECT_EQ(renderer->lastFrame().textRenders, 0);
}

// A see-through fill over the whole screen (a fade, a dimmed menu) is blended straight into an
// output the renderer draws into in software; through a render target (a screenshot of a window
// of another size) the renderer blends it itself. Both look the same, to the rounding.
TEST_F(FixedScene, ASeeThroughFillLooksTheSameBlendedDirectlyOrByTheRenderer) {
  auto& canvas = *h.engine->find("Canvas");
  for (float alpha : {0.5f, 0.3f}) {
    SCOPED_TRACE(alpha);
    testing_support::makeImage(*h.engine, canvas, "Veil", {540, 960}, {1080, 1920}).color = Color{0.9f, 0.2f, 0.05f, alpha};
    h.step();
    const auto direct = testing_support::uniqueTempPath("pinrise_fill_direct.png");
    const auto target = testing_support::uniqueTempPath("pinrise_fill_target.png");
    std::string error;
    ASSERT_TRUE(renderer->screenshot(*h.engine, direct, error)) << error;
    auto other = Renderer::offscreen(540, 960, h.log, error);
    ASSERT_TRUE(other && other->screenshot(*h.engine, target, error)) << error;
    const PictureDifference d = comparePictures(direct, target);
    ASSERT_TRUE(d.comparable) << d.error;
    EXPECT_EQ(d.differingShare, 0);
    EXPECT_LT(d.meanDifference, 0.5);
    std::filesystem::remove(direct);
    std::filesystem::remove(target);
  }
}

// A screen springing open: its panel, picture and label scaled and fading in, all copied at
// another size. Into an output drawn in software they are blended by our own copy; through a
// render target by the renderer itself. Both look the same, but for edges a pixel apart.
TEST_F(FixedScene, ACopyScaledOrFadedLooksTheSameBlendedDirectlyOrByTheRenderer) {
  Engine& e = *h.engine;
  auto& screen = testing_support::makeRect(e, *e.find("Canvas"), "Screen", {0, 0}, {540, 960}, {900, 1400});
  auto& group = screen.gameObject().addComponent<CanvasGroup>();
  auto& card = testing_support::makeImage(e, screen.gameObject(), "Card", {450, 700}, {860, 1300});
  card.sprite = svg("card", R"(<rect x="2" y="2" width="92" height="92" rx="30" fill="#1c2050" stroke="#a0a8ff" stroke-width="4"/>)", 96, 96);
  for (float& side : const_cast<SpriteData&>(*card.sprite).border) side = 40;
  card.type = Image::Type::Sliced;
  auto& badge = testing_support::makeImage(e, screen.gameObject(), "Badge", {450, 900}, {300, 300});
  badge.sprite = svg("badge", R"(<circle cx="32" cy="32" r="28" fill="#ffd24a" fill-opacity="0.8" stroke="#804000" stroke-width="3"/>)");
  badge.color = Color::hex(0xa0ffc0);  // tinted
  auto& title = testing_support::makeRect(e, screen.gameObject(), "Title", {0, 0}, {450, 300}, {800, 120}).gameObject().addComponent<Text>();
  title.setText("Daily offers");
  title.fontSize = 72;
  title.horizontalAlignment = HorizontalAlignment::Center;
  std::string error;
  auto other = Renderer::offscreen(540, 960, h.log, error);
  ASSERT_TRUE(other) << error;
  const auto direct = testing_support::uniqueTempPath("pinrise_scaled_direct.png");
  const auto target = testing_support::uniqueTempPath("pinrise_scaled_target.png");
  // Frames of the spring; from the third the sizes are seen to move and are drawn scaled.
  const std::pair<float, float> steps[] = {{0.6f, 0.15f}, {0.7f, 0.4f}, {0.83f, 0.7f}, {0.95f, 1},
                                           {1.06f, 1},    {1.03f, 1},   {0.97f, 0.5f}};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const auto [scale, alpha] = steps[i];
    SCOPED_TRACE(testing::Message() << "scale " << scale << " alpha " << alpha);
    screen.setLocalScale({scale, scale, 1});
    group.alpha = alpha;
    h.step();
    ASSERT_TRUE(renderer->screenshot(e, direct, error)) << error;
    const Renderer::Stats drawn = renderer->lastFrame();
    ASSERT_TRUE(other->screenshot(e, target, error)) << error;
    if (i < 2) continue;
    const PictureDifference d = comparePictures(direct, target);
    ASSERT_TRUE(d.comparable) << d.error;
    EXPECT_LT(d.meanDifference, 1.0);
    EXPECT_LT(d.differingShare, 0.01) << "the edges at most";
    EXPECT_GE(drawn.scaledCopies, 2);
    EXPECT_EQ(drawn.slowScaledCopies, 0) << "none left to the renderer's own scaled blend";
    EXPECT_GT(other->lastFrame().slowScaledCopies, 0) << "a render target is the renderer's to draw";
  }
  std::filesystem::remove(direct);
  std::filesystem::remove(target);
}

// A label whose size is animated is drawn from a few sizes, each a little larger than asked,
// rather than rendered anew in every frame; held still, it gets its exact size once.
TEST_F(FixedScene, ALabelGrowingRendersAFewSizesNotOneAFrame) {
  auto& canvas = *h.engine->find("Canvas");
  auto& label = testing_support::makeRect(*h.engine, canvas, "Points", {0, 0}, {540, 1200}, {560, 130})
                    .gameObject()
                    .addComponent<Text>();
  label.setText("+10000");
  label.fontSize = 84;
  label.wordWrap = false;
  int renders = 0;
  for (int i = 0; i <= 40; ++i) {
    const float scale = 0.5f + 0.7f * float(i) / 40;
    label.rectTransform()->setLocalScale({scale, scale, 1});
    h.step();
    renderer->render(*h.engine);
    renders += renderer->lastFrame().textRenders;
  }
  // One a frame would be 41: the first two frames before the growth shows, then about ten steps
  // from half the size to 1.2 times it.
  EXPECT_LE(renders, 16);
  int settled = 0;
  for (int i = 0; i < 90; ++i) {
    h.step();
    renderer->render(*h.engine);
    settled += renderer->lastFrame().textRenders;
  }
  EXPECT_EQ(settled, 1);
}

// A size that rounds up to the next whole pixel renders a run a little wider than it measures;
// it must still show whole, the same picture as at that whole size, its last glyph not shaved off.
TEST(TextRuns, ASizeThatRoundsUpDrawsTheSameWholeRunAsTheWholeSize) {
  auto shoot = [](float size, const char* name) {
    Harness h;
    std::string error;
    EXPECT_TRUE(h.engine->assets().fonts().load({"/usr/share/fonts/truetype/noto"}, error)) << error;
    auto renderer = Renderer::offscreen(1080, 1920, h.log, error);
    EXPECT_TRUE(renderer) << error;
    auto& canvas = testing_support::makeCanvas(*h.engine);
    auto& label = testing_support::makeRect(*h.engine, canvas, "Label", {0, 0}, {540, 960}, {900, 200})
                      .gameObject()
                      .addComponent<Text>();
    label.setText("Finissez des niveaux, gagnez des coffres");
    label.fontSize = size;
    label.horizontalAlignment = HorizontalAlignment::Left;
    h.step();
    const auto shot = testing_support::uniqueTempPath(name);
    EXPECT_TRUE(renderer && renderer->screenshot(*h.engine, shot, error)) << error;
    return shot;
  };
  for (float size : {30.6f, 41.55f}) {
    const PictureDifference d = comparePictures(shoot(size, "pinrise_run_rounded.png"),
                                                shoot(std::round(size), "pinrise_run_whole.png"));
    ASSERT_TRUE(d.comparable) << d.error;
    EXPECT_EQ(d.differingShare, 0) << size;
  }
}

TEST(Pictures, AMissingOrBrokenFileIsAPlaceholderAndOneLogLine) {
  Harness h;
  const auto dir = testing_support::uniqueTempPath("pinrise_sprite_test");
  std::filesystem::create_directories(dir / "sprites");
  std::ofstream(dir / "sprites" / "broken.svg") << "<svg this is not";
  h.engine->assets().setRoot(dir);
  const Sprite missing = h.engine->assets().sprite("sprites/missing.svg");
  const Sprite again = h.engine->assets().sprite("sprites/missing.svg");
  const Sprite broken = h.engine->assets().sprite("sprites/broken.svg");
  EXPECT_TRUE(missing->placeholder);
  EXPECT_EQ(missing, again);
  EXPECT_TRUE(broken->placeholder);
  ASSERT_EQ(h.logLines().size(), 2u);
  // PNGs load too, at their own size.
  std::filesystem::copy_file(reference, dir / "sprites" / "shot.png", std::filesystem::copy_options::overwrite_existing);
  const Sprite png = h.engine->assets().sprite("sprites/shot.png");
  EXPECT_FALSE(png->placeholder);
  EXPECT_EQ(png->width, 1080);
  EXPECT_EQ(png->height, 1920);
  EXPECT_NE(h.logLines()[0].find("sprites/missing.svg"), std::string::npos);
  EXPECT_NE(h.logLines()[1].find("sprites/broken.svg"), std::string::npos);
}

}  // namespace

namespace {

// The offscreen picture is patched where the copies changed; after any sequence of changes it
// must be exactly what a fresh full repaint draws.
TEST_F(FixedScene, PatchedFramesEqualAFullRepaint) {
  std::string error;
  auto fresh = Renderer::offscreen(1080, 1920, h.log, error);
  ASSERT_TRUE(fresh) << error;
  const auto patched = testing_support::uniqueTempPath("pinrise_patched.png");
  const auto full = testing_support::uniqueTempPath("pinrise_full.png");
  Engine& e = *h.engine;
  renderer->render(e);
  const std::vector<std::function<void()>> changes = {
      [&] { e.find("Canvas/Block")->getComponent<RectTransform>()->anchoredPosition.x += 37; },  // moves
      [&] { e.find("Canvas/Turned")->setActive(false); },                                        // disappears
      [&] { e.find("Canvas/Panel")->getComponent<Text>()->setText("Shorter"); },                 // new text
      [&] { e.find("Canvas/Block")->getComponent<Image>()->color = Color::hex(0x2040ff, 0.5f); },  // fades
      [&] { e.find("Canvas/Block")->setSiblingIndex(99); },                                      // goes on top
      [&] { e.find("Camera")->getComponent<Transform>()->setLocalPosition({3, -2, 0}); },        // the world moves
      [&] { e.find("Canvas/Mask")->getComponent<RectTransform>()->sizeDelta.x = 300; },          // a clip narrows
      // Three equal pieces on one spot (a pile that has landed), then one of them flies off.
      [&] {
        for (int i = 0; i < 3; ++i)
          testing_support::makeImage(e, *e.find("Canvas"), "Piece", {900, 1700}, {80, 80}).color = Color::hex(0xffd24a);
      },
      [&] { e.find("Canvas/Piece")->getComponent<RectTransform>()->anchoredPosition.y -= 200; },
      // A panel drawn scaled (springing open), then a small change over it: the patch cuts
      // through the scaled copies, which must land as they did whole.
      [&] { e.find("Canvas/Panel")->getComponent<RectTransform>()->setLocalScale({0.83f, 0.83f, 1}); },
      [&] { e.find("Canvas/Piece")->getComponent<RectTransform>()->anchoredPosition = {523, 905}; },
      [&] { e.find("Canvas/Panel")->getComponent<Image>()->color = Color{1, 1, 1, 0.6f}; },
      [&] { e.find("Canvas/Piece")->getComponent<RectTransform>()->anchoredPosition.x += 61; },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(i);
    changes[i]();
    h.step();
    ASSERT_TRUE(renderer->screenshot(e, patched, error)) << error;
    fresh->invalidate();
    ASSERT_TRUE(fresh->screenshot(e, full, error)) << error;
    const PictureDifference d = comparePictures(patched, full);
    ASSERT_TRUE(d.comparable) << d.error;
    EXPECT_EQ(d.meanDifference, 0.0);
    if (i != 4) {  // it patched (a new order repaints)
      EXPECT_LT(renderer->lastFrame().redrawnPixels, 1080L * 1920L);
    }
  }
}

}  // namespace

// A sliced panel that springs open changes size every frame; its corners grow with it. Composing
// a full-size copy for each of those frames once took a hundred megabytes for one screen.
TEST_F(FixedScene, ASlicedPanelWhoseSizeIsAnimatedIsComposedOnlyAFewTimes) {
  renderer->render(*h.engine);
  RectTransform& panel = *h.engine->find("Canvas/Panel")->getComponent<RectTransform>();
  int rasterized = 0;
  for (int frame = 1; frame <= 20; ++frame) {
    const float s = 0.6f + 0.02f * float(frame);
    panel.setLocalScale({s, s, 1});
    h.step();
    renderer->render(*h.engine);
    rasterized += renderer->lastFrame().rasterizations;
  }
  EXPECT_LE(rasterized, 8) << "the panel three times, its inline icon a few";
  EXPECT_GT(renderer->lastFrame().draws, 6) << "the panel is still drawn, from a copy made earlier";
}

// A large panel springing open rests at its own corner size: the raster its copy is composed
// from, a tenth of a second's work, is made a strip at a time while it moves, not in the frame
// it comes to rest.
TEST_F(FixedScene, ALargeSlicedPanelSpringingOpenHasItsRasterMadeAhead) {
  Image& big = bigSlicedPanel({440, 440});
  RectTransform& rect = *big.rectTransform();
  int largeOnTheWay = 0, prepared = 0;
  for (int frame = 0; frame < 6; ++frame) {
    rect.setLocalScale({0.5f + 0.05f * float(frame), 0.5f + 0.05f * float(frame), 1});
    h.step();
    renderer->render(*h.engine);
    prepared += renderer->lastFrame().preparedStrips;
  }
  rect.setLocalScale({1, 1, 1});
  for (int frame = 0; frame < 200; ++frame) {
    h.step();
    renderer->render(*h.engine);
    largeOnTheWay += renderer->lastFrame().largeRasterizations;
    prepared += renderer->lastFrame().preparedStrips;
  }
  EXPECT_GT(prepared, 1) << "made over several frames";
  EXPECT_EQ(largeOnTheWay, 0) << "none made whole when the panel comes to rest";
}

// A large panel that springs open again after a long time unseen (a match between two openings
// of a menu screen), its copies and raster let go meanwhile: it is drawn from one copy composed
// for where it comes to rest, never by rasterizing the whole picture at the stretch of each of its
// parts, which took seconds a frame.
TEST_F(FixedScene, ALargeSlicedPanelSpringingOpenAgainAfterALongWhileStaysCheap) {
  Image& big = bigSlicedPanel({900, 1400});
  RectTransform& rect = *big.rectTransform();
  auto spring = [&] {
    int large = 0;
    for (int frame = 0; frame <= 16; ++frame) {
      const float s = std::min(1.0f, 0.1f + 0.06f * float(frame));
      rect.setLocalScale({s, s, 1});
      h.step();
      renderer->render(*h.engine);
      large += renderer->lastFrame().largeRasterizations;
    }
    for (int frame = 0; frame < 30; ++frame) {
      h.step();
      renderer->render(*h.engine);
      large += renderer->lastFrame().largeRasterizations;
    }
    return large;
  };
  spring();
  big.gameObject().setActive(false);
  // Something else moves meanwhile, as a match does: every frame is drawn.
  RectTransform& block = *h.engine->find("Canvas/Block")->getComponent<RectTransform>();
  for (int frame = 0; frame < 2400; ++frame) {
    block.anchoredPosition = {300.0f + float(frame % 2), 300};
    h.step();
    renderer->render(*h.engine);
  }
  big.gameObject().setActive(true);
  EXPECT_LE(spring(), 2) << "the panel's raster at most, and its copy at rest";
}

namespace {

// A frame like the one on the output is neither drawn nor shown; a change, or an output that lost
// its picture, draws again at once.
TEST_F(FixedScene, AFrameLikeTheLastIsNotDrawnAgain) {
  renderer->render(*h.engine);
  h.step();
  renderer->render(*h.engine);
  EXPECT_TRUE(renderer->lastFrame().unchanged);
  EXPECT_EQ(renderer->lastFrame().redrawnPixels, 0);
  h.engine->find("Canvas/Block")->getComponent<RectTransform>()->anchoredPosition = {310, 300};
  h.step();
  renderer->render(*h.engine);
  EXPECT_FALSE(renderer->lastFrame().unchanged);
  EXPECT_GT(renderer->lastFrame().redrawnPixels, 0);
  renderer->render(*h.engine);
  EXPECT_TRUE(renderer->lastFrame().unchanged);
  renderer->invalidate();
  renderer->render(*h.engine);
  EXPECT_FALSE(renderer->lastFrame().unchanged);
  EXPECT_EQ(renderer->lastFrame().redrawnPixels, 1080L * 1920L);
  // A screenshot of a still frame is still the frame.
  const auto shot = testing_support::uniqueTempPath("pinrise_renderer_still.png");
  std::string error;
  ASSERT_TRUE(renderer->screenshot(*h.engine, shot, error)) << error;
  ASSERT_TRUE(renderer->screenshot(*h.engine, shot, error)) << error;
  const PictureDifference d = comparePictures(shot, reference);
  ASSERT_TRUE(d.comparable) << d.error;
  EXPECT_LT(d.differingShare, 0.05);
  std::filesystem::remove(shot);
}

}  // namespace
