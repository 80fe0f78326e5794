/*
 * Checks where the UI places rectangles, measured in the space of a 1080 x 1920 canvas with the
 * origin at the bottom left. Anchors, pivots, stretching and rotation are read straight from an
 * object's rectangle and matrix. Groups and fitters need a layout pass first, which the tests run
 * by hand after adding the children. Expected positions are worked out by hand in tables.
 */
#include <gtest/gtest.h>

#include "platform/EventSystem.h"
#include "platform/LayoutGroup.h"
#include "support/Harness.h"
#include "support/Ui.h"

using namespace platform;
using testing_support::Harness;
using testing_support::makeCanvas;
using testing_support::makeRect;

namespace {

// A rectangle's corners in canvas space (origin bottom left of the 1080 x 1920 canvas).
Rect canvasRect(const GameObject& o) {
  const Rect r = rectOf(o);
  const Affine m = matrixOf(o);
  // Two opposite corners are enough for upright rectangles and quarter turns; other angles would
  // need all four. Taking the smaller coordinate and the absolute difference keeps the size
  // positive when the corners swap sides.
  const Vec2 a = m.apply({r.x, r.y}), b = m.apply({r.xMax(), r.yMax()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void expectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.w, want.w, 0.01f);
  EXPECT_NEAR(got.h, want.h, 0.01f);
}

struct AnchorCase {
  Vec2 anchorMin, anchorMax, pivot, position, size;
  Rect expected;  // in the canvas
};

TEST(Layout, AnchorsPivotAndPositionPlaceRectanglesInTheirParent) {
  Harness h;
  auto& canvas = makeCanvas(*h.engine);
  // The parent: 400 x 200 with its lower left corner at (100, 300).
  auto& parent = makeRect(*h.engine, canvas, "Parent", {0, 0}, {100, 300}, {400, 200}, {0, 0});
  // The anchor is a point in the parent, the position moves the pivot away from it. Top right: the
  // anchor is (500, 500), the inset makes it (490, 480), and with the pivot in the upper right
  // corner the rectangle starts at (390, 430). Where the anchors lie apart, size is added to the
  // distance between them: 400 - 20 = 380 wide.
  const AnchorCase cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 375, 100, 50}},    // centred
      {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {390, 430, 100, 50}},                  // top right, inset
      {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {60, 60}, {100, 440, 60, 60}},                        // top left
      {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {120, 180}, {40, 40}, {400, 460, 40, 40}},        // bottom centre
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 320, 380, 160}},              // stretched, inset
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {100, 310, 400, 30}},                    // bottom bar
  };
  for (const auto& c : cases) {
    auto& r = makeRect(*h.engine, parent.gameObject(), "Child", c.anchorMin, c.position, c.size, c.pivot);
    // The helper sets both anchors to one point, so a stretched case gets its second anchor here.
    r.anchorMax = c.anchorMax;
    SCOPED_TRACE(testing::Message() << "anchors (" << c.anchorMin.x << "," << c.anchorMin.y << ")-(" << c.anchorMax.x
                                    << "," << c.anchorMax.y << ")");
    expectRect(canvasRect(r.gameObject()), c.expected);
  }
}

TEST(Layout, StretchInsetsAndRotationAboutThePivot) {
  Harness h;
  auto& canvas = makeCanvas(*h.engine);
  auto& r = makeRect(*h.engine, canvas, "Panel", {0, 0}, {}, {});
  // The order is left, bottom, right, top, as the expected size shows: 10 + 30 are taken from the
  // width and 20 + 40 from the height.
  r.stretch(10, 20, 30, 40);
  expectRect(canvasRect(r.gameObject()), {10, 20, 1080 - 40, 1920 - 60});
  // The pivot is the middle of the left edge and the origin of the local space, so (100, 0) is the
  // far end. A quarter turn counter-clockwise brings it from the right of the pivot to 100 above
  // it.
  auto& arm = makeRect(*h.engine, canvas, "Arm", {0, 0}, {500, 500}, {100, 20}, {0, 0.5f});
  arm.setRotation(90);
  const Vec2 tip = matrixOf(arm.gameObject()).apply({100, 0});
  EXPECT_NEAR(tip.x, 500, 0.01f);
  EXPECT_NEAR(tip.y, 600, 0.01f);
}

TEST(Layout, GroupsPadSpaceAndAlignTheirChildren) {
  Harness h;
  auto& canvas = makeCanvas(*h.engine);
  struct Case {
    const char* name;
    // Adds the group under test to the rectangle and sets it up; the children are added after it.
    std::function<LayoutGroup&(GameObject&)> make;
    std::vector<Rect> expected;  // children in canvas space; the group is 300 x 300 at (0, 0)
  };
  const Case cases[] = {
      {"vertical, upper left",
       [](GameObject& o) -> LayoutGroup& {
         auto& g = o.addComponent<VerticalLayoutGroup>();
         // Padding is left, right, top, bottom. The first child starts 30 below the top edge of
         // 300 and is 40 high, so its y is 230; the next is 5 lower and 30 high, giving 195.
         g.padding = {10, 20, 30, 40};
         g.spacing = 5;
         return g;
       },
       {{10, 230, 50, 40}, {10, 195, 60, 30}}},
      {"vertical, middle centre",
       [](GameObject& o) -> LayoutGroup& {
         auto& g = o.addComponent<VerticalLayoutGroup>();
         // The block of children is centred as a whole: 40 + 10 + 30 = 80 high, so it reaches from
         // 190 down to 110. Each child is then centred across on its own width.
         g.spacing = 10;
         g.childAlignment = Alignment::MiddleCenter;
         return g;
       },
       {{125, 150, 50, 40}, {120, 110, 60, 30}}},
      {"horizontal, lower right",
       [](GameObject& o) -> LayoutGroup& {
         auto& g = o.addComponent<HorizontalLayoutGroup>();
         g.padding = {0, 8, 0, 4};
         // Both children and the gap take 112. With 8 kept free on the right, the row starts at
         // 300 - 8 - 112 = 180.
         g.spacing = 2;
         g.childAlignment = Alignment::LowerRight;
         return g;
       },
       {{180, 4, 50, 40}, {232, 4, 60, 30}}},
      {"grid of two columns",
       [](GameObject& o) -> LayoutGroup& {
         auto& g = o.addComponent<GridLayoutGroup>();
         // The cell size replaces the children's own sizes, so both end up 100 x 50.
         g.cellSize = {100, 50};
         g.spacing = {10, 5};
         g.constraintCount = 2;
         g.padding = {5, 0, 5, 0};
         return g;
       },
       {{5, 245, 100, 50}, {115, 245, 100, 50}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& group = makeRect(*h.engine, canvas, "Group", {0, 0}, {}, {300, 300}, {0, 0});
    c.make(group.gameObject());
    auto& a = makeRect(*h.engine, group.gameObject(), "A", {0.5f, 0.5f}, {}, {50, 40});
    auto& b = makeRect(*h.engine, group.gameObject(), "B", {0.5f, 0.5f}, {}, {60, 30});
    // An inactive child must take no room; at 999 x 999 it would visibly push the others away if
    // it counted.
    makeRect(*h.engine, group.gameObject(), "Hidden", {0.5f, 0.5f}, {}, {999, 999}).gameObject().setActive(false);
    // No frame is stepped here, so the pass is run by hand; until then the children keep the
    // places they were created with.
    h.engine->ui().layout();
    expectRect(canvasRect(a.gameObject()), c.expected[0]);
    expectRect(canvasRect(b.gameObject()), c.expected[1]);
    // Switched off so that the next case is laid out without this group.
    group.gameObject().setActive(false);
  }
}

// A centred grid of three columns with every row centred on its own: the last row is as centred
// as the full ones, whatever it holds.
TEST(Layout, GridCentresEachRowOnItsOwn) {
  Harness h;
  auto& canvas = makeCanvas(*h.engine);
  struct Case {
    int items;
    std::vector<float> lefts;  // each item's left edge; cells 100 wide, 10 apart, the grid 400 wide
  };
  // Three cells and two gaps take 320 of 400, so a full row starts at 40. Two cells take 210 and
  // start at 95, and one starts at 150. With four items the last one therefore sits at 150 and not
  // below the first column.
  const Case cases[] = {
      {1, {150}},
      {2, {95, 205}},
      {4, {40, 150, 260, 150}},
      {5, {40, 150, 260, 95, 205}},
      {6, {40, 150, 260, 40, 150, 260}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    auto& group = makeRect(*h.engine, canvas, "Grid", {0, 0}, {}, {400, 400}, {0, 0});
    auto& g = group.gameObject().addComponent<GridLayoutGroup>();
    g.cellSize = {100, 100};
    g.spacing = {10, 10};
    g.constraintCount = 3;
    g.childAlignment = Alignment::MiddleCenter;
    // Without this the rest of the table would not hold: a short last row has to be centred by its
    // own width instead of following the columns above.
    g.alignEachRow = true;
    std::vector<GameObject*> items;
    for (int i = 0; i < c.items; ++i)
      items.push_back(&makeRect(*h.engine, group.gameObject(), "Item", {0.5f, 0.5f}, {}, {1, 1}).gameObject());
    h.engine->ui().layout();
    for (int i = 0; i < c.items; ++i) EXPECT_NEAR(canvasRect(*items[i]).x, c.lefts[i], 0.01f) << "item " << i;
    group.gameObject().setActive(false);
  }
}

TEST(Layout, ContentSizeFitterGrowsAListToItsRows) {
  Harness h;
  auto& canvas = makeCanvas(*h.engine);
  // Anchor and pivot are both the top left corner, so a change of height moves only the lower
  // edge. The height of 10 is far too small and has to be replaced by the fitter.
  auto& list = makeRect(*h.engine, canvas, "List", {0, 1}, {}, {400, 10}, {0, 1});
  auto& group = list.gameObject().addComponent<VerticalLayoutGroup>();
  group.padding = {0, 0, 12, 12};
  group.spacing = 4;
  // Across the list the group sets the size of the rows, widening them from 50 to 400; along it
  // they keep their own height of 60.
  group.controlChildCrossSize = true;
  list.gameObject().addComponent<ContentSizeFitter>();
  for (int i = 0; i < 10; ++i) makeRect(*h.engine, list.gameObject(), "Row", {0, 1}, {}, {50, 60});
  h.engine->ui().layout();
  // Padding counts at both ends and the spacing only between rows: ten rows have nine gaps, 660 in
  // all.
  EXPECT_FLOAT_EQ(list.size().y, 12 + 10 * 60 + 9 * 4 + 12);
  // Rows take the list's width and run down from the top, which stays where it was.
  const Rect last = canvasRect(*list.gameObject().child(9));
  EXPECT_NEAR(last.w, 400, 0.01f);
  // The last row ends one bottom padding above the list's lower edge: 1920 - 660 + 12 = 1272.
  EXPECT_NEAR(last.y, 1920 - list.size().y + 12, 0.01f);
}

}  // namespace
