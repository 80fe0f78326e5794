/*
 * Fills the chest bar at start: the two rows are looked up by child position, the stored values
 * are read into fields, and the shared chestbar functions draw from those fields.
 */
#include "economy/MenuProgressBar.h"

#include "economy/ChestBarDrawing.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "profile/Profile.h"

namespace pinrise {

void MenuProgressBar::onStart() {
  if (platform::GameObject* background = gameObject().child(0)) {
    if (platform::GameObject* earned = background->child(0))
      currentProgressTransform = platform::RectTransform::of(*earned);
    if (platform::GameObject* next = background->child(1)) nextProgressTransform = platform::RectTransform::of(*next);
  }
  profile::Profile p(engine());
  // Both reads come before the two draws below, which look at the fields and not at the profile.
  chestProgressOffset = p.readClamped(profile::ranged::chestOffset);
  chestProgress = p.readClamped(profile::ranged::chestProgress);
  UpdateChestIconUI();
  UpdateChestProgressUI();
}

void MenuProgressBar::UpdateChestProgressUI() {
  chestbar::drawSegments(currentProgressTransform.get(), nextProgressTransform.get(), chestProgress);
}

void MenuProgressBar::DisableProgress(platform::RectTransform* parent) { chestbar::disableRow(parent); }

void MenuProgressBar::UpdateChestIconUI() {
  platform::GameObject* iconObject = gameObject().child(1);
  platform::Image* icon = iconObject ? iconObject->getComponent<platform::Image>() : nullptr;
  // The turn repeats every three chests: an offset of 4 gives 4 % 3 = 1, the same grade as an
  // offset of 1.
  chestbar::showGrade(icon, chestProgressOffset % 3, bronzeChestSprite, silverChestSprite, goldenChestSprite);
}

}  // namespace pinrise
