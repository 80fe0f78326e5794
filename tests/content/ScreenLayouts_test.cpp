// The screens that components take apart by child position, checked against their layouts: on a
// level scene as the game builds it, and on the test skeletons that stand in for it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelScene.h"
#include "economy/ChestScene.h"
#include "match/GameChestManager.h"
#include "match/MatchTable.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "shared/ChestOverviewLayout.h"
#include "shared/ChestUnboxLayout.h"
#include "shared/GameOverLayout.h"
#include "shared/HudLayout.h"
#include "shared/PauseLayout.h"
#include "shared/PlayerMatchData.h"
#include "shared/PostGameLayout.h"
#include "support/Harness.h"
#include "support/LayoutCheck.h"

namespace {

using pinrise::layout::resolve;
using pinrise::layout::ScreenLayout;
using platform::GameObject;
namespace layout = pinrise::layout;
namespace hud = pinrise::layout::hud;

// A screen's contract and the root it is resolved from.
struct Screen {
  const ScreenLayout& layout;
  GameObject* root;
};

// The screens under a HUD root, found from it as the components find them.
std::vector<Screen> hudScreens(GameObject* hudRoot) {
  GameObject* canvas = resolve(hudRoot, hud::root::canvas);
  return {{hud::contract, hudRoot},
          {layout::pause::contract, resolve(canvas, hud::canvas::settings)},
          {layout::pause::contract, resolve(canvas, hud::canvas::chestSettings)},
          {layout::gameOver::contract, resolve(canvas, hud::canvas::gameOverScreen)},
          {layout::postGame::contract, resolve(hudRoot, hud::root::postGame)}};
}

std::vector<Screen> unboxScreens(GameObject* unbox) {
  return {{layout::chestUnbox::contract, unbox},
          {layout::chestOverview::contract, resolve(unbox, layout::chestUnbox::overview)}};
}

// A builder whose part lands off its layout throws, and the engine logs the scene as failed.
bool builtCleanly(const testing_support::Harness& h) {
  bool clean = true;
  for (const std::string& line : h.logLines())
    if (line.find(": building failed: ") != std::string::npos) {
      ADD_FAILURE() << line;
      clean = false;
    }
  return clean;
}

void expectNoFaults(const std::vector<std::string>& faults) {
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

void expectResolves(const std::vector<Screen>& screens) {
  for (const Screen& s : screens) expectNoFaults(testing_support::layoutFaults(s.root, s.layout));
}

// A stand-in's screens resolve, and hold the scene's objects at every path.
void expectStandsIn(const std::vector<Screen>& real, const std::vector<Screen>& standIn) {
  ASSERT_EQ(real.size(), standIn.size());
  expectResolves(standIn);
  for (std::size_t i = 0; i < real.size(); ++i)
    if (real[i].root && standIn[i].root)
      expectNoFaults(testing_support::standInFaults(*real[i].root, *standIn[i].root, real[i].layout));
}

// A level scene as the game registers and builds it.
class LevelScene {
 public:
  LevelScene() {
    engine.createObject("Record").addComponent<pinrise::PlayerMatchData>();
    pinrise::content::registerLevelScenes(engine);
    engine.loadScene("Level1");
    h.step();
  }

  GameObject* hudRoot() const { return engine.find("/HUD"); }
  GameObject* tagged(const std::string& tag) const { return engine.findWithTagIncludingInactive(tag); }

  testing_support::Harness h;
  platform::Engine& engine = *h.engine;
};

TEST(ScreenLayouts, EveryPathOfEveryScreenResolvesInALevelScene) {
  LevelScene level;
  ASSERT_TRUE(builtCleanly(level.h));
  ASSERT_NE(level.hudRoot(), nullptr);
  expectResolves(hudScreens(level.hudRoot()));
  expectResolves(unboxScreens(level.tagged("ChestUnboxScreen")));

  GameObject* host = level.tagged("GameManager");
  auto* opener = host ? host->getComponent<pinrise::GameChestManager>() : nullptr;
  ASSERT_NE(opener, nullptr);
  expectResolves({{layout::chestOverview::item::contract, opener->overviewItemTemplate.get()}});
}

// Components find a screen by its tag and its neighbours by position from there (the canvas is
// the game-over screen's parent, the overview's settings sit beside the unbox screen).
TEST(ScreenLayouts, TaggedScreensSitWhereTheHudLayoutPutsThem) {
  LevelScene level;
  ASSERT_TRUE(builtCleanly(level.h));
  const struct {
    const char* tag;
    layout::LayoutPath path;
  } cases[] = {
      {"PostGameBackground", hud::root::postGameBackground},
      {"PostGameGUI", hud::root::postGame},
      {"GameOverScreen", {hud::root::canvas, hud::canvas::gameOverScreen}},
      {"ChestUnboxScreen", {hud::root::canvas, hud::canvas::chestUnboxScreen}},
      {"ChestProgress", {hud::root::canvas, hud::canvas::chestProgress}},
      {"LivesIndicator", {hud::root::canvas, hud::canvas::livesGroup, hud::livesGroup::indicator}},
      {"MatchResults", {hud::root::postGame, layout::postGame::results}},
  };
  for (const auto& c : cases) {
    GameObject* tagged = level.tagged(c.tag);
    ASSERT_NE(tagged, nullptr) << c.tag;
    EXPECT_EQ(tagged, resolve(level.hudRoot(), c.path)) << c.tag << " is at " << testing_support::objectPath(*tagged);
  }
}

TEST(ScreenLayouts, TheMatchTestsHudSkeletonStandsInForTheHud) {
  LevelScene level;
  match_test::MatchTable skeleton;
  skeleton.start();
  ASSERT_TRUE(builtCleanly(level.h) && builtCleanly(skeleton.h));
  expectStandsIn(hudScreens(level.hudRoot()), hudScreens(skeleton.engine.find("/HUD")));
}

// The chest tests' canvas holds the real unbox screen beside a stand-in for the overview's
// settings corner.
TEST(ScreenLayouts, TheChestTestsCanvasStandsInForTheHudCanvas) {
  LevelScene level;
  chest_test::ChestScene scene;
  scene.start();
  ASSERT_TRUE(builtCleanly(level.h) && builtCleanly(scene.h));
  GameObject* canvas = resolve(level.hudRoot(), hud::root::canvas);
  ASSERT_NE(canvas, nullptr);
  constexpr layout::NamedPath slots[] = {{"chestSettings", hud::canvas::chestSettings},
                                         {"chestUnboxScreen", hud::canvas::chestUnboxScreen}};
  const ScreenLayout chestCanvas{"ChestScene canvas", slots};
  expectStandsIn({{chestCanvas, canvas}, {layout::pause::contract, resolve(canvas, hud::canvas::chestSettings)}},
                 {{chestCanvas, &scene.canvas()},
                  {layout::pause::contract, resolve(&scene.canvas(), hud::canvas::chestSettings)}});
  expectResolves(unboxScreens(resolve(&scene.canvas(), hud::canvas::chestUnboxScreen)));
}

}  // namespace
