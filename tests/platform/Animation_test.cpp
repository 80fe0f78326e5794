/*
 * Exercises the animator: posing objects from clip tracks, moving between states by trigger or
 * exit time, and sending clip events to receivers on the same object. The fixture supplies a
 * screen with a panel below it, and most tests run the small open and close state machine from
 * screenController() on it. Time advances only through h.step(), mainly in quarter-second frames,
 * so positions and normalized times can be compared exactly. Unknown names and unheard events are
 * checked through the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/AnimationEventReceiver.h"
#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "support/Harness.h"

using platform::AnimatedProperty;
using platform::AnimationClip;
using platform::Animator;
using platform::AnimatorController;
using platform::AnimatorLayer;
using platform::AnimatorTransition;
using platform::AnimatorUpdateMode;
using platform::GameObject;
using platform::RectTransform;
using platform::Vec2;
using platform::Vec3;
using testing_support::Harness;

namespace {

// Quarter-second frames keep the times exact.
constexpr float kQuarter = 0.25f;
using Names = std::vector<std::string>;

// Records every event it is sent and reports as handled only the names it was given. One built
// without names therefore still hears everything, but does not count as a receiver that knows the
// event.
class Listener : public platform::Behaviour<Listener>, public platform::AnimationEventReceiver {
 public:
  explicit Listener(Names knows = {}) : knows_(std::move(knows)) {}
  Names heard;
  std::function<void(Listener&, std::string_view)> then;  // runs on the copy that heard it

  bool onAnimationEvent(std::string_view name) override {
    heard.emplace_back(name);
    // The name is recorded before the callback runs, so an event whose callback moves the animator
    // or hides the object still shows up in heard.
    if (then) then(*this, name);
    return std::find(knows_.begin(), knows_.end(), name) != knows_.end();
  }

 private:
  Names knows_;
};

// Makes a clip without tracks or events. A length of 0 gives a state that has played through as
// soon as it starts.
std::shared_ptr<AnimationClip> clip(float length, bool loop = false) {
  auto c = std::make_shared<AnimationClip>();
  c->length = length;
  c->loop = loop;
  return c;
}

// A screen as the game builds them: closed, opened by a trigger, settled once the opening has
// played through, closed from anywhere; the closing clip tells the screen when it is done.
std::shared_ptr<const AnimatorController> screenController() {
  auto opening = clip(1);
  // The panel travels 400 units in one second, which is 100 units per quarter-second frame.
  opening->track("Panel", AnimatedProperty::AnchoredPosition).key(0, Vec2{0, -400}).key(1, Vec2{0, 0});
  opening->event(0, "onOpening").event(1, "onOpened");
  auto closing = clip(0.5f);
  closing->track("Panel", AnimatedProperty::AnchoredPosition).key(0, Vec2{0, 0}).key(0.5f, Vec2{0, -400});
  closing->event(0.5f, "onClosed");
  auto controller = std::make_shared<AnimatorController>();
  controller->triggers = {"open", "close"};
  // The reference points into the layers vector, so adding another layer while it is in use could
  // leave it dangling.
  AnimatorLayer& base = controller->layers.emplace_back();
  base.defaultState = "Closed";
  base.states = {{"Open", clip(0)}, {"Closed", clip(2, true)}, {"Opening", opening}, {"Closing", closing}};
  // "open" is taken only in Closed, while "close" is taken from any state. Opening and Closing
  // need no trigger to end: they move on once their clip has played through.
  base.transitions = {{.from = "Closed", .to = "Opening", .trigger = "open"},
                      {.from = "Opening", .to = "Open", .hasExitTime = true, .exitTime = 1},
                      {.from = "Closing", .to = "Closed", .hasExitTime = true},
                      {.from = AnimatorTransition::anyState, .to = "Closing", .trigger = "close"}};
  return controller;
}
// The complete set of events screenController() can fire; a Listener given these names keeps "no
// receiver" lines out of the log.
const Names kScreenEvents{"onOpening", "onOpened", "onClosed"};

class Animation : public ::testing::Test {
 protected:
  Animation() {
    screen.addComponent<RectTransform>();
    panel.addComponent<RectTransform>();
    engine.time().maximumDeltaTime = 10;  // lets a test take one long frame
  }
  Animator& animate(std::shared_ptr<const AnimatorController> controller) {
    return screen.addComponent<Animator>(std::move(controller));
  }
  Vec2 panelAt() const { return panel.getComponent<RectTransform>()->anchoredPosition; }
  float normalized(const Animator& a, int layer = 0) const { return a.currentState(layer).normalizedTime; }

  // The harness must stay the first member: members are initialised in declaration order, and the
  // engine, screen and panel references below are all taken from it.
  Harness h;
  platform::Engine& engine = *h.engine;
  GameObject& screen = engine.createObject("Screen");
  GameObject& panel = engine.createObject("Panel", &screen);
};

TEST_F(Animation, TracksPoseTheirTargetsFromTheMomentTheAnimatorIsEnabled) {
  GameObject& icon = engine.createObject("Icon", &panel);
  auto& image = icon.addComponent<platform::Image>();
  auto& grouped = engine.createObject("Grouped", &screen);
  auto& group = grouped.addComponent<platform::CanvasGroup>();
  auto& groupedImage = grouped.addComponent<platform::Image>();
  auto& world = engine.createObject("World", &screen).addComponent<platform::SpriteRenderer>();
  engine.createObject("Pivot", &screen).addComponent<platform::Transform>();
  auto star = std::make_shared<platform::SpriteData>();

  auto show = clip(1);
  show->track("Panel", AnimatedProperty::AnchoredPosition).key(0, Vec2{0, -400}).key(1, Vec2{0, 0});
  show->track("Panel/Icon", AnimatedProperty::Active).key(0, false).key(0.5f, true);
  // Sprites cannot be blended, so the empty first key holds until 0.75 s; the check at 0.5 s still
  // finds no sprite.
  show->track("Panel/Icon", AnimatedProperty::Sprite).key(0, platform::Sprite{}).key(0.75f, platform::Sprite(star));
  // The same property reaches a different field on each target: the image colour, the canvas
  // group's alpha or the sprite renderer's colour.
  for (const char* path : {"Panel/Icon", "Grouped", "World"})
    show->track(path, AnimatedProperty::Alpha).key(0, 0.0f).key(0.5f, 1.0f);
  show->track("Pivot", AnimatedProperty::Rotation).key(0, 0.0f).key(1, 90.0f);
  show->track("Pivot", AnimatedProperty::LocalScale).key(0, Vec3{0, 0, 1}).key(1, Vec3{2, 2, 1});
  // An empty path means the animator's own object.
  show->track("", AnimatedProperty::LocalPosition).key(0, Vec3{10, 20, 0});
  // No such child exists. The track is skipped, and the log at the end holds a single line for it
  // although six frames have run.
  show->track("Missing", AnimatedProperty::Active).key(0, true);
  auto controller = std::make_shared<AnimatorController>();
  controller->layers.push_back({.states = {{"Show", show}}});
  // The objects have to exist by now, because adding the animator applies the start pose at once.
  animate(controller);

  // Before any frame: the first drawn frame shows the start pose.
  EXPECT_EQ(panelAt(), (Vec2{0, -400}));
  EXPECT_FALSE(icon.activeSelf());
  EXPECT_EQ(image.color.a, 0);
  h.step(1, kQuarter);
  // A quarter of the way from -400 to 0.
  EXPECT_EQ(panelAt(), (Vec2{0, -300}));
  EXPECT_EQ(image.color.a, 0.5f);
  EXPECT_EQ(group.alpha, 0.5f);
  EXPECT_EQ(groupedImage.color.a, 1);  // the group fades the subtree; its own image keeps its alpha
  EXPECT_EQ(world.color.a, 0.5f);
  EXPECT_EQ(screen.getComponent<RectTransform>()->localPosition(), (Vec3{10, 20, 0}));
  h.step(1, kQuarter);
  EXPECT_TRUE(icon.activeSelf());
  EXPECT_EQ(image.sprite, nullptr);
  h.step(4, kQuarter);  // past the end: the last keys hold
  EXPECT_EQ(panelAt(), (Vec2{0, 0}));
  EXPECT_EQ(image.sprite, star);
  auto* pivot = engine.find("Screen/Pivot")->getComponent<platform::Transform>();
  EXPECT_EQ(pivot->rotation(), 90);
  EXPECT_EQ(pivot->localScale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(h.logLines(), (Names{"(Animator) no object 'Missing' below /Screen"}));
}

TEST_F(Animation, TriggersFireTheSameFrameAreUsedUpAndStaySetUntilUsedOrReset) {
  Animator& a = animate(screenController());
  screen.addComponent<Listener>(kScreenEvents);
  h.step(2, kQuarter);
  EXPECT_TRUE(a.isInState("Closed"));

  a.setTrigger("open");
  h.step(1, kQuarter);
  EXPECT_TRUE(a.isInState("Opening"));
  // The transition happens at the start of the frame and the whole frame counts towards the new
  // state: 0.25 s of a 1 s clip.
  EXPECT_EQ(normalized(a), 0.25f);
  h.step(3, kQuarter);  // played through: exit time leaves it
  EXPECT_TRUE(a.isInState("Open"));
  h.step(4, kQuarter);
  EXPECT_TRUE(a.isInState("Open"));  // "open" was used up

  // Set while nothing takes it, it waits: closing leads through Closed, which takes it at once.
  a.setTrigger("open");
  // "close" works from any state, so it is taken first and "open" stays pending.
  a.setTrigger("close");
  // Closing takes 0.5 s, two of these three frames, which leaves time to pass through Closed into
  // Opening.
  h.step(3, kQuarter);
  EXPECT_TRUE(a.isInState("Opening"));

  a.play("Open");
  a.setTrigger("open");
  // Without the reset the waiting "open" would lead from Closed into Opening again, as it did
  // above.
  a.resetTrigger("open");
  a.setTrigger("close");
  h.step(3, kQuarter);
  EXPECT_TRUE(a.isInState("Closed"));

  a.setTrigger("shut");
  // Resetting an unknown trigger logs as well, hence two equal lines below.
  a.resetTrigger("shut");
  EXPECT_EQ(h.logLines(), (Names{"(Animator) no trigger 'shut' on /Screen", "(Animator) no trigger 'shut' on /Screen"}));
}

TEST_F(Animation, NormalizedTimeRisesPastOneWrapsWhenLoopingAndRestartsOnASelfTransition) {
  auto controller = std::make_shared<AnimatorController>();
  controller->layers.push_back({.states = {{"Once", clip(1)}}});
  controller->layers.push_back({.states = {{"Spin", clip(1, true)}}});
  controller->layers.push_back(
      {.states = {{"Again", clip(1)}}, .transitions = {{.from = "Again", .to = "Again", .hasExitTime = true}}});
  // The third field of a state is its speed, so "Half" runs at 0.5.
  controller->layers.push_back({.states = {{"Instant", clip(0)}, {"Half", clip(2), 0.5f}}});
  Animator& a = animate(controller);
  EXPECT_EQ(a.currentState(3).normalizedTime, 1);  // a clip of length 0 has played through at once
  h.step(5, kQuarter);
  EXPECT_EQ(normalized(a, 0), 1.25f);
  EXPECT_EQ(normalized(a, 1), 0.25f);
  // After one second the state enters itself again, so the fifth frame counts from zero, where
  // "Once" goes on to 1.25.
  EXPECT_EQ(normalized(a, 2), 0.25f);
  EXPECT_EQ(a.currentState(2).name, "Again");
  EXPECT_EQ(a.currentState(0).length, 1);

  a.play("Half", 3);  // at half speed over 2 s
  a.speed = 2;
  h.step(1, kQuarter);
  // Animator speed and state speed multiply: 0.25 s * 2 * 0.5 = 0.25 s, an eighth of the 2 s clip.
  EXPECT_EQ(normalized(a, 3), 0.125f);
  // Asking for a layer that does not exist gives a state with an empty name.
  EXPECT_EQ(a.currentState(7).name, "");
}

TEST_F(Animation, RealTimeAnimatorsGoOnAtTimeScaleZeroNormalOnesStandStill) {
  Animator& normal = animate(screenController());
  GameObject& other = engine.createObject("PauseMenu");
  Animator& real = other.addComponent<Animator>(screenController());
  real.updateMode = AnimatorUpdateMode::UnscaledTime;
  engine.time().timeScale = 0;
  // Both are put at the start of Opening by play(), so the only difference left between them is
  // the clock they follow.
  normal.play("Opening");
  real.play("Opening");
  h.step(2, kQuarter);
  EXPECT_EQ(normalized(normal), 0);
  // Two frames of 0.25 s real time are half of the 1 s clip, although scaled time did not advance.
  EXPECT_EQ(normalized(real), 0.5f);
}

TEST_F(Animation, PlayJumpsToANormalizedTimeAndUnknownStatesOrLayersAreLogged) {
  Animator& a = animate(screenController());
  auto& listener = screen.addComponent<Listener>(Names{"onOpening", "onOpened"});
  a.play("Opening", 0, 0.5f);
  EXPECT_EQ(normalized(a), 0.5f);
  h.step(1, kQuarter);
  // Started at 0.5, one frame later the clip is at 0.75: -400 + 0.75 * 400 = -100.
  EXPECT_EQ(panelAt(), (Vec2{0, -100}));
  EXPECT_TRUE(listener.heard.empty());  // its start event lies before where it was started

  a.play("Nope");
  // The controller has only layer 0. Like the unknown state above, the call is logged and leaves
  // the current state alone.
  a.play("Opening", 2);
  EXPECT_TRUE(a.isInState("Opening"));
  EXPECT_EQ(h.logLines(), (Names{"(Animator) no state 'Nope' on /Screen", "(Animator) no layer 2 on /Screen"}));
}

TEST_F(Animation, EventsFireOncePerPassEvenInOneLongFrameAndAgainOnEachLoop) {
  auto beat = clip(1, true);
  beat->event(0.5f, "onBeat");
  auto controller = screenController();
  // screenController() returns a const controller, so the extra state goes into a copy. The copy
  // has its own list of layers but still shares the clips.
  auto looping = std::make_shared<AnimatorController>(*controller);
  looping->layers[0].states.push_back({"Beat", beat});
  Animator& a = animate(looping);
  // Knows every event used here except "onClosed", which the last check depends on.
  auto& knows = screen.addComponent<Listener>(Names{"onOpening", "onOpened", "onBeat"});
  auto& deaf = screen.addComponent<Listener>();

  a.setTrigger("open");
  h.step(1, kQuarter);
  EXPECT_EQ(knows.heard, (Names{"onOpening"}));  // at 0, in the frame the state started
  h.step(1, 1.5f);                                // one frame past the end: the end event once
  h.step(4, kQuarter);                            // ended and moved on: nothing repeats
  EXPECT_EQ(knows.heard, (Names{"onOpening", "onOpened"}));
  EXPECT_EQ(deaf.heard, knows.heard);  // every receiver on the object hears every event

  knows.heard.clear();
  // No transition leads to "Beat", so it can only be entered by play().
  a.play("Beat");
  h.step(8, kQuarter);
  // Eight frames are 2 s, two loops of the clip, with the beat at 0.5 s in each.
  EXPECT_EQ(knows.heard.size(), 2u);
  h.step(1, 3.0f);  // three loops in one frame: three beats
  EXPECT_EQ(knows.heard.size(), 5u);

  // A receiver that moves the animator elsewhere ends the events of the state it left.
  knows.heard.clear();
  knows.then = [](Listener& self, std::string_view name) {
    if (name == "onOpening") self.gameObject().getComponent<Animator>()->play("Open");
  };
  a.play("Opening");
  h.step(1, 1.5f);
  // The 1.5 s frame also passes the end of the clip, but "onOpened" is dropped because the
  // callback had already left Opening.
  EXPECT_EQ(knows.heard, (Names{"onOpening"}));
  EXPECT_TRUE(a.isInState("Open"));
  // The deaf listener rejected every event, yet nothing was logged: one receiver that knows the
  // name is enough.
  EXPECT_TRUE(h.logLines().empty());

  // Nobody knows it: one line each time it fires.
  a.play("Closing");
  // Closing ends after two of these frames, so its end event fires once and leaves one line.
  h.step(4, kQuarter);
  EXPECT_EQ(h.logLines(), (Names{"(Animator) no receiver for animation event 'onClosed' on /Screen"}));
}

TEST_F(Animation, ReopenedScreensStartOverAndTemplateCopiesShareTheControllerButNotTheState) {
  GameObject& blueprint = engine.createTemplate("Dialog");
  blueprint.addComponent<RectTransform>();
  engine.createObject("Panel", &blueprint).addComponent<RectTransform>();
  auto controller = screenController();
  Animator& original = blueprint.addComponent<Animator>(controller);
  auto& closer = blueprint.addComponent<Listener>(kScreenEvents);
  // The callback is copied along with the component, so it works on the Listener passed in.
  // Capturing the blueprint here would switch off the template instead of the copy.
  closer.then = [](Listener& self, std::string_view name) {
    if (name == "onClosed") self.gameObject().setActive(false);
  };
  original.play("Open");  // templates never run: copies still start from the default state

  GameObject& dialog = engine.instantiate(blueprint);
  Animator& a = *dialog.getComponent<Animator>();
  // Both hold the same controller object, while the current state belongs to each animator.
  EXPECT_EQ(a.controller(), controller);
  EXPECT_TRUE(a.isInState("Closed"));
  a.setTrigger("open");
  // Opening takes four of these frames; the rest show that the copy settles in Open.
  h.step(6, kQuarter);
  EXPECT_TRUE(a.isInState("Open"));

  a.setTrigger("close");
  h.step(3, kQuarter);  // the closing event switches the dialog off
  EXPECT_FALSE(dialog.activeSelf());
  a.setTrigger("open");  // set while hidden: forgotten on reopening

  dialog.setActive(true);
  EXPECT_TRUE(a.isInState("Closed"));
  EXPECT_EQ(normalized(a), 0);
  // A trigger still waiting would have moved the dialog into Opening within these frames.
  h.step(2, kQuarter);
  EXPECT_TRUE(a.isInState("Closed"));
  EXPECT_TRUE(h.logLines().empty());
}

}  // namespace
