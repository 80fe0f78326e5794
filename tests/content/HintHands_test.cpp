// The first match's flipper lesson on the real tables: the two hands lie inside the table's
// outline through their whole tap, keep tapping toward their own flipper, and take turns.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "content/HudAnimations.h"
#include "content/LevelScene.h"
#include "content/TableFile.h"
#include "shared/PlayerMatchData.h"
#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "profile/Profile.h"
#include "shared/HudLayout.h"
#include "support/Harness.h"

namespace {

using namespace platform;

// Counts the edges crossed by a ray going right from p; an odd count means inside. In a square
// from (0,0) to (10,10), the point (5,5) crosses just the right edge, while (-5,5) crosses two and
// is outside. The one-sided height test counts a shared corner once and skips level edges, which
// would otherwise divide by zero.
bool inside(const std::vector<Vec2>& polygon, Vec2 p) {
  bool in = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vec2 a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(HintHands, TapTowardTheirFlippersInTurnWithoutLeavingTheTable) {
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    testing_support::Harness h;
    Engine& e = *h.engine;
    // The step is stored before the scene loads, so the level starts as a first match with the
    // flipper lesson still to come.
    pinrise::profile::Profile(e.prefs()).set(pinrise::profile::keys::tutorialStep, 0);
    e.createObject("Record").addComponent<pinrise::PlayerMatchData>();
    pinrise::content::registerLevelScenes(e);
    std::vector<std::string> errors;
    const auto table =
        pinrise::content::loadTable(pinrise::content::tableFileForLevel(e.assets().root(), level), errors);
    ASSERT_TRUE(table);
    const auto outline = std::find_if(table->walls.begin(), table->walls.end(), [](auto& w) { return w.outer; });
    ASSERT_NE(outline, table->walls.end());
    e.loadScene("Level" + std::to_string(level));
    h.step(2);

    GameObject* holder = e.find("/HUD/HUDCanvas/HintHand");
    ASSERT_TRUE(holder) << "the lesson shows the hands";
    const Camera& camera = *Camera::main(e);
    // The hands are laid out in canvas units while the walls and flippers are in world units, so
    // points go from canvas to screen to world before they are compared.
    auto toWorld = [&](Vec2 canvas) { return camera.screenToWorldPoint(e.screen().canvasToScreen(canvas)).xy(); };

    struct Track {
      GameObject* picture;
      Vec2 flipper;
      // The starting values are beyond any real distance, so the first frame sets both.
      float nearest = 1e9f, farthest = 0;
      float pressedAt = -1;  // when it came nearest its flipper
    };
    std::array<Track, 2> hands{};
    for (int i = 0; i < 2; ++i) {
      const bool left = i == 0;
      namespace hud = pinrise::layout::hud;
      hands[i].picture = pinrise::layout::resolve(
          holder, {left ? hud::hintHands::left : hud::hintHands::right, hud::hintHand::picture});
      // The result is dereferenced unchecked, so each table must have a flipper on either side.
      hands[i].flipper = std::find_if(table->flippers.begin(), table->flippers.end(),
                                      [&](auto& f) { return f.left == left; })->pivot;
    }

    // One whole cycle, half of it with the match paused: the tap goes by real time.
    const int frames = int(std::ceil(pinrise::content::kHandTapCycle * 60));
    for (int frame = 0; frame < frames; ++frame) {
      // Scaled time stands still from here on, so a hand driven by it would freeze and miss
      // whatever part of its tap falls in the second half.
      if (frame == frames / 2) e.time().timeScale = 0;
      h.step();
      for (Track& t : hands) {
        const Affine m = matrixOf(*t.picture);
        const Rect r = rectOf(*t.picture);
        for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.x, r.yMax()}, Vec2{r.xMax(), r.yMax()}})
          ASSERT_TRUE(inside(outline->points, toWorld(m.apply(corner))))
              << t.picture->parent()->name() << " frame " << frame;
        const float d = distance(toWorld(m.apply(r.center())), t.flipper);
        // The strict comparison keeps the first frame of the closest approach, so a hand resting
        // there does not move its press time later.
        if (d < t.nearest) {
          t.nearest = d;
          t.pressedAt = float(frame) / 60;
        }
        t.farthest = std::max(t.farthest, d);
      }
    }
    for (const Track& t : hands) {
      SCOPED_TRACE(t.picture->parent()->name());
      EXPECT_GT(t.farthest - t.nearest, 2.0f) << "world units toward the flipper and back";
    }
    // Over exactly one cycle, two taps half a cycle out of step are half a cycle apart whichever
    // comes first, so the order does not matter. The 0.1 s of slack is six frames.
    const float apart = std::abs(hands[0].pressedAt - hands[1].pressedAt);
    EXPECT_NEAR(apart, pinrise::content::kHandTapCycle / 2, 0.1f) << "the hands take turns";
  }
}

}  // namespace
