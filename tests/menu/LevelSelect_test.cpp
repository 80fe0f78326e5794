// The start-up load and the level-select screen: the buttons' looks from the level reached, the
// level each number starts, the percentage the start-up bar shows, and both screens as the game
// builds them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelSelectScreen.h"
#include "content/Scenes.h"
#include "content/UiBuilder.h"
#include "menu/IntroScreenLoading.h"
#include "menu/LevelSelectManager.h"
#include "platform/Assets.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "shared/MenuLayout.h"
#include "shared/PlayerMatchData.h"
#include "support/Harness.h"
#include "support/LayoutCheck.h"

namespace {

using platform::GameObject;
using testing_support::Harness;
namespace look = pinrise::layout::menu::levelButton;

constexpr const char* kIncorrect = "(LoadLevel) INCORRECT LEVEL!";

int logCount(const Harness& h, const std::string& line) {
  int n = 0;
  for (const std::string& l : h.logLines()) n += l == line;
  return n;
}

// The look a button shows, or -1 when it shows none or more than one.
int shownLook(const GameObject& button) {
  int shown = -1;
  for (int part : {look::locked, look::current, look::passed})
    if (button.child(part)->activeSelf()) shown = shown == -1 ? part : -2;
  return shown < 0 ? -1 : shown;
}

// A grid of 41 buttons with their three looks, and the manager over it.
GameObject& buildGrid(platform::Engine& engine) {
  GameObject& screen = engine.createObject("LevelSelectScreen");
  GameObject& grid = engine.createObject("LevelsGrid", &screen);
  for (int level = 1; level <= 41; ++level) {
    GameObject& button = engine.createObject("Level" + std::to_string(level), &grid);
    for (const char* name : {"Locked", "Current", "Passed"}) engine.createObject(name, &button);
  }
  screen.addComponent<pinrise::LevelSelectManager>().levelsGrid = &grid;
  return grid;
}

TEST(LevelSelect, ButtonsShowTheLevelReached) {
  const struct {
    int reached;
    int passedThrough;  // buttons 1 to this are passed
    int current;        // 0: none
  } cases[] = {{0, 0, 0}, {1, 0, 1}, {5, 4, 5}, {40, 39, 40}, {43, 40, 41}, {-3, 0, 0}};
  for (const auto& c : cases) {
    Harness h;
    h.prefs->setInt("levelReached", c.reached);
    GameObject& grid = buildGrid(*h.engine);
    h.step();
    for (int level = 1; level <= 41; ++level) {
      const int expected = level == c.current ? look::current : level <= c.passedThrough ? look::passed : look::locked;
      EXPECT_EQ(shownLook(*grid.child(level - 1)), expected) << "levelReached " << c.reached << ", level " << level;
    }
  }
}

// The looks are read on the first frame, and again only when the development key L goes up.
TEST(LevelSelect, TheDevelopmentKeyLReadsTheLevelAgain) {
  for (bool devKeys : {false, true}) {
    Harness h;
    h.engine->devKeys = devKeys;
    GameObject& grid = buildGrid(*h.engine);
    h.step();
    h.prefs->setInt("levelReached", 3);
    h.step(5);
    EXPECT_EQ(shownLook(*grid.child(2)), look::locked);
    h.engine->input().keyDown(platform::Key::L);
    h.step();
    h.engine->input().keyUp(platform::Key::L);
    h.step();
    EXPECT_EQ(shownLook(*grid.child(2)), devKeys ? look::current : look::locked) << "devKeys " << devKeys;
  }
}

// Stand-ins for the menu and the level scenes; "TestNewScene2" is not in this build.
void registerStandIns(platform::Engine& engine) {
  engine.registerScene("MainMenu", [](platform::Engine& e) { buildGrid(e); });
  engine.registerScene("SampleScene", [](platform::Engine& e) { e.createObject("Gallery"); });
  for (int level = 1; level <= 40; ++level)
    engine.registerScene("Level" + std::to_string(level), [](platform::Engine& e) { e.createObject("Table"); });
}

TEST(LevelSelect, LoadLevelStartsTheLevelOfEachNumber) {
  const struct {
    int level;
    const char* scene;  // "": a random level scene; nullptr: none, only the log line
    int skipped;
  } cases[] = {
      {7, "Level7", 6},       {1, "Level1", 0},  {40, "Level40", 39}, {45, "", 40},   {123, "Level1", 2},
      {69, "SampleScene", 0}, {420, nullptr, 99}, {0, nullptr, 99},   {-1, nullptr, 99},
  };
  for (const auto& c : cases) {
    Harness h;
    registerStandIns(*h.engine);
    h.engine->createObject("PlayerMatchData").addComponent<pinrise::PlayerMatchData>();
    h.engine->loadScene("MainMenu");
    h.step();
    pinrise::PlayerMatchData::matchInstance->skippedLevels = 99;
    auto* manager = h.engine->find("LevelSelectScreen")->getComponent<pinrise::LevelSelectManager>();
    manager->LoadLevel(c.level);
    h.step();
    const std::string& active = h.engine->activeSceneName();
    if (!c.scene) {
      EXPECT_EQ(active, "MainMenu") << c.level;
      EXPECT_EQ(logCount(h, kIncorrect), 1) << c.level;
    } else if (*c.scene == 0) {
      ASSERT_EQ(active.rfind("Level", 0), 0u) << active;
      const int drawn = std::stoi(active.substr(5));
      EXPECT_TRUE(drawn >= 1 && drawn <= 40) << active;
      EXPECT_EQ(logCount(h, kIncorrect), 0);
    } else {
      EXPECT_EQ(active, c.scene) << c.level;
      EXPECT_EQ(logCount(h, kIncorrect), 0) << c.level;
    }
    EXPECT_EQ(pinrise::PlayerMatchData::matchInstance->skippedLevels, c.skipped) << c.level;
  }
}

TEST(LevelSelect, LoadLevelWithoutAMatchRecordOnlyLogs) {
  Harness h;
  registerStandIns(*h.engine);
  h.engine->loadScene("MainMenu");
  ASSERT_EQ(pinrise::PlayerMatchData::matchInstance, nullptr);
  h.engine->find("LevelSelectScreen")->getComponent<pinrise::LevelSelectManager>()->LoadLevel(7);
  h.step();
  EXPECT_EQ(h.engine->activeSceneName(), "MainMenu");
  EXPECT_EQ(logCount(h, kIncorrect), 1);
}

TEST(IntroScreenLoading, ThePercentIsTheNearestWholeNumberWithHalvesToEven) {
  const struct {
    float progress;
    int percent;
  } cases[] = {{0, 0},     {0.225f, 25},  {0.45f, 50},          {0.9f, 100},          {1.0f, 100},
               {-0.2f, 0}, {0.9f * 0.125f, 12} /* 12.5 */, {0.9f * 0.875f, 88} /* 87.5 */};
  for (const auto& c : cases) EXPECT_EQ(pinrise::IntroScreenLoading::percentFor(c.progress), c.percent) << c.progress;
}

// A menu that takes four preload steps: the bar and the text follow them one frame behind, the end
// piece shows at "100%", and the menu replaces the start-up screen.
TEST(IntroScreenLoading, TheBarFollowsTheBackgroundLoad) {
  Harness h;
  int built = 0;
  h.engine->registerScene("MainMenu", platform::SceneDefinition{[&built](platform::Engine&) { ++built; },
                                                                {[] {}, [] {}, [] {}, [] {}}});
  pinrise::content::UiBuilder ui(*h.engine);
  GameObject& canvas = ui.canvas("Intro");
  canvas.markSurvivesSceneLoad();  // so that the last frame's look stays to be checked
  auto& bar = ui.rect(canvas, "Bar", pinrise::content::anchors::center, {}, {400, 40})
                  .gameObject()
                  .addComponent<platform::Slider>();
  platform::Text& text = ui.label(canvas, "Percent", "", 40, pinrise::content::anchors::center, {}, {200, 60});
  GameObject& end = ui.rect(canvas, "End", pinrise::content::anchors::center, {}, {40, 40}).gameObject();
  end.setActive(false);
  auto& intro = canvas.addComponent<pinrise::IntroScreenLoading>();
  intro.progressBar = &bar;
  intro.progressText = &text;
  intro.progressBarRightSide = &end;
  const struct {
    const char* text;
    float bar;
    bool end;
  } frames[] = {{"0%", 0, false}, {"25%", 0.25f, false}, {"50%", 0.5f, false}, {"75%", 0.75f, false}, {"100%", 1, true}};
  for (const auto& f : frames) {
    EXPECT_EQ(built, 0);
    h.step();
    EXPECT_EQ(text.text(), f.text);
    EXPECT_NEAR(bar.value(), f.bar, 1e-5) << f.text;
    EXPECT_EQ(end.activeSelf(), f.end) << f.text;
  }
  EXPECT_EQ(built, 1);
  EXPECT_EQ(h.engine->activeSceneName(), "MainMenu");
}

TEST(IntroScreenLoading, TheGameStartsOnTheStartupScreenAndReachesTheMenu) {
  Harness h;
  pinrise::content::registerScenes(*h.engine);
  h.engine->loadScene(pinrise::content::startScene);
  h.step();
  EXPECT_EQ(h.engine->activeSceneName(), "Startup");
  const GameObject* percent = h.engine->find("StartupCanvas/ProgressText");
  ASSERT_NE(percent, nullptr);
  EXPECT_EQ(percent->getComponent<platform::Text>()->text(), "0%");
  for (int frame = 0; frame < 10 && h.engine->activeSceneName() != "MainMenu"; ++frame) h.step();
  EXPECT_EQ(h.engine->activeSceneName(), "MainMenu");
  EXPECT_NE(pinrise::PlayerMatchData::matchInstance, nullptr);
  EXPECT_NE(h.engine->find("Language"), nullptr);
  EXPECT_EQ(h.engine->find("StartupCanvas"), nullptr);
  // Nothing but the menu's own note of the level reached.
  EXPECT_EQ(h.logLines(), std::vector<std::string>{"HIGHEST REACHED LEVEL : 0"});
}

// The screen as the menu builds it: where the layout puts its parts, hidden, with the close button
// handed out, 41 buttons each starting its level, and the manager working on the real grid.
TEST(LevelSelectScreen, IsBuiltOnItsLayout) {
  namespace menu = pinrise::layout::menu;
  Harness h;
  std::string error;
  ASSERT_TRUE(h.engine->assets().fonts().load({h.engine->assets().root() / "fonts"}, error)) << error;
  registerStandIns(*h.engine);
  h.engine->createObject("PlayerMatchData").addComponent<pinrise::PlayerMatchData>();
  h.prefs->setInt("levelReached", 5);
  pinrise::content::UiBuilder ui(*h.engine);
  GameObject& canvas = ui.canvas("MenuGUIHorizontal");
  GameObject& safeArea = ui.rect(canvas, "SafeArea", pinrise::content::anchors::stretch, {}, {}).gameObject();
  ui.rect(safeArea, "HomeScreen", pinrise::content::anchors::stretch, {}, {});
  std::vector<std::string> bound;
  GameObject& screen = pinrise::content::buildLevelSelectScreen(
      ui, safeArea, [&bound](platform::Button&, const std::string& type) { bound.push_back(type); });
  EXPECT_EQ(screen.name(), "LevelSelectScreen");
  EXPECT_EQ(screen.tag(), "LevelSelectScreen");
  EXPECT_FALSE(screen.activeSelf());
  EXPECT_EQ(bound, std::vector<std::string>{"closeButtonLevelSelect"});

  std::vector<pinrise::layout::NamedPath> own;
  for (const auto& named : menu::paths)
    if (named.path[0] == menu::safeArea::levelSelect) own.push_back(named);
  ASSERT_GE(own.size(), 3u);
  for (const std::string& fault :
       testing_support::layoutFaults(&safeArea, pinrise::layout::ScreenLayout{"MainMenu", own}))
    ADD_FAILURE() << fault;

  GameObject* grid = h.engine->findWithTagIncludingInactive("LevelsGrid");
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->childCount(), 41u);
  // The widest number fits each look whole (a box lower than the font's line shows nothing).
  for (int part : {look::locked, look::current, look::passed}) {
    const auto* number = grid->child(40)->child(part)->find("Number")->getComponent<platform::Text>();
    EXPECT_EQ(number->text(), "40+");
    EXPECT_FALSE(number->isTruncated()) << grid->child(40)->child(part)->name();
  }
  EXPECT_EQ(grid->child(6)->child(look::locked)->find("Number")->getComponent<platform::Text>()->text(), "7");

  screen.setActive(true);
  h.step();
  EXPECT_EQ(shownLook(*grid->child(3)), look::passed);
  EXPECT_EQ(shownLook(*grid->child(4)), look::current);
  EXPECT_EQ(shownLook(*grid->child(6)), look::locked);
  // A locked button starts its level all the same.
  grid->child(6)->getComponent<platform::Button>()->onClick.invoke();
  h.step();
  EXPECT_EQ(h.engine->activeSceneName(), "Level7");
  EXPECT_EQ(pinrise::PlayerMatchData::matchInstance->skippedLevels, 6);
}

}  // namespace
