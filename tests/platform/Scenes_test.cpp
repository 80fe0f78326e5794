/*
 * Pins down when scenes switch and how the engine's clock runs, by stepping a whole engine frame
 * by frame. Recorder components write their callbacks into one shared journal, so the order of
 * teardown and start-up across a switch can be compared as a single list. A load asked for from
 * outside takes effect at once, while one asked for inside a callback waits for the end of the
 * frame. A background load waits for its preload steps and for permission to switch.
 */
#include <gtest/gtest.h>

#include "support/Harness.h"
#include "support/Recorder.h"

using platform::GameObject;
using testing_support::Harness;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class Scenes : public ::testing::Test {
 protected:
  Scenes() {
    engine.registerScene("Menu", [this](platform::Engine& e) {
      e.createObject("MenuRoot").addComponent<Recorder>(journal, "menu");
      e.createTemplate("Row");
    });
    engine.registerScene("Level1", [this](platform::Engine& e) {
      e.createObject("Table").addComponent<Recorder>(journal, "table");
    });
  }
  Journal journal;  // outlives the engine, whose teardown still records
  Harness h;
  // A reference into h, so it must be declared after it; the constructor body, which registers the
  // scenes, runs once all three members are ready.
  platform::Engine& engine = *h.engine;
};

TEST_F(Scenes, LoadDuringAFrameHappensAtItsEndAndKeepsSurvivors) {
  engine.loadScene("Menu");
  auto& keeper = engine.createObject("Keeper");
  keeper.addComponent<Recorder>(journal, "keeper");
  keeper.markSurvivesSceneLoad();
  EXPECT_EQ(engine.activeSceneName(), "Menu");
  h.step();
  journal.clear();

  auto& trigger = *engine.find("MenuRoot")->getComponent<Recorder>();
  // Silences only the journal entries: the hook is still called with onUpdate, which is how the
  // load gets requested in the middle of the frame.
  trigger.recordUpdates = false;
  trigger.hook = [this](Recorder&, const std::string& what) {
    if (what == "onUpdate") {
      engine.loadScene("Level1");
      EXPECT_EQ(engine.activeSceneName(), "Menu");  // not yet
    }
  };
  h.step();
  EXPECT_EQ(engine.activeSceneName(), "Level1");
  EXPECT_EQ(engine.find("MenuRoot"), nullptr);
  EXPECT_EQ(engine.find("Keeper"), &keeper);
  // Keeper and Table; neither MenuRoot nor the Row template is among the roots now.
  EXPECT_EQ(engine.roots().size(), 2u);
  // The keeper lives on: no disable, no destroy; the new scene is created after the old went, and
  // starts before the frame ends, since the next thing to happen is the new scene being drawn.
  EXPECT_EQ(journal, (Journal{"keeper.onUpdate", "keeper.onLateUpdate", "menu.onDisable", "menu.onDestroy", "table.onCreate",
                              "table.onEnable", "table.onStart"}));
}

TEST_F(Scenes, LoadAskedForInACallbackOutsideTheFrameWaitsForTheFrameEnd) {
  engine.loadScene("Menu");  // from outside: at once
  EXPECT_EQ(engine.activeSceneName(), "Menu");
  auto& switcher = engine.createObject("Switcher");
  // Inactive while the component and its hook are put in place, so that onEnable first meets the
  // hook in setActive(true) below, with no frame under way.
  switcher.setActive(false);
  auto& r = switcher.addComponent<Recorder>(journal, "switcher");
  r.hook = [this](Recorder& self, const std::string& what) {
    if (what != "onEnable") return;
    engine.loadScene("Level1");
    EXPECT_EQ(self.gameObject().name(), "Switcher");  // still alive inside its callback
  };
  switcher.setActive(true);
  EXPECT_EQ(engine.activeSceneName(), "Menu");
  h.step();
  EXPECT_EQ(engine.activeSceneName(), "Level1");
}

TEST_F(Scenes, UnknownSceneLogsOneLineAndChangesNothing) {
  engine.loadScene("Menu");
  h.step();
  EXPECT_FALSE(engine.loadScene("Level99"));
  EXPECT_EQ(engine.loadSceneAsync(""), nullptr);
  h.step();
  EXPECT_EQ(engine.activeSceneName(), "Menu");
  EXPECT_NE(engine.find("MenuRoot"), nullptr);
  EXPECT_EQ(h.logLines(), (std::vector<std::string>{
                              "Scene 'Level99' couldn't be loaded: no scene of that name is registered.",
                              "Scene '' couldn't be loaded: no scene of that name is registered."}));
}

TEST_F(Scenes, BackgroundLoadReportsProgressWaitsAtNinetyPercentThenSwitches) {
  std::vector<int> preloaded;
  // The two preload steps share the first 0.9 of the progress, one step a frame: 0, then 0.9 / 2 =
  // 0.45, then 0.9. The rest is the switch itself.
  engine.registerScene("Big", platform::SceneDefinition{
                                  [](platform::Engine& e) { e.createObject("BigRoot"); },
                                  {[&] { preloaded.push_back(1); }, [&] { preloaded.push_back(2); }}});
  engine.loadScene("Menu");
  auto load = engine.loadSceneAsync("Big");
  ASSERT_TRUE(load);
  load->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  h.step();
  EXPECT_FLOAT_EQ(load->progress(), 0.45f);
  h.step();
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  h.step(5);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(engine.activeSceneName(), "Menu");
  load->allowSceneActivation = true;
  h.step();
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(engine.activeSceneName(), "Big");
  EXPECT_NE(engine.find("BigRoot"), nullptr);
  EXPECT_EQ(preloaded, (std::vector<int>{1, 2}));
}

TEST_F(Scenes, SceneWithoutPreloadIsSeenAtNinetyPercentForOneFrame) {
  auto load = engine.loadSceneAsync("Level1");
  // With no preload steps the first frame goes straight to 0.9 and the second one switches.
  h.step();
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  h.step();
  EXPECT_TRUE(load->isDone());
}

TEST_F(Scenes, TimeScaleFrameTimesAndFixedSteps) {
  int steps = 0;
  engine.addFixedStepHook([&](float dt) {
    EXPECT_FLOAT_EQ(dt, 1.0f / 120.0f);
    ++steps;
  });
  h.step(60);
  // 60 frames of 1/60 s hold 120 steps of 1/120 s, two a frame.
  EXPECT_EQ(steps, 120);
  engine.time().timeScale = 0;
  h.step(60);
  EXPECT_EQ(steps, 120);  // nothing moves while paused
  const auto& t = engine.time();
  EXPECT_EQ(t.frameCount, 120u);
  EXPECT_NEAR(t.time, 1.0, 1e-6);
  EXPECT_NEAR(t.realtimeSinceStartup, 2.0, 1e-6);
  EXPECT_FLOAT_EQ(t.deltaTime, 0.0f);
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 1.0f / 60.0f);
  // A stalled frame counts whole in real time but capped in game time.
  engine.time().timeScale = 1;
  // One frame of 5 s: real time goes from 2 to 7, game time gains only 1/3 s. That would be 40
  // steps of 1/120 s, and maxFixedStepsPerFrame bounds how many of them run.
  engine.frame(5.0f);
  EXPECT_NEAR(t.realtimeSinceStartup, 7.0, 1e-6);
  EXPECT_NEAR(t.time, 1.0 + 1.0 / 3.0, 1e-6);
  EXPECT_LE(steps, 120 + engine.maxFixedStepsPerFrame);
}

}  // namespace
