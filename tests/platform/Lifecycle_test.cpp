#include <gtest/gtest.h>

#include "support/Harness.h"
#include "support/Recorder.h"

using platform::GameObject;
using testing_support::Harness;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

std::vector<std::string> without(const Journal& j, const std::string& suffix) {
  std::vector<std::string> out;
  for (auto& e : j)
    if (!e.ends_with(suffix)) out.push_back(e);
  return out;
}

class Lifecycle : public ::testing::Test {
 protected:
  Journal journal;  // outlives the engine, whose teardown still records
  Harness h;
  platform::Engine& engine = *h.engine;
};

TEST_F(Lifecycle, SceneLoadCreatesEverythingBeforeAnyStartAndStartsBeforeAnyUpdate) {
  engine.registerScene("Two", [this](platform::Engine& e) {
    auto& a = e.createObject("A");
    a.addComponent<Recorder>(journal, "a");
    auto& b = e.createObject("B", &a);
    b.addComponent<Recorder>(journal, "b");
    auto& hidden = e.createObject("Hidden");
    hidden.setActive(false);
    hidden.addComponent<Recorder>(journal, "hidden");
    // Nothing is created while the scene is still being built.
    EXPECT_TRUE(journal.empty());
  });
  ASSERT_TRUE(engine.loadScene("Two"));
  EXPECT_EQ(journal, (Journal{"a.onCreate", "a.onEnable", "b.onCreate", "b.onEnable"}));
  journal.clear();
  h.step();
  EXPECT_EQ(journal, (Journal{"a.onStart", "b.onStart", "a.onUpdate", "b.onUpdate", "a.onLateUpdate",
                              "b.onLateUpdate"}));
}

TEST_F(Lifecycle, ObjectMadeDuringAFrameStartsNextFrameBeforeItsFirstUpdate) {
  auto& spawner = engine.createObject("Spawner").addComponent<Recorder>(journal, "spawner");
  h.step();
  spawner.hook = [this](Recorder&, const std::string& what) {
    if (what != "onUpdate") return;
    auto& made = engine.createObject("Made");
    made.addComponent<Recorder>(journal, "made");
  };
  spawner.recordUpdates = false;
  journal.clear();
  h.step();
  spawner.hook = nullptr;
  EXPECT_EQ(journal, (Journal{"made.onCreate", "made.onEnable"}));
  journal.clear();
  h.step();
  EXPECT_EQ(without(journal, "LateUpdate"), (Journal{"made.onStart", "made.onUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectGetsNothingUntilActivatedThenCreateEnableStart) {
  auto& parent = engine.createObject("Parent");
  parent.setActive(false);
  auto& child = engine.createObject("Child", &parent);
  child.addComponent<Recorder>(journal, "child");
  h.step(3);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.setActive(true);
  EXPECT_EQ(journal, (Journal{"child.onCreate", "child.onEnable"}));
  journal.clear();
  h.step();
  EXPECT_EQ(without(journal, "LateUpdate"), (Journal{"child.onStart", "child.onUpdate"}));

  journal.clear();
  parent.setActive(false);
  h.step();
  parent.setActive(true);
  h.step();
  // Start and create happen once in a component's life; enable and disable each time.
  EXPECT_EQ(without(journal, "LateUpdate"), (Journal{"child.onDisable", "child.onEnable", "child.onUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentKeepsItsObjectButGetsNoFrames) {
  auto& r = engine.createObject("O").addComponent<Recorder>(journal, "r");
  h.step();
  journal.clear();
  r.setEnabled(false);
  h.step(2);
  r.setEnabled(true);
  EXPECT_EQ(journal, (Journal{"r.onDisable", "r.onEnable"}));
  // A component disabled before its first frame still starts when enabled again.
  auto& late = engine.createObject("Late").addComponent<Recorder>(journal, "late");
  late.setEnabled(false);
  h.step();
  EXPECT_TRUE(std::find(journal.begin(), journal.end(), "late.onStart") == journal.end());
  late.setEnabled(true);
  journal.clear();
  h.step();
  EXPECT_EQ(journal.front(), "late.onStart");
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenReadNull) {
  auto& parent = engine.createObject("Parent");
  parent.addComponent<Recorder>(journal, "parent");
  auto& child = engine.createObject("Child", &parent);
  auto& childRecorder = child.addComponent<Recorder>(journal, "child");
  platform::Ref<GameObject> parentRef = parent;
  platform::Ref<Recorder> childRef = childRecorder;
  h.step();
  journal.clear();
  auto& killer = engine.createObject("Killer").addComponent<Recorder>(journal, "killer");
  killer.recordUpdates = false;
  bool fired = false;
  killer.hook = [&](Recorder&, const std::string& what) {
    if (what != "onUpdate" || fired) return;
    fired = true;
    parent.destroy();
    parent.destroy();  // twice is fine
    // Still there until the end of the frame.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(parent.destroyPending());
    EXPECT_TRUE(child.destroyPending());
  };
  h.step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(engine.find("Parent"), nullptr);
  // Destroyed objects get no late update; at the end of the frame all are disabled, then destroyed.
  EXPECT_EQ(without(journal, "Update"), (Journal{"killer.onCreate", "killer.onEnable", "killer.onStart",
                                                 "parent.onDisable", "child.onDisable", "parent.onDestroy",
                                                 "child.onDestroy"}));
}

TEST_F(Lifecycle, DestroyingAndCreatingInsideEveryCallbackIsSafe) {
  // Each recorder destroys a victim and makes a new object in every callback it gets.
  for (int i = 0; i < 4; ++i) {
    auto& r = engine.createObject("R" + std::to_string(i)).addComponent<Recorder>(journal, "r");
    r.hook = [this](Recorder& self, const std::string& what) {
      if (what == "onDestroy" && engine.roots().size() > 40) return;
      auto& made = engine.createObject("Made");
      made.addComponent<Recorder>(journal, "made");
      if (!engine.roots().empty()) engine.roots().front()->destroy();
      if (what == "onUpdate") self.gameObject().destroy();
    };
  }
  h.step(5);
  engine.loadScene("Nowhere");
  SUCCEED();  // no crash, no sanitizer report
}

TEST_F(Lifecycle, ComponentDestroyedAloneLeavesItsObject) {
  auto& o = engine.createObject("O");
  auto& r = o.addComponent<Recorder>(journal, "r");
  h.step();
  journal.clear();
  r.destroy();
  EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
  h.step();
  EXPECT_EQ(journal, (Journal{"r.onDisable", "r.onDestroy"}));
  EXPECT_TRUE(o.components().empty());
  EXPECT_EQ(engine.find("O"), &o);
}

TEST_F(Lifecycle, ApplicationPauseAndFocusReachActiveEnabledComponents) {
  engine.createObject("On").addComponent<Recorder>(journal, "on");
  auto& off = engine.createObject("Off");
  off.addComponent<Recorder>(journal, "off");
  off.setActive(false);
  journal.clear();
  engine.sendApplicationPause(true);
  engine.sendApplicationFocus(false);
  EXPECT_EQ(journal, (Journal{"on.paused", "on.unfocused"}));
}

TEST_F(Lifecycle, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  auto& bad = engine.createObject("Bad").addComponent<Recorder>(journal, "bad");
  engine.createObject("Good").addComponent<Recorder>(journal, "good");
  bad.hook = [](Recorder&, const std::string& what) {
    if (what == "onUpdate") throw std::runtime_error("boom");
  };
  h.step();
  EXPECT_TRUE(h.log.saw("(onUpdate) Recorder on /Bad: boom"));
  EXPECT_NE(std::find(journal.begin(), journal.end(), "good.onUpdate"), journal.end());
}


// The engine leaves out components whose class keeps the default per-frame callbacks; an override
// must be seen however it is declared: private, protected, public, or only in a base class.
int fixedCalls = 0, updateCalls = 0, lateCalls = 0;
class PrivateUpdate final : public platform::Behaviour<PrivateUpdate> {
  void onUpdate() override { ++updateCalls; }
};
class ProtectedLateUpdate : public platform::Behaviour<ProtectedLateUpdate> {
 protected:
  void onLateUpdate() override { ++lateCalls; }
};
class PublicFixedUpdate : public platform::Behaviour<PublicFixedUpdate> {
 public:
  void onFixedUpdate() override { ++fixedCalls; }
};
class FramedBase : public platform::Component {
 protected:
  void onUpdate() override { ++updateCalls; }
};
class InheritsUpdate final : public platform::Behaviour<InheritsUpdate, FramedBase> {};

TEST_F(Lifecycle, EveryOverriddenPerFrameCallbackIsCalledHoweverItIsDeclared) {
  fixedCalls = updateCalls = lateCalls = 0;
  auto& o = engine.createObject("O");
  o.addComponent<PrivateUpdate>();
  o.addComponent<ProtectedLateUpdate>();
  o.addComponent<PublicFixedUpdate>();
  o.addComponent<InheritsUpdate>();
  engine.instantiate(o);  // copies are counted too
  for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
  EXPECT_EQ(updateCalls, 2 * 2 * 3);
  EXPECT_EQ(lateCalls, 2 * 3);
  EXPECT_GT(fixedCalls, 0);
  EXPECT_EQ(fixedCalls % 2, 0);
}

}  // namespace
