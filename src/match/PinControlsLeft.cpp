#include "match/PinControlsLeft.h"

#include "match/FlipperInput.h"
#include "match/GameManager.h"
#include "match/GameUIManager.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/HingeJoint2D.h"
#include "platform/Input.h"
#include "shared/HudLayout.h"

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
  touchingLeftSide = touchesHolding(engine(), FlipperSide::Left) + (keyHolding(engine(), FlipperSide::Left) ? 1 : 0);
  // The game takes touches and the mouse at once, so no input may lower what another one holds.
  // A click on a button is not a flip.
  const bool mouseHolds = pcControls && engine().input().mouseButton(platform::MouseButton::Left) &&
                          !engine().ui().isPointerOverUI(platform::EventSystem::mousePointerId);
  const bool held = touchingLeftSide > 0 || mouseHolds || heldByAutoPlayer;
  if (held) raise();
  else AdjustMotor(*pinHinge, 0.25f * startingMotorSpeed);
  if (held && !wasHeld) playFlipperClack();
  wasHeld = held;
}

void PinControlsLeft::raise() {
  AdjustMotor(*pinHinge, -startingMotorSpeed);
  GameManager* gm = gameManager.get();
  if (!gm || gm->tutorialLeftPinChecked) return;
  gm->tutorialLeftPinChecked = true;
  if (GameUIManager* ui = gameUIManager.get(); ui && ui->hinthand) {
    if (platform::GameObject* hand = layout::resolve(ui->hinthand.get(), layout::hud::hintHands::left))
      hand->setActive(false);
  }
}

}  // namespace pinrise
