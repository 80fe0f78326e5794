/*
 * Checks how touches, the mouse, the wheel and keys become hits, clicks, scrolling and slider
 * values. Positions are in canvas units with y growing upwards; pixels() converts them on their
 * way into Input, while raycast takes them as they are. Input events take effect as frames run, so
 * a test steps the harness before it looks at the result. Ui supplies the engine and a canvas,
 * Scrolling adds a long list in a masked view, and the InputFrames tests need just a Harness.
 */
#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/EventSystem.h"
#include "platform/RectMask.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "support/Harness.h"
#include "support/Ui.h"

using namespace platform;
using testing_support::Harness;
using testing_support::makeCanvas;
using testing_support::makeImage;
using testing_support::makeRect;
using testing_support::pixels;

namespace {

// A round picture: its corners are transparent.
Sprite disc() {
  std::string error;
  // The circle has radius 32 in a 64 by 64 box, so it touches all four edges and leaves the
  // corners empty.
  return decodeSprite("disc.svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
                      R"(<circle cx="32" cy="32" r="32" fill="#f80"/></svg>)",
                      error);
}

struct Ui : ::testing::Test {
  Harness h;
  // Built from the engine inside h, so h must stay declared above it.
  GameObject& canvas = makeCanvas(*h.engine);
  Input& input() { return h.engine->input(); }
  EventSystem& ui() { return h.engine->ui(); }

  // The listener holds a reference to the caller's counter, so the counter must live as long as
  // clicks can arrive.
  Button& button(const std::string& name, Vec2 centre, int& clicks, Vec2 size = {200, 100}) {
    auto& image = makeImage(*h.engine, canvas, name, centre, size);
    auto& b = image.gameObject().addComponent<Button>();
    b.onClick.addListener([&clicks] { ++clicks; });
    return b;
  }
  // Presses and lifts before a frame has run. Input spreads such a pair over two frames, so two
  // steps are needed before the click has been handled.
  void tap(Vec2 at, int finger = 0) {
    input().touchDown(finger, pixels(*h.engine, at));
    input().touchUp(finger);
    h.step(2);
  }
};

TEST_F(Ui, HitTestHonoursAlphaCoverAndActivity) {
  int clicks = 0;
  Button& b = button("Round", {300, 300}, clicks, {200, 200});
  auto& image = *b.gameObject().getComponent<Image>();
  image.sprite = disc();
  h.step();
  // A corner of the square counts until the image asks for a minimum alpha.
  const Vec2 corner{300 - 95, 300 - 95};
  // The point (205, 205) is inside the 200 by 200 square but about 134 units from its centre,
  // beyond the disc's radius of 100. Without a threshold the rectangle alone decides.
  EXPECT_EQ(ui().raycast(corner), &b.gameObject());
  image.alphaHitTestMinimumThreshold = 0.1f;
  EXPECT_EQ(ui().raycast(corner), nullptr);
  EXPECT_EQ(ui().raycast({300, 300}), &b.gameObject());

  // Covered by a later sibling: the cover takes the hit.
  auto& cover = makeImage(*h.engine, canvas, "Cover", {300, 300}, {50, 50});
  EXPECT_EQ(ui().raycast({300, 300}), &cover.gameObject());
  cover.raycastTarget = false;
  EXPECT_EQ(ui().raycast({300, 300}), &b.gameObject());

  // Inactive objects and groups that let touches through are not hit.
  b.gameObject().setActive(false);
  EXPECT_EQ(ui().raycast({300, 300}), nullptr);
  b.gameObject().setActive(true);
  canvas.addComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(ui().raycast({300, 300}), nullptr);
}

TEST_F(Ui, LaterCanvasesAndMasksDecideWhatIsOnTop) {
  int low = 0;
  button("Low", {500, 500}, low);
  auto& top = makeCanvas(*h.engine, "Top", 5);
  auto& mask = makeRect(*h.engine, top, "Mask", {0, 0}, {500, 700}, {300, 300});
  mask.gameObject().addComponent<RectMask>();
  // Inside the mask's object but outside its rectangle: clipped away, so the low button is hit.
  auto& clipped = makeImage(*h.engine, mask.gameObject(), "Clipped", {150, -50}, {300, 120});
  h.step();
  // The mask covers y 550 to 850. The clipped image, placed from the mask's lower left corner,
  // covers y 440 to 560, so just the strip from 550 to 560 can be hit. At 545 the ray passes on to
  // the low button, which covers 450 to 550.
  EXPECT_EQ(ui().raycast({500, 500}), h.engine->find("Low"));
  EXPECT_EQ(ui().raycast({500, 555}), &clipped.gameObject());
  EXPECT_EQ(ui().raycast({500, 545}), h.engine->find("Low"));
}

TEST_F(Ui, FingerOverUiIsReportedPerFinger) {
  int clicks = 0;
  button("Pause", {100, 1800}, clicks);
  input().touchDown(0, pixels(*h.engine, {100, 1800}));
  input().touchDown(1, pixels(*h.engine, {800, 400}));
  input().mouseMove(pixels(*h.engine, {100, 1800}));
  h.step();
  EXPECT_TRUE(ui().isPointerOverUI(0));
  EXPECT_FALSE(ui().isPointerOverUI(1));
  EXPECT_FALSE(ui().isPointerOverUI(7));  // no such finger
  EXPECT_TRUE(ui().isPointerOverUI());    // the mouse
}

TEST_F(Ui, ClickNeedsPressAndReleaseOnTheSameButton) {
  int clicks = 0, other = 0;
  Button& b = button("Play", {540, 500}, clicks);
  button("Other", {540, 900}, other);
  tap({540, 500});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui().currentSelected(), &b.gameObject());

  // Slides off before lifting: no click, on either button.
  input().touchDown(0, pixels(*h.engine, {540, 500}));
  h.step();
  EXPECT_TRUE(b.isPressed());
  // The pressed look sits beside the scale that animations write, never in it.
  auto* rect = b.gameObject().getComponent<RectTransform>();
  EXPECT_LT(rect->pressScale, 1.0f);
  EXPECT_EQ(rect->localScale(), (Vec3{1, 1, 1}));
  EXPECT_NE(b.gameObject().getComponent<Image>()->tint, (Color{1, 1, 1, 1}));
  // The finger is now over the other button but was pressed on this one. A release without a press
  // of its own must not click Other.
  input().touchMove(0, pixels(*h.engine, {540, 900}));
  h.step();
  EXPECT_FALSE(b.isPressed());
  EXPECT_EQ(rect->pressScale, 1.0f);
  input().touchUp(0);
  h.step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(other, 0);

  // The mouse clicks too; a disabled button does not; code can click as a tap would.
  input().mouseDown(MouseButton::Left, pixels(*h.engine, {540, 500}));
  input().mouseUp(MouseButton::Left, pixels(*h.engine, {540, 500}));
  h.step(2);
  EXPECT_EQ(clicks, 2);
  b.interactable = false;
  tap({540, 500});
  EXPECT_EQ(clicks, 2);
  b.interactable = true;
  // click() runs the handlers before it returns, so no step is needed.
  b.click();
  EXPECT_EQ(clicks, 3);
}

// A bound handler names a component and a method. Copying the template must re-aim it at the
// matching component on the copy, or the copy's button would count on the template. The plain
// listener must not be copied at all, which the FAIL inside it checks when the copy is clicked.
TEST_F(Ui, ClickHandlersBoundToComponentsFollowTemplateCopies) {
  struct Counter : Behaviour<Counter> {
    int hits = 0;
    void hit() { ++hits; }
  };
  auto& tmpl = h.engine->createTemplate("Row");
  auto& counter = tmpl.addComponent<Counter>();
  auto& b = tmpl.addComponent<Button>();
  b.onClick.bind(counter, &Counter::hit);
  b.onClick.addListener([] { FAIL() << "run-time handlers stay with the original"; });
  auto& copy = h.engine->instantiate(tmpl, &canvas);
  copy.getComponent<Button>()->click();
  EXPECT_EQ(copy.getComponent<Counter>()->hits, 1);
  EXPECT_EQ(counter.hits, 0);
}

// Code that polls once a frame would miss a tap that begins and ends between two frames. So the
// press shows in the first frame, the release in the second and neither in the third. Keys follow
// the same rule: key() is true in the first frame although the key is already up.
TEST(InputFrames, PressAndReleaseInOneFrameAreSeenInTwo) {
  Harness h;
  Input& in = h.engine->input();
  in.touchDown(3, {10, 10});
  in.touchUp(3);
  in.keyDown(Key::Space);
  in.keyUp(Key::Space);
  h.step();
  ASSERT_EQ(in.touchCount(), 1);
  // Touches are indexed by position, not by finger: id 3 is at index 0.
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  EXPECT_TRUE(in.keyWentDown(Key::Space));
  EXPECT_TRUE(in.key(Key::Space));
  h.step();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(in.keyWentUp(Key::Space));
  EXPECT_FALSE(in.key(Key::Space));
  h.step();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.keyWentUp(Key::Space));
}

TEST(InputFrames, HeldTouchesMoveOrStandStillAndStayApartFromTheMouse) {
  Harness h;
  Input& in = h.engine->input();
  in.touchDown(0, {100, 100});
  h.step();
  h.step();
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
  in.touchMove(0, {130, 90});
  h.step();
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
  // From (100, 100) to (130, 90) since the previous frame.
  EXPECT_EQ(in.touches()[0].deltaPosition, (Vec2{30, -10}));
  EXPECT_FALSE(in.mouseButton(MouseButton::Left));
  in.mouseDown(MouseButton::Right, {5, 5});
  h.step();
  EXPECT_TRUE(in.mouseButtonDown(MouseButton::Right));
  EXPECT_FALSE(in.fireButton());
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.deviceOrientation(), DeviceOrientation::Portrait);
}

// The view is 600 by 1000 around (540, 960), so it spans y 460 to 1460. The content is 3000 tall
// and hangs from the view's top edge, which leaves 3000 - 1000 = 2000 units to scroll:
// content->anchoredPosition.y is 0 at the top and 2000 at the end.
struct Scrolling : Ui {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  void SetUp() override {
    auto& view = makeRect(*h.engine, canvas, "View", {0, 0}, {540, 960}, {600, 1000});
    view.gameObject().addComponent<Image>();
    view.gameObject().addComponent<RectMask>();
    content = &makeRect(*h.engine, view.gameObject(), "Content", {0, 1}, {}, {600, 3000}, {0, 1});
    scroll = &view.gameObject().addComponent<ScrollRect>();
    scroll->content = content;
    h.step();
  }
  // Moves one finger in equal parts, one frame each, then lifts it: drag(600, 900, 6) goes 50
  // units a frame. Fewer steps over the same distance mean a faster finger. The last step handles
  // the release, so the list may already have moved by itself when this returns.
  void drag(float fromY, float toY, int steps) {
    input().touchDown(0, pixels(*h.engine, {540, fromY}));
    h.step();
    for (int i = 1; i <= steps; ++i) {
      input().touchMove(0, pixels(*h.engine, {540, fromY + (toY - fromY) * i / steps}));
      h.step();
    }
    input().touchUp(0);
    h.step();
  }
};

TEST_F(Scrolling, NormalizedPositionRunsFromTopToBottomAndClamps) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  const std::pair<float, float> cases[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {-3, 0}, {7, 1}};
  for (auto [set, expected] : cases) {
    scroll->setVerticalNormalizedPosition(set);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), expected, 1e-4f) << "set " << set;
  }
  scroll->setVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->anchoredPosition.y, 2000, 0.01f);
  content->sizeDelta.y = 500;  // shorter than the view: always at the top
  // The content was last left at 2000, but 500 units in a 1000 unit view leave nothing to scroll,
  // so the position reads as the top.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(Scrolling, FlickCoastsAndAnEdgePullSpringsBack) {
  // The finger moves up and the content follows, uncovering lower rows. anchoredPosition.y grows
  // while the normalized position, 1 at the top, falls.
  drag(600, 900, 6);
  const float after = scroll->verticalNormalizedPosition();
  EXPECT_LT(after, 1);
  EXPECT_GT(scroll->velocity().y, 0);
  h.step(20);
  EXPECT_LT(scroll->verticalNormalizedPosition(), after);  // still coasting down the list
  h.step(400);
  // Exactly zero: coasting has to stop, not just fade.
  EXPECT_EQ(scroll->velocity().y, 0);

  scroll->setVerticalNormalizedPosition(1);
  drag(900, 600, 4);  // pulls the top down past its edge
  EXPECT_LT(content->anchoredPosition.y, 0);
  EXPECT_GT(content->anchoredPosition.y, -300);  // gives less than the finger moved
  h.step(120);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
}

TEST_F(Scrolling, WheelAndTheVerticalSwitch) {
  // wheel() carries no position, so the mouse is first placed in the middle of the view.
  input().mouseMove(pixels(*h.engine, {540, 960}));
  input().wheel({0, -2});
  h.step();
  EXPECT_NEAR(content->anchoredPosition.y, 2 * scroll->scrollSensitivity, 0.01f);
  scroll->vertical = false;
  drag(600, 900, 6);
  input().wheel({0, -2});
  h.step();
  EXPECT_NEAR(content->anchoredPosition.y, 2 * scroll->scrollSensitivity, 0.01f);
}

// Rows at a distance below the content's top, and how far the content must then be scrolled.
TEST_F(Scrolling, ScrollToShowMovesOnlyAsFarAsTheRowNeeds) {
  // The rows run in this order on one list, each starting where the one before left it. At 0 the
  // view shows 0 to 1000, which holds the first row. The second ends at 2600, so the content moves
  // to 2600 - 1000 = 1600. The last ends at 3150 and would ask for 2150, but the range stops at
  // 2000.
  const struct {
    float top, height, scrolled;
  } rows[] = {
      {100, 100, 0},        // in view: stays
      {2500, 100, 1600},    // below: its bottom comes to the view's bottom
      {300, 100, 300},      // above: its top comes to the view's top
      {1000, 1500, 1000},   // taller than the view: its top
      {2950, 200, 2000},    // past the end of the content: as far as the content goes
  };
  for (const auto& r : rows) {
    RectTransform& row = makeRect(*h.engine, content->gameObject(), "Row", {0, 1}, {0, -r.top}, {600, r.height}, {0, 1});
    EXPECT_TRUE(scroll->scrollToShow(row.gameObject()));
    EXPECT_NEAR(content->anchoredPosition.y, r.scrolled, 0.01f) << "row at " << r.top;
  }
  RectTransform& outside = makeRect(*h.engine, canvas, "Outside", {0, 0}, {0, 0}, {10, 10});
  // The answer tells whether the object belongs to the list, not whether anything moved: a row in
  // the locked list below still gives true.
  EXPECT_FALSE(scroll->scrollToShow(outside.gameObject()));
  scroll->vertical = false;  // a locked list stays
  RectTransform& first = makeRect(*h.engine, content->gameObject(), "First", {0, 1}, {0, 0}, {600, 100}, {0, 1});
  EXPECT_TRUE(scroll->scrollToShow(first.gameObject()));
  EXPECT_NEAR(content->anchoredPosition.y, 2000, 0.01f);
}

TEST_F(Scrolling, DragStartedOnAButtonScrollsInsteadOfClicking) {
  int clicks = 0;
  auto& row = makeRect(*h.engine, content->gameObject(), "Row", {0, 1}, {300, -100}, {500, 120});
  row.gameObject().addComponent<Image>();
  row.gameObject().addComponent<Button>().onClick.addListener([&] { ++clicks; });
  h.step();
  // The view's top edge is at 960 + 500 and the row's centre hangs 100 below it, at 1360. Its x is
  // 240 + 300 = 540, where drag() puts the finger.
  const float rowY = 960 + 500 - 100;
  drag(rowY, rowY + 200, 5);
  EXPECT_EQ(clicks, 0);
  EXPECT_GT(content->anchoredPosition.y, 100);
  // Puts the row back under the same point, so the tap shows that it was the drag that held back
  // the click.
  scroll->setVerticalNormalizedPosition(1);
  tap({540, rowY});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Ui, SliderFollowsPressAndDragWithinItsRange) {
  auto& track = makeImage(*h.engine, canvas, "Volume", {540, 400}, {400, 40});
  auto& slider = track.gameObject().addComponent<Slider>();
  auto& area = makeRect(*h.engine, track.gameObject(), "FillArea", {0.5f, 0.5f}, {}, {400, 40});
  auto& fill = makeRect(*h.engine, area.gameObject(), "Fill", {0, 0}, {}, {});
  slider.fillRect = fill;
  slider.minValue = 0.0001f;
  std::vector<float> seen;
  slider.onValueChanged.addListener([&](float v) { seen.push_back(v); });
  h.step();
  // The track spans x 340 to 740, so 100 units from its left end is a quarter of the way.
  tap({340 + 100, 400});
  EXPECT_NEAR(slider.value(), 0.25f, 0.01f);
  EXPECT_NEAR(fill.anchorMax.x, slider.normalizedValue(), 1e-5f);
  slider.setValue(-5);  // below the range: the lowest value, not zero
  EXPECT_FLOAT_EQ(slider.value(), 0.0001f);
  slider.setValueWithoutNotify(0.5f);
  // One call came from the tap and one from setValue(-5); setValueWithoutNotify adds none.
  EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
