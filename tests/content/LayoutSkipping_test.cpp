// Layouts are skipped while nothing they read has changed. Two engines run the same scenes side
// by side, one skipping and one laying out everything from a fresh walk at every call; after
// every change the two trees must hold the very same rectangles.

#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "platform/Assets.h"
#include "platform/EventSystem.h"
#include "platform/Fonts.h"
#include "platform/LayoutGroup.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "shared/GameOverLayout.h"
#include "support/Harness.h"

using namespace platform;

namespace {

struct Twins {
  testing_support::Harness skipping, full;

  explicit Twins(const std::string& scene) {
    for (auto* h : {&skipping, &full}) {
      std::string error;
      EXPECT_TRUE(h->engine->assets().fonts().load({h->engine->assets().root() / "fonts"}, error)) << error;
      pinrise::content::registerScenes(*h->engine);
      h->engine->loadScene(scene);
    }
    full.engine->ui().skipSettledLayouts = false;
  }
  // Does the same to the same object in both engines: the object at `path` below the first
  // object tagged `tag`, or from a scene root when `tag` is empty.
  template <class Change>
  void change(const std::string& tag, const std::string& path, Change&& what) {
    for (auto* h : {&skipping, &full}) {
      GameObject* o = tag.empty() ? h->engine->find(path) : h->engine->findWithTagIncludingInactive(tag);
      if (o && !tag.empty()) o = o->find(path);
      ASSERT_NE(o, nullptr) << tag << " " << path;
      what(*o);
    }
  }
  void step(int frames) {
    skipping.step(frames);
    full.step(frames);
  }
  // The frame of a change, then a few more: a layout that changed something runs again, and
  // the one after the next change must not ride on that.
  void compareAfterChange(const std::string& change);
};

// Every rectangle's own settings, bit for bit, in both trees walked side by side.
void expectSameRectangles(const GameObject& a, const GameObject& b, int& differences) {
  ASSERT_EQ(a.name(), b.name());
  ASSERT_EQ(a.childCount(), b.childCount()) << a.path();
  const RectTransform* ra = RectTransform::of(a);
  const RectTransform* rb = RectTransform::of(b);
  ASSERT_EQ(ra == nullptr, rb == nullptr) << a.path();
  if (ra && differences < 5) {
    const bool same = ra->anchorMin == rb->anchorMin && ra->anchorMax == rb->anchorMax && ra->pivot == rb->pivot &&
                      ra->anchoredPosition == rb->anchoredPosition && ra->sizeDelta == rb->sizeDelta &&
                      ra->localScale() == rb->localScale() && ra->localEulerAngles() == rb->localEulerAngles();
    if (!same) {
      ++differences;
      ADD_FAILURE() << a.path() << ": skipping gives position (" << ra->anchoredPosition.x << ", "
                    << ra->anchoredPosition.y << ") size (" << ra->sizeDelta.x << ", " << ra->sizeDelta.y
                    << "), a full layout (" << rb->anchoredPosition.x << ", " << rb->anchoredPosition.y << ") size ("
                    << rb->sizeDelta.x << ", " << rb->sizeDelta.y << ")";
    }
  }
  for (std::size_t i = 0; i < a.childCount(); ++i) expectSameRectangles(*a.child(i), *b.child(i), differences);
}

void expectSameLayout(Twins& t, const std::string& after) {
  SCOPED_TRACE(after);
  const auto& a = t.skipping.engine->roots();
  const auto& b = t.full.engine->roots();
  ASSERT_EQ(a.size(), b.size());
  int differences = 0;
  for (std::size_t i = 0; i < a.size(); ++i) expectSameRectangles(*a[i], *b[i], differences);
}

void Twins::compareAfterChange(const std::string& change) {
  step(1);
  expectSameLayout(*this, change);
  step(3);
  expectSameLayout(*this, change + ", settled");
}

TEST(LayoutSkipping, SampleSceneMatchesFullLayoutsThroughChanges) {
  Twins t("SampleScene");
  t.step(3);
  expectSameLayout(t, "the first frames");
  // The gallery's eases and its popping badge move things every frame, though none of them is
  // laid out: its layouts settle and stay skipped.
  t.step(30);
  const uint64_t passes = t.skipping.engine->ui().layoutPasses();
  t.step(30);
  EXPECT_EQ(t.skipping.engine->ui().layoutPasses(), passes);
  EXPECT_GT(t.full.engine->ui().layoutPasses(), passes);

  // A child of a column pushed aside goes back to its place.
  t.change("", "/SampleCanvas/Languages/Line", [](GameObject& o) { RectTransform::of(o)->anchoredPosition.x += 40; });
  t.compareAfterChange("a laid-out child moved");
  // The column's panel made narrower: its lines follow.
  t.change("", "/SampleCanvas/Languages", [](GameObject& o) { RectTransform::of(o)->sizeDelta.x = 800; });
  t.compareAfterChange("a column resized");
  // A row of the fitted list hidden: the list closes up and the fitted content gets shorter.
  t.change("", "/SampleCanvas/RowList/Viewport/Content/Row3", [](GameObject& o) { o.setActive(false); });
  t.compareAfterChange("a fitted list's row hidden");
  // Settings written straight into the groups.
  t.change("", "/SampleCanvas/RowList/Viewport/Content",
           [](GameObject& o) { o.getComponent<VerticalLayoutGroup>()->spacing = 25; });
  t.change("", "/SampleCanvas/Icons/Grid", [](GameObject& o) { o.getComponent<GridLayoutGroup>()->constraintCount = 2; });
  t.compareAfterChange("groups' settings changed");
  t.change("", "/SampleCanvas/Buttons", [](GameObject& o) { o.getComponent<HorizontalLayoutGroup>()->setEnabled(false); });
  t.change("", "/SampleCanvas/Buttons/PopButton", [](GameObject& o) { RectTransform::of(o)->anchoredPosition = {5, 5}; });
  t.compareAfterChange("a group switched off, then a child moved");
  t.change("", "/SampleCanvas/Buttons", [](GameObject& o) { o.getComponent<HorizontalLayoutGroup>()->setEnabled(true); });
  t.compareAfterChange("the group back on");
  // Another window shape: the canvas keeps its reference size, nothing else may differ.
  for (auto* h : {&t.skipping, &t.full}) h->engine->screen().setSize(800, 1000);
  t.step(2);
  expectSameLayout(t, "another screen size");
}

TEST(LayoutSkipping, LevelHudMatchesFullLayoutsThroughChanges) {
  Twins t("Level1");
  t.step(3);
  expectSameLayout(t, "the first frames");

  // A fourth life shown in the lives row, the row's padding changed as the HUD does it.
  t.change("LivesIndicator", "LivesRow/Life4", [](GameObject& o) { o.setActive(true); });
  t.compareAfterChange("a life shown in the row");
  t.change("LivesIndicator", "LivesRow", [](GameObject& o) { o.getComponent<HorizontalLayoutGroup>()->padding.left = 85; });
  t.compareAfterChange("the row's padding changed");
  // The game over card's wallet fits its label: a longer amount, then a bigger type size set
  // straight into the label.
  t.change("GameOverScreen", "", [](GameObject& o) { o.setActive(true); });
  t.compareAfterChange("the game over screen shown");
  GameObject* over = t.skipping.engine->findWithTagIncludingInactive("GameOverScreen");
  const std::string wallet = pinrise::layout::resolve(over, pinrise::layout::gameOver::card)->name() + "/TotalGemsText";
  t.change("GameOverScreen", wallet, [](GameObject& o) { o.getComponent<Text>()->setText("1234567"); });
  t.compareAfterChange("the fitted label's text changed");
  t.change("GameOverScreen", wallet, [](GameObject& o) { o.getComponent<Text>()->fontSize = 70; });
  t.compareAfterChange("the fitted label's type size changed");
  for (auto* h : {&t.skipping, &t.full}) h->engine->screen().setSize(600, 1400);
  t.step(2);
  expectSameLayout(t, "another screen size");

  // A still HUD costs no layout pass.
  t.step(5);
  const uint64_t passes = t.skipping.engine->ui().layoutPasses();
  t.step(30);
  EXPECT_EQ(t.skipping.engine->ui().layoutPasses(), passes);
}

}  // namespace
