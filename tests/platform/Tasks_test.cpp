/*
 * Checks how coroutine tasks owned by a component start, wait, end and get stopped. Runner's tasks
 * push words to events as they go, so the order in which they resume can be compared as a list
 * after stepping the engine. A task runs up to its first wait inside startTask, then resumes in
 * later frames until it finishes, throws, is stopped through its own component, or its object is
 * switched off or destroyed.
 */
#include <gtest/gtest.h>

#include "platform/TaskScheduler.h"
#include "support/Harness.h"

using platform::Task;
using platform::TaskHandle;
using testing_support::Harness;

namespace {

class Runner : public platform::Behaviour<Runner> {
 public:
  std::vector<std::string> events;
  TaskHandle handle;
  bool flag = true;

  Task gameWait(float s) {
    events.push_back("begin");
    co_await platform::waitSeconds(s);
    events.push_back("game");
  }
  Task realWait(float s) {
    co_await platform::waitRealSeconds(s);
    events.push_back("real");
  }
  Task frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await platform::nextFrame();
      events.push_back("frame" + std::to_string(engine().time().frameCount));
    }
  }
  Task whileFlag() {
    co_await platform::waitWhile([this] { return flag; });
    events.push_back("released");
  }
  Task inner() {
    events.push_back("inner-begin");
    co_await platform::nextFrame();
    events.push_back("inner-end");
  }
  Task outer() {
    co_await inner();
    events.push_back("outer-end");
  }
  Task stopsItself() {
    // This wait must come first: the task runs up to it before startTask returns, so only
    // afterwards has the test stored the task's own handle.
    co_await platform::nextFrame();
    events.push_back("before");
    stopTask(handle);
    co_await platform::nextFrame();
    events.push_back("never");
  }
  Task thrower() {
    co_await platform::nextFrame();
    throw std::runtime_error("bad card");
  }
  // The handle is read through the pointer a frame after the start, so the variable it points to
  // must still exist then.
  Task stopsOther(TaskHandle* other) {
    co_await platform::nextFrame();
    stopTask(*other);
    events.push_back("stopped-other");
  }
};

class Tasks : public ::testing::Test {
 protected:
  Harness h;
  platform::Engine& engine = *h.engine;
  Runner& r = engine.createObject("Runner").addComponent<Runner>();
};

TEST_F(Tasks, GameSecondsStandStillAtTimeScaleZeroRealSecondsDoNot) {
  r.startTask(r.gameWait(0.5f));
  r.startTask(r.realWait(0.5f));
  EXPECT_EQ(r.events, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
  engine.time().timeScale = 0;
  h.stepSeconds(2.0);
  EXPECT_EQ(r.events, (std::vector<std::string>{"begin", "real"}));
  engine.time().timeScale = 1;
  // The two paused seconds did not count: 0.45 s is short of the 0.5 s wait, and 0.1 s more passes
  // it.
  h.stepSeconds(0.45);
  EXPECT_EQ(r.events.size(), 2u);
  h.stepSeconds(0.1);
  EXPECT_EQ(r.events.back(), "game");
}

TEST_F(Tasks, ZeroSecondWaitsAndFramesResumeNoEarlierThanTheNextFrame) {
  r.startTask(r.gameWait(0));
  r.startTask(r.frames(2));
  EXPECT_EQ(r.events, (std::vector<std::string>{"begin"}));
  h.step();
  EXPECT_EQ(r.events, (std::vector<std::string>{"begin", "game", "frame1"}));
  h.step();
  EXPECT_EQ(r.events.back(), "frame2");
}

TEST_F(Tasks, WaitWhileAndNestedTasks) {
  r.startTask(r.whileFlag());
  r.startTask(r.outer());
  h.step(3);
  EXPECT_EQ(r.events, (std::vector<std::string>{"inner-begin", "inner-end", "outer-end"}));
  r.flag = false;
  h.step();
  EXPECT_EQ(r.events.back(), "released");
}

TEST_F(Tasks, StoppedTasksNeverResume) {
  TaskHandle a = r.startTask(r.gameWait(1));
  EXPECT_TRUE(r.isRunning(a));
  r.stopTask(a);
  EXPECT_FALSE(a);
  r.handle = r.startTask(r.stopsItself());
  TaskHandle victim = r.startTask(r.frames(5));
  r.startTask(r.stopsOther(&victim));
  // The tasks resume in the order they were started: victim logs frame1 before stopsOther ends it
  // in the same frame. Two seconds also outlast the one-second wait of a, whose "game" must not
  // appear.
  h.stepSeconds(2);
  EXPECT_EQ(r.events, (std::vector<std::string>{"begin", "before", "frame1", "stopped-other"}));
  TaskHandle stale{12345};
  r.stopTask(stale);  // unknown handles are fine
}

TEST_F(Tasks, HandlesOfAnotherComponentDoNotStopMine) {
  auto& other = engine.createObject("Other").addComponent<Runner>();
  TaskHandle mine = r.startTask(r.frames(3));
  // stopTask can clear the handle it is given, so a copy goes in and mine stays good for the
  // check.
  TaskHandle copy = mine;
  other.stopTask(copy);
  EXPECT_TRUE(r.isRunning(mine));
}

TEST_F(Tasks, TasksEndWithTheirObjectsActivityAndLife) {
  TaskHandle t = r.startTask(r.frames(10));
  h.step();
  r.gameObject().setActive(false);
  EXPECT_FALSE(r.isRunning(t));
  r.gameObject().setActive(true);
  // Switching the object back on does not revive the task: three more frames add nothing after
  // frame1.
  h.step(3);
  EXPECT_EQ(r.events, (std::vector<std::string>{"frame1"}));

  // Starting on an inactive object does nothing but say so.
  r.gameObject().setActive(false);
  EXPECT_FALSE(r.startTask(r.frames(1)));
  EXPECT_TRUE(h.log.saw("(startTask) Runner on /Runner is not active: the task does not start"));
  // The object must be active again, or the task below would not start and there would be nothing
  // for destroy() to end.
  r.gameObject().setActive(true);

  r.startTask(r.frames(10));
  r.gameObject().destroy();
  h.step(3);  // the coroutine frame went with the component (sanitizers would see a leak or a use)
  EXPECT_EQ(engine.tasks().count(), 0u);
}

TEST_F(Tasks, ThrowingTaskIsLoggedAndEndsAlone) {
  r.startTask(r.thrower());
  TaskHandle survivor = r.startTask(r.frames(3));
  h.step(3);
  EXPECT_TRUE(h.log.saw("(Task) Runner on /Runner: task ended by an exception: bad card"));
  // Three frames give the survivor's three entries; the thrower adds none.
  EXPECT_EQ(r.events.size(), 3u);
  EXPECT_FALSE(r.isRunning(survivor));  // finished normally
}

}  // namespace
