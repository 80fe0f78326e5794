#pragma once
// The pointing hand of the first-play tutorial. In a level scene one sits on each flipper's side
// under the HUD's hint-hand holder; in the menu one points at the button the tutorial asks for
// next. The visible hand is this object's child 0; the parent rectangle is what the menu moves.

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ScrollRect.h"
#include "platform/Transform.h"

namespace pinrise {

class HintHand : public platform::Behaviour<HintHand> {
 public:
  // The settings screen of this scene, and the menu's level-select screen: either one covers the hand.
  platform::Ref<platform::GameObject> settingsScreen;
  platform::Ref<platform::GameObject> levelSelectScreen;
  // The menu's lists; while the hand points into one of them, that list must not scroll away.
  platform::Ref<platform::ScrollRect> upgradeScroll;
  platform::Ref<platform::ScrollRect> shopScroll;
  platform::Ref<platform::ScrollRect> questScroll;
  // Its own rectangle, taken when the component is created.
  platform::Ref<platform::RectTransform> rectTransform;

  // Points the menu hand at one of the places 0 to 6; other numbers only show or hide it.
  void MoveHandMenu(int32_t handPosition, bool show);
  // Position 0 is the match's one place; other numbers only show or hide the hand.
  void MoveHandGame(int32_t handPosition, bool show);
  // Hidden under the settings or the level select; shown during a menu lesson (odd tutorial step).
  void UpdateHandVisibility();
  // Hidden under the settings; shown during the first match (tutorial step 0).
  void UpdateGameHandVisibility();

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void showHand(bool show);
  platform::RectTransform* ownRect();
};

}  // namespace pinrise
