#include "match/PinControlsRight.h"

#include "match/FlipperInput.h"
#include "match/GameManager.h"
#include "match/GameUIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HingeJoint2D.h"
#include "platform/Input.h"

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
  const float lowered = -0.25f * startingMotorSpeed;
  const bool keyHeld = keyHolding(engine(), FlipperSide::Right);
  touchingRightSide = touchesHolding(engine(), FlipperSide::Right) + (keyHeld ? 1 : 0);
  if (touchingRightSide > 0) raise();
  else AdjustMotor(*pinHinge, lowered);

  if (!pcControls) return;
  if (engine().input().mouseButton(platform::MouseButton::Right)) {
    raise();
  } else if (!keyHeld) {
    // Without the button the flipper goes down even while a touch holds it; a key still holds.
    AdjustMotor(*pinHinge, lowered);
  }
}

void PinControlsRight::raise() {
  AdjustMotor(*pinHinge, startingMotorSpeed);
  GameManager* gm = gameManager.get();
  if (!gm || gm->tutorialRightPinChecked) return;
  gm->tutorialRightPinChecked = true;
  if (GameUIManager* ui = gameUIManager.get(); ui && ui->hinthand) {
    if (platform::GameObject* hand = ui->hinthand->child(1)) hand->setActive(false);
  }
}

}  // namespace pinrise
