/*
 * Loads the Noto Sans fonts from a list of directories and measures text with them, then checks
 * what is left after a load that finds nothing. The successful case needs the fonts installed
 * under the system path it names.
 */
#include <gtest/gtest.h>

#include "platform/Fonts.h"
#include "platform/Log.h"

using platform::FontLibrary;
using platform::FontWeight;

namespace {

class FontLibraryTest : public ::testing::Test {
 protected:
  // Declared before the library, which is constructed with it; members are initialised in this
  // order.
  platform::Log log;
  FontLibrary fonts{log};
};

TEST_F(FontLibraryTest, MeasuresLatinAndCyrillicLinearlyInSize) {
  std::string error;
  // The first directory does not exist, so the load must move on to the second instead of giving
  // up.
  ASSERT_TRUE(fonts.load({"/nonexistent/fonts", "/usr/share/fonts/truetype/noto"}, error)) << error;
  EXPECT_TRUE(fonts.loaded());
  EXPECT_EQ(fonts.file(FontWeight::Bold).filename(), "NotoSans-Bold.ttf");
  for (FontWeight w : {FontWeight::Regular, FontWeight::Bold}) {
    for (const char* text : {"Pinball", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82" /* Привет */,
                             "\xC3\x91\x61nd\xC3\xBA" /* Ñandú */}) {
      const float small = fonts.measure(w, 20, text), big = fonts.measure(w, 40, text);
      EXPECT_GT(small, 0) << text;
      // Layout must not depend on the window: one measurement, scaled.
      EXPECT_FLOAT_EQ(big, 2 * small) << text;
    }
    EXPECT_EQ(fonts.measure(w, 40, ""), 0);
    EXPECT_GT(fonts.lineHeight(w, 40), 40);
    EXPECT_LT(fonts.ascent(w, 40), fonts.lineHeight(w, 40));
  }
  // "W" is wider than "i" in any real proportional font: the measure reads the glyphs.
  EXPECT_GT(fonts.measure(FontWeight::Regular, 40, "WWW"), 2 * fonts.measure(FontWeight::Regular, 40, "iii"));
}

TEST_F(FontLibraryTest, FailedLoadNamesEveryPathTried) {
  std::string error;
  EXPECT_FALSE(fonts.load({"/nonexistent/a", "/nonexistent/b"}, error));
  EXPECT_FALSE(fonts.loaded());
  EXPECT_NE(error.find("/nonexistent/a/NotoSans-Regular.ttf"), std::string::npos) << error;
  EXPECT_NE(error.find("/nonexistent/b/NotoSans-Regular.ttf"), std::string::npos) << error;
  // Measuring without loaded fonts is allowed and gives zero, so callers need no check of their
  // own.
  EXPECT_EQ(fonts.measure(FontWeight::Regular, 40, "text"), 0);
}

}  // namespace
