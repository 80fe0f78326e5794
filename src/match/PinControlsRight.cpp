#include "match/PinControlsRight.h"

#include "match/FlipperInput.h"
#include "match/GameManager.h"
#include "match/GameUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HingeJoint2D.h"
#include "platform/Input.h"
#include "shared/HudLayout.h"

namespace pinrise {

void PinControlsRight::onCreate() {
  platform::GameObject* manager = engine().findWithTag("GameManager");
  if (!manager) return;
  gameManager = manager->getComponent<GameManager>();
  gameUIManager = manager->getComponent<GameUIManager>();
}

void PinControlsRight::onStart() {
  pinHinge = gameObject().getComponent<platform::HingeJoint2D>();
  if (!pinHinge) return;
  startingMotorSpeed = pinHinge->motor().motorSpeed;
  // Lowered from the first physics step on: left at the scene's speed S, a right flipper would rise.
  AdjustMotor(*pinHinge, -0.25f * startingMotorSpeed);
}

void PinControlsRight::onUpdate() {
  if (!pinHinge) return;
  touchingRightSide =
      touchesHolding(engine(), FlipperSide::Right) + (keyHolding(engine(), FlipperSide::Right) ? 1 : 0);
  // The game takes touches and the mouse at once, so no input may lower what another one holds.
  // No UI hit test here, unlike the left flipper, and none is missing: the right button never
  // clicks a UI control, so a pointer resting on the pause button or a counter must not stop a
  // right-button flip. Adding the left flipper's test would swallow flips the player made.
  const bool mouseHolds = pcControls && engine().input().mouseButton(platform::MouseButton::Right);
  const bool held = touchingRightSide > 0 || mouseHolds || heldByAutoPlayer;
  if (held) raise();
  else AdjustMotor(*pinHinge, -0.25f * startingMotorSpeed);
  if (held && !wasHeld) playFlipperClack();
  wasHeld = held;
}

void PinControlsRight::raise() {
  AdjustMotor(*pinHinge, startingMotorSpeed);
  GameManager* gm = gameManager.get();
  if (!gm || gm->tutorialRightPinChecked) return;
  gm->tutorialRightPinChecked = true;
  if (GameUIManager* ui = gameUIManager.get(); ui && ui->hinthand) {
    if (platform::GameObject* hand = layout::resolve(ui->hinthand.get(), layout::hud::hintHands::right))
      hand->setActive(false);
  }
}

}  // namespace pinrise
