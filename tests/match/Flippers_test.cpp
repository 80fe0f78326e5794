// The flipper controls: which touches, keys and mouse buttons hold which flipper.

#include <gtest/gtest.h>

#include "match/PinControlsLeft.h"
#include "match/PinControlsRight.h"
#include "platform/HingeJoint2D.h"
#include "platform/Input.h"
#include "support/Ui.h"
#include "MatchTable.h"

namespace {

using namespace match_test;

// The two speeds differ so that a flipper driven with the other one's speed would be noticed.
constexpr float kLeftSpeed = 800;
constexpr float kRightSpeed = 600;

// A running match with one flipper per side. Tests feed input, step frames and read the result
// from the hinge motors, since the motor speed is all that tells a raised flipper from a lowered
// one.
class Flippers : public ::testing::Test {
 protected:
  Flippers() {
    t.start();
    left = &flipper<PinControlsLeft>("LeftPin", kLeftSpeed);
    right = &flipper<PinControlsRight>("RightPin", kRightSpeed);
    t.h.step();
  }

  template <class Controls>
  Controls& flipper(const std::string& name, float speed) {
    t.engine.beginCreationBatch();
    GameObject& o = placedObject(t.engine, name, "Pin", {0, 0});
    o.addComponent<Rigidbody2D>();
    auto& hinge = o.addComponent<HingeJoint2D>();
    hinge.useMotor = true;
    // The motor gets its speed before the controls are added, because the speeds they later set
    // are derived from it.
    hinge.setMotor({speed, 5000});
    auto& controls = o.addComponent<Controls>();
    t.engine.endCreationBatch();
    return controls;
  }

  float leftSpeed() const { return left->gameObject().getComponent<HingeJoint2D>()->motor().motorSpeed; }
  float rightSpeed() const { return right->gameObject().getComponent<HingeJoint2D>()->motor().motorSpeed; }
  // The sides are mirrored: raising is a negative speed on the left and a positive one on the
  // right. Lowering runs the other way at a quarter of the speed, so 800 gives 200 on the left and
  // 600 gives -150 on the right. Exact comparison works because these values are set, not
  // simulated.
  bool leftUp() const { return leftSpeed() == -kLeftSpeed; }
  bool rightUp() const { return rightSpeed() == kRightSpeed; }
  bool leftDown() const { return leftSpeed() == 0.25f * kLeftSpeed; }
  bool rightDown() const { return rightSpeed() == -0.25f * kRightSpeed; }
  Input& input() { return t.engine.input(); }

  MatchTable t;
  PinControlsLeft* left = nullptr;
  PinControlsRight* right = nullptr;
};

// The middle is the width halved as a whole number. For 1081 that is 540, so pixel 540 is still
// neutral; a middle of 540.5 would hand it to the left flipper.
TEST_F(Flippers, EachHalfOfTheScreenHoldsItsFlipperAndTheMiddlePixelNeither) {
  const struct {
    int width;
    float x;
    bool left, right;
  } cases[] = {
      {1080, 539, true, false}, {1080, 540, false, false}, {1080, 541, false, true},
      {1081, 539, true, false}, {1081, 540, false, false}, {1081, 541, false, true},
  };
  for (const auto& c : cases) {
    t.engine.screen().setSize(c.width, 1920);
    input().touchDown(0, {c.x, 300});
    t.h.step();
    EXPECT_EQ(leftUp(), c.left) << c.width << " wide, x " << c.x;
    EXPECT_EQ(rightUp(), c.right) << c.width << " wide, x " << c.x;
    EXPECT_EQ(leftDown(), !c.left);
    EXPECT_EQ(rightDown(), !c.right);
    input().touchUp(0);
    // Two frames, so that the lifted touch is gone from the input before the motors are read.
    t.h.step(2);
    EXPECT_TRUE(leftDown() && rightDown()) << "a lifted finger holds nothing";
  }
}

TEST_F(Flippers, FingersOnBothHalvesRaiseBothAndTwoOnOneHalfOnlyThatOne) {
  input().touchDown(0, {100, 300});
  input().touchDown(1, {1000, 300});
  t.h.step();
  EXPECT_TRUE(leftUp() && rightUp());
  // Finger 1 leaves the right half and finger 2 joins finger 0 on the left. Two fingers on one
  // side must count as two there and not spill over to the other flipper.
  input().touchUp(1);
  input().touchDown(2, {200, 500});
  t.h.step(2);
  EXPECT_TRUE(leftUp());
  EXPECT_TRUE(rightDown());
  EXPECT_EQ(left->touchingLeftSide, 2);
}

TEST_F(Flippers, AFingerOnTheUiRaisesNothing) {
  GameObject& canvas = testing_support::makeCanvas(t.engine);
  // One element lies on each half of the screen, so without the UI check these touches would raise
  // both flippers.
  testing_support::makeImage(t.engine, canvas, "PauseButton", {100, 1800}, {160, 160});
  testing_support::makeImage(t.engine, canvas, "Panel", {980, 300}, {160, 160});
  t.h.step();
  // The layout positions are in canvas units while touches are in screen pixels, hence the
  // conversion.
  input().touchDown(0, testing_support::pixels(t.engine, {100, 1800}));
  input().touchDown(1, testing_support::pixels(t.engine, {980, 300}));
  t.h.step(2);
  EXPECT_TRUE(leftDown() && rightDown());
}

TEST_F(Flippers, KeysHoldTheirFlipperAndTickOffTheTutorial) {
  GameManager& gm = t.gm();
  GameObject& hands = *t.hud().hinthand;
  // The hands' parent has to be on first; each hand's own flag then shows whether its lesson is
  // done.
  hands.setActive(true);
  GameObject& leftHand = *pinrise::layout::resolve(&hands, pinrise::layout::hud::hintHands::left);
  GameObject& rightHand = *pinrise::layout::resolve(&hands, pinrise::layout::hud::hintHands::right);
  // Each key is released before the next goes down, so every one of the three proves by itself
  // that it raises the flipper.
  for (Key key : {Key::Left, Key::LeftShift, Key::Z}) {
    input().keyDown(key);
    t.h.step();
    EXPECT_TRUE(leftUp()) << keyName(key);
    EXPECT_TRUE(rightDown());
    input().keyUp(key);
    t.h.step(2);
    EXPECT_TRUE(leftDown());
  }
  // Checked before any right key is pressed: the left keys must finish only the left half of the
  // tutorial and leave the right hand showing.
  EXPECT_TRUE(gm.tutorialLeftPinChecked);
  EXPECT_FALSE(gm.tutorialRightPinChecked);
  EXPECT_FALSE(leftHand.activeSelf());
  EXPECT_TRUE(rightHand.activeSelf());
  for (Key key : {Key::Right, Key::RightShift, Key::M}) {
    input().keyDown(key);
    t.h.step();
    EXPECT_TRUE(rightUp()) << keyName(key);
    EXPECT_TRUE(leftDown());
    input().keyUp(key);
    t.h.step(2);
  }
  EXPECT_TRUE(gm.tutorialRightPinChecked);
  EXPECT_FALSE(rightHand.activeSelf());
}

// The scene builds every flipper in desktop mode, and a phone's finger must still work there: any
// one input holds a flipper, and none of them lowers what another holds.
TEST_F(Flippers, InDesktopModeAnyInputHoldsItsFlipperAndNoneLowersWhatAnotherHolds) {
  left->pcControls = true;
  right->pcControls = true;
  struct Hold {
    bool touch, mouse, key;
  };
  // All eight combinations of the three inputs, the last being none, where both flippers must stay
  // down.
  const Hold cases[] = {
      {true, false, false}, {false, true, false}, {false, false, true}, {true, true, false},
      {true, false, true},  {false, true, true},  {true, true, true},   {false, false, false},
  };
  for (const Hold& c : cases) {
    // The mouse pointer rests over the other half, to show that a button is read wherever it points.
    if (c.touch) {
      input().touchDown(0, {100, 300});
      input().touchDown(1, {1000, 300});
    }
    if (c.mouse) {
      input().mouseDown(MouseButton::Left, {1000, 300});
      input().mouseDown(MouseButton::Right, {100, 300});
    }
    if (c.key) {
      input().keyDown(Key::Z);
      input().keyDown(Key::M);
    }
    const bool held = c.touch || c.mouse || c.key;
    // Several frames, because a hold has to last beyond the frame of the press, and an idle input
    // could otherwise lower the flipper a frame later.
    for (int frame = 0; frame < 3; ++frame) {
      t.h.step();
      EXPECT_EQ(leftUp(), held) << "touch " << c.touch << " mouse " << c.mouse << " key " << c.key;
      EXPECT_EQ(rightUp(), held) << "touch " << c.touch << " mouse " << c.mouse << " key " << c.key;
    }
    // Letting go of one input while another still holds keeps the flipper up.
    if (c.touch && (c.mouse || c.key)) {
      // Only the touches end here. The flippers must stay up in the very next frame, carried by
      // the mouse or the keys.
      input().touchUp(0);
      input().touchUp(1);
      t.h.step();
      EXPECT_TRUE(leftUp() && rightUp()) << "the fingers left, the rest still holds";
    }
    // Releases go out for every input, even those this case never pressed or has already let go,
    // so the next case starts with nothing held.
    input().touchUp(0);
    input().touchUp(1);
    input().mouseUp(MouseButton::Left, {1000, 300});
    input().mouseUp(MouseButton::Right, {100, 300});
    input().keyUp(Key::Z);
    input().keyUp(Key::M);
    t.h.step(2);
    EXPECT_TRUE(leftDown() && rightDown()) << "nothing holds them any more";
  }
}

TEST_F(Flippers, TheLeftButtonOverTheUiLeavesTheLeftFlipperAsTheTouchesSetIt) {
  left->pcControls = true;
  GameObject& canvas = testing_support::makeCanvas(t.engine);
  // The button sits on the right half, away from the finger that follows, so the pointer is over
  // the UI while the touch is not.
  testing_support::makeImage(t.engine, canvas, "PauseButton", {980, 1800}, {160, 160});
  t.h.step();
  const Vec2 overButton = testing_support::pixels(t.engine, {980, 1800});
  input().mouseMove(overButton);
  input().mouseDown(MouseButton::Left, overButton);
  t.h.step(2);
  // No touch is down yet, so the left flipper stays lowered: a mouse press on the UI must not
  // raise it.
  EXPECT_TRUE(leftDown());
  input().touchDown(0, {100, 300});
  t.h.step();
  EXPECT_TRUE(leftUp()) << "the touch raised it, the button over the UI leaves it so";
}

}  // namespace
