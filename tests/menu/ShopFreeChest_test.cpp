#include <gtest/gtest.h>

#include "MenuScene.h"

using testing_support::atStep;
using testing_support::MenuScene;

namespace {

// The rectangle an element covers on the canvas, as drawn.
platform::Rect drawn(const platform::GameObject& o) {
  const platform::Rect r = platform::rectOf(o);
  const platform::Affine m = platform::matrixOf(o);
  const platform::Vec2 a = m.apply({r.x, r.y}), b = m.apply({r.xMax(), r.yMax()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool inside(const platform::Rect& inner, const platform::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

}  // namespace

// The shop lesson's banner: the box its words fit in lies on the banner and clear of its pill.
TEST(ShopFreeChest, TheBannersWordsStayOnTheBannerAndOffItsPill) {
  MenuScene m(atStep(5));
  m.h.engine->ui().layout();
  platform::GameObject* shop = m.at({pinrise::layout::menu::safeArea::shop});
  ASSERT_NE(shop, nullptr);
  platform::GameObject* banner = shop->find("Scroll/Content/FreeChest");
  ASSERT_NE(banner, nullptr);
  platform::GameObject* words = banner->find("Label");
  platform::GameObject* pill = banner->find("Open");
  ASSERT_TRUE(words && pill);
  EXPECT_TRUE(inside(drawn(*words), drawn(*banner)));
  EXPECT_FALSE(drawn(*words).overlaps(drawn(*pill)));
}
