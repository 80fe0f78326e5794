#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "content/Scenes.h"
#include "platform/Assets.h"
#include "platform/Fonts.h"
#include "platform/PictureCompare.h"
#include "platform/Renderer.h"
#include "support/Harness.h"

namespace {

// Screens whose look must not move when drawing gets faster: each is drawn as the game draws it,
// frame by frame at 1080 x 1920, and compared with the picture kept from before, pixel for pixel.
// PINRISE_UPDATE_REFERENCE=1 writes the pictures anew (only after a change meant to alter them).
struct Case {
  const char* name;
  const char* scene;
  int frames;
};

TEST(StillFrames, DrawPixelForPixelAsBefore) {
  const Case cases[] = {
      {"sample_scene", "SampleScene", 200},
      {"main_menu", "MainMenu", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::Harness h;
    std::string error;
    ASSERT_TRUE(h.engine->assets().fonts().load({h.engine->assets().root() / "fonts", "/usr/share/fonts/truetype/noto"}, error))
        << error;
    auto renderer = platform::Renderer::offscreen(1080, 1920, h.log, error);
    ASSERT_TRUE(renderer) << error;
    pinrise::content::registerScenes(*h.engine);
    h.engine->loadScene(c.scene);
    for (int i = 0; i < c.frames; ++i) {
      h.step();
      renderer->render(*h.engine);
    }
    const auto shot = testing_support::uniqueTempPath(std::string("pinrise_still_") + c.name + ".png");
    ASSERT_TRUE(renderer->screenshot(*h.engine, shot, error)) << error;
    const auto reference = std::filesystem::path(PINRISE_TEST_DATA) / "frames" / (std::string(c.name) + ".png");
    if (std::getenv("PINRISE_UPDATE_REFERENCE"))
      std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
    const platform::PictureDifference d = platform::comparePictures(shot, reference);
    ASSERT_TRUE(d.comparable) << d.error;
    EXPECT_EQ(d.meanDifference, 0) << "differing share " << d.differingShare;
    std::filesystem::remove(shot);
  }
}

}  // namespace
