// The collect burst: a copy of a pile template bursts from the reference pieces' starts, flies to
// its counter on the timetable and goes at 3 s; the starts follow the player's touches.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/CollectAnimationManager.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "support/Harness.h"

namespace {

using namespace platform;
using pinrise::CollectAnimationManager;

// The moments the timetable test checks are whole multiples of this step, so each falls exactly on
// a frame.
constexpr float kStep = 0.05f;

// Reuses a RectTransform that is already there, so it can be called repeatedly on the same object,
// both to set it up and to read it.
RectTransform& rectOn(GameObject& o) {
  if (auto* r = RectTransform::of(o)) return *r;
  return o.addComponent<RectTransform>();
}

void expectNear(Vec2 a, Vec2 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
}

struct BurstScene {
  testing_support::Harness h;
  Engine& e = *h.engine;
  GameObject* piles = nullptr;
  GameObject* coinPile = nullptr;
  GameObject* gemPile = nullptr;
  GameObject& coinTemplate = e.createTemplate("CoinBurst");
  GameObject& gemTemplate = e.createTemplate("GemBurst");
  CollectAnimationManager* anim = nullptr;

  // The canvas, the tagged piles and the templates are complete before the closing step, because
  // the tests expect the recorded starts to be filled once the constructor returns. Only the coin
  // piece counts vary; the gem pile and its template have two each.
  BurstScene(int referencePieces, int templatePieces) {
    GameObject& canvas = e.createObject("MenuGUIHorizontal");
    canvas.addComponent<Canvas>();
    piles = &e.createObject("Piles", &canvas);
    rectOn(*piles).anchoredPosition = {0, 300};
    coinPile = &referencePile("CoinPile", {100, -200}, referencePieces);
    gemPile = &referencePile("GemPile", {-100, -200}, 2);
    fillTemplate(coinTemplate, templatePieces);
    fillTemplate(gemTemplate, 2);

    GameObject& manager = e.createObject("MenuManager");
    anim = &manager.addComponent<CollectAnimationManager>();
    anim->coinPileTemplate = &coinTemplate;
    anim->gemPileTemplate = &gemTemplate;
    h.step(1, kStep);
  }

  GameObject& referencePile(const std::string& tag, Vec2 at, int pieces) {
    GameObject& pile = e.createObject(tag, piles);
    pile.setTag(tag);
    rectOn(pile).anchoredPosition = at;
    for (int i = 0; i < pieces; ++i) {
      RectTransform& piece = rectOn(e.createObject("Start" + std::to_string(i), &pile));
      // Each piece gets its own place and angle, so swapped starts show up: piece 2 sits at (40,
      // 20), turned by 30 degrees.
      piece.anchoredPosition = {-40.0f + 40.0f * float(i), 10.0f * float(i)};
      piece.setRotation(15.0f * float(i));
    }
    return pile;
  }

  void fillTemplate(GameObject& pile, int pieces) {
    // The template's rotation and piece positions are deliberately unlike the reference pile's. A
    // burst that kept them would fail the checks on its starts.
    rectOn(pile).setRotation(45);
    for (int i = 0; i < pieces; ++i) rectOn(e.createObject("Piece" + std::to_string(i), &pile)).anchoredPosition = {500, 500};
  }

  // The piles bursts have made so far, oldest first.
  std::vector<GameObject*> bursts(const GameObject& fromTemplate) const {
    std::vector<GameObject*> out;
    // A copy is recognised by carrying its template's name. The reference piles share this parent
    // but are named CoinPile and GemPile, so they are left out.
    for (GameObject* c : piles->children())
      if (c->name() == fromTemplate.name()) out.push_back(c);
    return out;
  }

  std::vector<Vec2> startsOf(const GameObject& pile) const {
    std::vector<Vec2> out;
    // Uses position() and not anchoredPosition, so pieces under different parents can be compared
    // in one space.
    for (GameObject* piece : pile.children()) out.push_back(Transform::of(*piece)->position().xy());
    return out;
  }
};

TEST(CollectBurst, CopiesTheTemplateAtTheRecordedStartsAndScattersEachBurstAnew) {
  BurstScene s(3, 3);
  ASSERT_EQ(s.anim->initialCoinPositions.size(), 3u);
  ASSERT_EQ(s.anim->initialGemPositions.size(), 2u);

  // Before any touch the pieces start where the scene put the reference pieces.
  s.anim->pileScatterRange = 0;
  s.anim->StartCoinsCollectAnimation();
  GameObject& exact = *s.bursts(s.coinTemplate).at(0);
  EXPECT_TRUE(exact.activeInHierarchy());
  EXPECT_EQ(rectOn(exact).rotation(), 0);
  EXPECT_EQ(rectOn(exact).anchoredPosition, rectOn(*s.coinPile).anchoredPosition);
  ASSERT_EQ(exact.childCount(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    expectNear(Transform::of(*exact.child(i))->position().xy(), Transform::of(*s.coinPile->child(i))->position().xy());
    EXPECT_NEAR(rectOn(*exact.child(i)).rotation(), 15.0f * float(i), 1e-3f);
  }

  // Two bursts in one frame: each piece within the range of its start, and the two differ.
  s.anim->pileScatterRange = 60;
  // No frame passes between the two calls, so a scatter that depended on the frame alone would
  // place both bursts alike. Index 0 of the list is still the exact burst from above.
  s.anim->StartCoinsCollectAnimation();
  s.anim->StartCoinsCollectAnimation();
  const auto made = s.bursts(s.coinTemplate);
  ASSERT_EQ(made.size(), 3u);
  const auto a = s.startsOf(*made[1]), b = s.startsOf(*made[2]);
  for (std::size_t i = 0; i < 3; ++i) {
    const Vec2 start = s.anim->initialCoinPositions[i].xy();
    for (Vec2 p : {a[i], b[i]}) {
      // The range applies to each axis separately, so a piece may lie farther than 60 from its
      // start along the diagonal. The extra 0.001 absorbs float rounding.
      EXPECT_LE(std::abs(p.x - start.x), 60.001f);
      EXPECT_LE(std::abs(p.y - start.y), 60.001f);
    }
  }
  EXPECT_NE(a, b);

  s.anim->StartGemsCollectAnimation();
  EXPECT_EQ(s.bursts(s.gemTemplate).size(), 1u);
}

// Eight pieces: piece i pops at 0.1 i s, flies from 0.5 s after its pop, is gone 1.8 s + 0.3 s
// after its pop; the pile goes at 3 s.
TEST(CollectBurst, PiecesPopFlyAndShrinkOnTheTimetableAndThePileGoesAtThreeSeconds) {
  BurstScene s(8, 8);
  s.anim->StartCoinsCollectAnimation();
  // Held as a Ref because the test outlives the pile: the Ref turns false once the pile is
  // destroyed. The plain references to its pieces are not used after that.
  const Ref<GameObject> pile = s.bursts(s.coinTemplate).at(0);
  GameObject& first = *pile->child(0);
  GameObject& last = *pile->child(7);
  const Vec2 firstStart = rectOn(first).anchoredPosition;
  auto scale = [](GameObject& piece) { return rectOn(piece).localScale().x; };
  // Steps to an absolute time since the burst, not by a duration. The + 1 allows for the frame the
  // constructor ran: 0.3 s is six steps, ending at frame 7. Times must be given in rising order.
  auto at = [&](float seconds) { s.h.step(int(std::lround(seconds / kStep)) - int(s.e.time().frameCount) + 1, kStep); };

  GameObject& second = *pile->child(1);
  at(0.3f);
  EXPECT_NEAR(scale(first), 0.5f, 1e-3f);
  EXPECT_NEAR(rectOn(second).rotation(), 15.0f, 1e-3f);
  at(0.5f);
  expectNear(rectOn(first).anchoredPosition, firstStart);
  at(0.65f);
  // The last piece pops only at 0.7 s; until then it keeps its full scale.
  EXPECT_EQ(scale(last), 1.0f);
  at(1.0f);
  // 0.3 s after its own pop at 0.7 s, the same half size the first piece had at 0.3 s.
  EXPECT_NEAR(scale(last), 0.5f, 1e-3f);
  at(1.1f);
  EXPECT_NEAR(rectOn(second).rotation(), 0.0f, 1e-3f);
  at(1.3f);
  expectNear(rectOn(first).anchoredPosition, CollectAnimationManager::coinTarget, 0.05f);
  EXPECT_NEAR(scale(first), 0.5f, 1e-3f);
  at(2.1f);
  EXPECT_NEAR(scale(first), 0.0f, 1e-3f);
  at(2.45f);
  EXPECT_NEAR(scale(last), 0.5f, 1e-3f);
  at(2.8f);
  // 0.7 + 1.8 + 0.3 = 2.8 s. The pile outlasts its last visible piece and is still there at 2.95
  // s.
  EXPECT_NEAR(scale(last), 0.0f, 1e-3f);
  at(2.95f);
  EXPECT_TRUE(pile);
  at(3.0f);
  EXPECT_FALSE(pile);
}

TEST(CollectBurst, EachTouchMovesTheStartsOnceFromScreenPixelsToTheCanvas) {
  BurstScene s(3, 3);
  s.e.screen().setSize(540, 960);  // half the reference size: a pixel is two canvas units
  Input& in = s.e.input();
  // A touch gathers all the pieces of both reference piles onto one point, and the recorded starts
  // must agree with them.
  auto expectAllAt = [&](Vec2 canvasPoint) {
    for (GameObject* pile : {s.coinPile, s.gemPile})
      for (Vec2 p : s.startsOf(*pile)) expectNear(p, canvasPoint);
    for (const Vec3& p : s.anim->initialCoinPositions) expectNear(p.xy(), canvasPoint);
    for (const Vec3& p : s.anim->initialGemPositions) expectNear(p.xy(), canvasPoint);
  };

  in.touchDown(0, {100, 200});
  s.h.step(1, kStep);
  expectAllAt({200, 400});
  // The same touch moving on, and a second finger, move nothing.
  in.touchMove(0, {300, 300});
  // If the second finger counted, the starts would jump to (20, 20).
  in.touchDown(1, {10, 10});
  s.h.step(3, kStep);
  expectAllAt({200, 400});
  in.touchUp(0);
  in.touchUp(1);
  s.h.step(2, kStep);
  in.touchDown(0, {250, 500});
  s.h.step(1, kStep);
  expectAllAt({500, 1000});

  // A click follows only with the desktop controls on.
  in.mouseDown(MouseButton::Left, {50, 50});
  s.h.step(1, kStep);
  expectAllAt({500, 1000});
  // The button is released and a frame passes before the controls are turned on, so the next press
  // is a new one and not the ignored one still held.
  in.mouseUp(MouseButton::Left, {50, 50});
  s.h.step(1, kStep);
  s.anim->pcControls = true;
  in.mouseDown(MouseButton::Left, {50, 50});
  s.h.step(1, kStep);
  expectAllAt({100, 100});

  s.anim->pileScatterRange = 0;
  s.anim->StartGemsCollectAnimation();
  // The burst starts from the moved points, not from where the scene first put the reference
  // pieces.
  for (Vec2 p : s.startsOf(*s.bursts(s.gemTemplate).at(0))) expectNear(p, {100, 100});
}

TEST(CollectBurst, ATemplateWithMorePiecesThanItsReferencePileStartsTheRestAtTheLastStart) {
  {
    BurstScene s(2, 4);
    s.anim->pileScatterRange = 0;
    s.anim->StartCoinsCollectAnimation();
    const auto starts = s.startsOf(*s.bursts(s.coinTemplate).at(0));
    ASSERT_EQ(starts.size(), 4u);
    // Pieces 2 and 3 have no start of their own and share that of piece 1, the last one recorded.
    for (std::size_t i = 1; i < 4; ++i) expectNear(starts[i], s.anim->initialCoinPositions[1].xy());
  }
  {
    // With no reference pieces there is no last start either, and the pieces begin at the
    // reference pile's own position.
    BurstScene s(0, 2);
    s.anim->pileScatterRange = 0;
    s.anim->StartCoinsCollectAnimation();
    for (Vec2 p : s.startsOf(*s.bursts(s.coinTemplate).at(0)))
      expectNear(p, Transform::of(*s.coinPile)->position().xy());
  }
}

TEST(CollectBurst, DevelopmentKeysFAndGBurstOnlyWhenTurnedOn) {
  BurstScene s(2, 2);
  Input& in = s.e.input();
  // The frame after the press lets the manager see it; the frame after the release makes the next
  // press of the same key a new one.
  auto pressAndRelease = [&](Key k) {
    in.keyDown(k);
    s.h.step(1, kStep);
    in.keyUp(k);
    s.h.step(1, kStep);
  };
  pressAndRelease(Key::F);
  EXPECT_TRUE(s.bursts(s.coinTemplate).empty());
  s.e.devKeys = true;
  pressAndRelease(Key::F);
  pressAndRelease(Key::G);
  // One burst, not two: the F pressed while the development keys were off is not made up for
  // later.
  EXPECT_EQ(s.bursts(s.coinTemplate).size(), 1u);
  EXPECT_EQ(s.bursts(s.gemTemplate).size(), 1u);
}

}  // namespace
