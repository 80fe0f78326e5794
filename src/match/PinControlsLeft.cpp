#include "match/PinControlsLeft.h"

#include "match/FlipperInput.h"
#include "match/GameManager.h"
#include "match/GameUIManager.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/HingeJoint2D.h"
#include "platform/Input.h"

namespace pinrise {

void PinControlsLeft::onCreate() {
  platform::GameObject* manager = engine().findWithTag("GameManager");
  if (!manager) return;
  gameManager = manager->getComponent<GameManager>();
  gameUIManager = manager->getComponent<GameUIManager>();
}

void PinControlsLeft::onStart() {
  pinHinge = gameObject().getComponent<platform::HingeJoint2D>();
  if (!pinHinge) return;
  startingMotorSpeed = pinHinge->motor().motorSpeed;
  // Lowered from the first physics step on: left at the scene's speed S, a right flipper would rise.
  AdjustMotor(*pinHinge, 0.25f * startingMotorSpeed);
}

void PinControlsLeft::onUpdate() {
  if (!pinHinge) return;
  const float lowered = 0.25f * startingMotorSpeed;
  const bool keyHeld = keyHolding(engine(), FlipperSide::Left);
  touchingLeftSide = touchesHolding(engine(), FlipperSide::Left) + (keyHeld ? 1 : 0);
  if (touchingLeftSide > 0) raise();
  else AdjustMotor(*pinHinge, lowered);

  if (!pcControls) return;
  if (engine().input().mouseButton(platform::MouseButton::Left)) {
    // A click on a button is not a flip: the motor keeps what the touches and keys chose.
    if (engine().ui().isPointerOverUI(platform::EventSystem::mousePointerId)) return;
    raise();
  } else if (!keyHeld) {
    // Without the button the flipper goes down even while a touch holds it; a key still holds.
    AdjustMotor(*pinHinge, lowered);
  }
}

void PinControlsLeft::raise() {
  AdjustMotor(*pinHinge, -startingMotorSpeed);
  GameManager* gm = gameManager.get();
  if (!gm || gm->tutorialLeftPinChecked) return;
  gm->tutorialLeftPinChecked = true;
  if (GameUIManager* ui = gameUIManager.get(); ui && ui->hinthand) {
    if (platform::GameObject* hand = ui->hinthand->child(0)) hand->setActive(false);
  }
}

}  // namespace pinrise
