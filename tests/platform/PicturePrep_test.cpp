#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/PictureCompare.h"
#include "platform/PictureRequests.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "support/Harness.h"

using namespace platform;
using testing_support::Harness;

namespace {

// The whole game area: sharp stripes and dots that cross the strips' edges at odd rows, over a
// gradient, so a strip put one row off or left out shows. See-through, the gradient is a
// half-clear band in the middle with nothing above or below it, and a block stands alone: tiles
// of every kind.
Sprite largePicture(bool seeThrough = false) {
  std::string body;
  for (int i = 0; i < 40; ++i)
    body += "<rect x=\"" + std::to_string(i * 27) + "\" y=\"" + std::to_string(i * 47 + 3) +
            "\" width=\"13\" height=\"" + std::to_string(31 + i) + "\" fill=\"#ffe040\"/>";
  for (int i = 0; i < 30; ++i)
    body += "<circle cx=\"" + std::to_string(100 + i * 29) + "\" cy=\"" + std::to_string(61 * i + 17) +
            "\" r=\"9.5\" fill=\"#20c0ff\"/>";
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920">)"
                          R"(<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1920">)"
                          R"(<stop offset="0" stop-color="#102040"/><stop offset="1" stop-color="#402010"/></linearGradient></defs>)" +
                          std::string(seeThrough ? R"svg(<rect y="700" width="1080" height="500" fill="url(#g)" fill-opacity="0.5"/>)svg"
                                        R"svg(<rect x="640" y="1300" width="300" height="300" fill="#a040ff"/>)svg"
                                      : R"svg(<rect width="1080" height="1920" fill="url(#g)"/>)svg") +
                          body + "</svg>";
  std::string error;
  return decodeSprite("large", svg, error);
}

struct Prepared {
  Harness h;
  std::unique_ptr<Renderer> renderer;
  Sprite picture;
  SpriteRenderer* shown = nullptr;

  Prepared(int width, int height, bool seeThrough = false) : picture(largePicture(seeThrough)) {
    std::string error;
    renderer = Renderer::offscreen(width, height, h.log, error);
    h.engine->screen().setSize(width, height);
    Engine& e = *h.engine;
    auto& camera = e.createObject("Camera");
    camera.addComponent<Transform>();
    camera.addComponent<Camera>();
    auto& o = e.createObject("Background");
    o.addComponent<Transform>();
    shown = &o.addComponent<SpriteRenderer>();
    shown->size = {108, 192};
    frame();
  }
  void frame() {
    h.step();
    renderer->render(*h.engine);
  }
  // Frames until nothing is left to make ahead; how many.
  int prepare() {
    h.engine->pictures().prepare({{picture, {108, 192}}});
    int frames = 0;
    do {
      frame();
      ++frames;
    } while (renderer->lastFrame().preparing > 0 && frames < 1000);
    return frames;
  }
};

TEST(PicturePrep, APreparedPictureIsShownWithoutRasterizingAtTheOutputsOwnSize) {
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 1200}, std::pair{701, 899}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    Prepared p(w, h);
    // Made over several frames, not in one.
    EXPECT_GT(p.prepare(), 3);
    p.shown->sprite = p.picture;
    p.frame();
    EXPECT_EQ(p.renderer->lastFrame().rasterizations, 0);
    EXPECT_GT(p.renderer->lastFrame().draws, 0);
  }
}

// Whether made for the wish or drawn already before it (the scene shown then had it).
TEST(PicturePrep, APreparedPictureWaitsUnusedLongerThanTheCacheKeepsOthers) {
  for (bool drawnBefore : {false, true}) {
    SCOPED_TRACE(drawnBefore);
    Prepared p(1080, 1920);
    if (drawnBefore) {
      p.shown->sprite = p.picture;
      p.frame();
      p.shown->sprite = nullptr;
    }
    p.prepare();
    for (int i = 0; i < 400; ++i) p.frame();  // over six seconds: unused entries go after two
    p.shown->sprite = p.picture;
    p.frame();
    EXPECT_EQ(p.renderer->lastFrame().rasterizations, 0);
  }
}

TEST(PicturePrep, APictureShownBeforeItIsMadeIsFinishedOnce) {
  Prepared p(1080, 1920);
  p.h.engine->pictures().prepare({{p.picture, {108, 192}}});
  p.frame();
  EXPECT_GT(p.renderer->lastFrame().preparedStrips, 0);
  p.shown->sprite = p.picture;
  p.frame();
  EXPECT_EQ(p.renderer->lastFrame().rasterizations, 1);
  EXPECT_EQ(p.renderer->lastFrame().preparedStrips, 0);
  p.frame();
  EXPECT_EQ(p.renderer->lastFrame().rasterizations, 0);
}

// Strips start the rasterizer's running sums afresh, so antialiased edges may differ in their
// last bits from one whole raster; nothing more. (A long steep stroke is the exception: down a
// whole raster its edges drift by up to a pixel, which strips do not.) A see-through picture is
// copied by its tiles, which a prepared one learns strip by strip, or from the disk's copy.
TEST(PicturePrep, StripsJoinedMatchTheWholeRaster) {
  const auto whole = testing_support::uniqueTempPath("pinrise_prep_whole.png");
  const auto strips = testing_support::uniqueTempPath("pinrise_prep_strips.png");
  const auto folder = testing_support::uniqueTempPath("pinrise_prep_disk");
  std::string error;
  for (bool seeThrough : {false, true}) {
    {
      Prepared p(1080, 1920, seeThrough);
      p.shown->sprite = p.picture;
      ASSERT_TRUE(p.renderer->screenshot(*p.h.engine, whole, error)) << error;
    }
    std::filesystem::remove_all(folder);
    std::uintmax_t keptSize = 0;
    // Made and kept on disk, read back from it, then found damaged there: made and kept anew.
    for (const char* pass : {"made", "read back", "damaged"}) {
      SCOPED_TRACE(std::string(seeThrough ? "see-through, " : "opaque, ") + pass);
      if (std::string_view(pass) == "damaged") {
        const auto file = std::filesystem::directory_iterator(folder)->path();
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(std::filesystem::file_size(file) / 2));
        f.put('\x5a').put('\x17');
      }
      {
        Prepared p(1080, 1920, seeThrough);
        p.renderer->setPictureCache(folder);
        p.prepare();
        p.shown->sprite = p.picture;
        ASSERT_TRUE(p.renderer->screenshot(*p.h.engine, strips, error)) << error;
        EXPECT_EQ(p.renderer->lastFrame().rasterizations, 0);
      }
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
      const auto size = std::filesystem::file_size(*std::filesystem::directory_iterator(folder));
      if (std::string_view(pass) == "made") keptSize = size;
      EXPECT_EQ(size, keptSize);
      const PictureDifference d = comparePictures(whole, strips);
      ASSERT_TRUE(d.comparable) << d.error;
      EXPECT_EQ(d.differingShare, 0);
      EXPECT_LT(d.meanDifference, 0.02);
    }
  }
  std::filesystem::remove(whole);
  std::filesystem::remove(strips);
  std::filesystem::remove_all(folder);
}

TEST(PicturePrep, ANewWishReleasesTheOldOne) {
  Prepared p(1080, 1920);
  p.prepare();
  p.h.engine->pictures().prepare({});
  for (int i = 0; i < 400; ++i) p.frame();
  p.shown->sprite = p.picture;
  p.frame();
  EXPECT_EQ(p.renderer->lastFrame().rasterizations, 1);
}

}  // namespace

namespace {

// Large pictures kept on disk between runs: a second run reads them back instead of rasterizing,
// and a damaged file is ignored and written anew.
TEST(PictureDiskCache, ASecondRunReadsLargePicturesBackAndADamagedFileIsRewritten) {
  const auto folder = testing_support::uniqueTempPath("pinrise_picture_cache");
  std::filesystem::remove_all(folder);
  const auto run = [&] {
    Prepared p(1080, 1920);
    p.renderer->setPictureCache(folder);
    p.shown->sprite = p.picture;
    p.frame();
    return p.renderer->lastFrame().largeRasterizations;
  };
  EXPECT_EQ(run(), 1);
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  const auto file = std::filesystem::directory_iterator(folder)->path();
  const auto size = std::filesystem::file_size(file);
  EXPECT_EQ(run(), 0);

  const std::function<void()> damages[] = {
      [&] { std::filesystem::resize_file(file, size - 100); },
      [&] {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(size / 2));
        f.put('\x5a').put('\x17');
      },
      [&] { std::ofstream(file, std::ios::binary) << "not a picture"; },
  };
  for (std::size_t i = 0; i < std::size(damages); ++i) {
    SCOPED_TRACE(i);
    damages[i]();
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(std::filesystem::file_size(file), size);
    EXPECT_EQ(run(), 0);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
