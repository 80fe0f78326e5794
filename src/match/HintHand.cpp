/*
 * Places, turns and shows a pointing hand, in the menu and during a match. MoveHandMenu looks a
 * spot up by number, moves the holder and the hand to it, and sets which lists may scroll;
 * MoveHandGame knows a single position. The two visibility methods leave the position alone: they
 * hide the hand under an open screen and otherwise let the stored tutorial step decide whether to
 * turn it on.
 */
#include "match/HintHand.h"

#include <array>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "profile/Profile.h"
#include "shared/HudLayout.h"

namespace pinrise {

namespace {

using platform::Vec2;
using platform::Vec3;

// AllOff and AllOn set the three lists together. Upgrades, Shop and Quests stop just the named
// list and leave the other two as an earlier call set them.
enum class ScrollLock { None, AllOff, AllOn, Upgrades, Shop, Quests };

struct MenuSpot {
  Vec2 anchor;
  Vec2 position;
  float angle;
  float scaleX;  // -1 mirrors the hand
  ScrollLock scroll;
};

// Where the menu hand points, in the menu layout's units: the top right corner (0), the bottom
// navigation bar (1 to 3) and into the upgrade, shop and quest lists (4 to 6).
constexpr std::array<MenuSpot, 7> menuSpots{{
    {{1, 1}, {-157, -121}, -52.272f, 1, ScrollLock::AllOff},
    {{0.5f, 0}, {120, 180}, 106.636f, -1, ScrollLock::AllOn},
    {{0.5f, 0}, {280, 175}, -214.842f, -1, ScrollLock::AllOn},
    {{0.5f, 0}, {-275, 195}, 212.65f, 1, ScrollLock::AllOn},
    {{0.5f, 1}, {250, -730}, 51.138f, -1, ScrollLock::Upgrades},
    {{0.5f, 1}, {262, -1337}, 49.498f, -1, ScrollLock::Shop},
    {{0.5f, 1}, {0, -615}, -54.415f, 1, ScrollLock::Quests},
}};

void setVertical(const platform::Ref<platform::ScrollRect>& scroll, bool on) {
  if (platform::ScrollRect* s = scroll.get()) s->vertical = on;
}

}  // namespace

void HintHand::onCreate() { rectTransform = platform::RectTransform::of(gameObject()); }

// Searches again if the cached rect is missing, so a move can also be asked for before onCreate
// has run.
platform::RectTransform* HintHand::ownRect() {
  if (!rectTransform) rectTransform = platform::RectTransform::of(gameObject());
  return rectTransform.get();
}

// Switches only the picture child, so this object's own active flag is untouched by hiding the
// hand.
void HintHand::showHand(bool show) {
  if (platform::GameObject* hand = layout::resolve(&gameObject(), layout::hud::hintHand::picture))
    hand->setActive(show);
}

void HintHand::MoveHandMenu(int32_t handPosition, bool show) {
  showHand(show);
  // Visibility has already been applied here, so a number outside 0 to 6 can still show or hide
  // the hand without moving it.
  if (handPosition < 0 || handPosition >= int32_t(menuSpots.size())) return;
  const MenuSpot& spot = menuSpots[size_t(handPosition)];

  if (platform::GameObject* parent = gameObject().parent()) {
    if (platform::RectTransform* holder = platform::RectTransform::of(*parent)) {
      // The holder sits on the anchor with no offset of its own, and the hand's offset is then set
      // inside it: spot 1 puts the holder at the bottom centre and the hand at {120, 180}.
      holder->anchoredPosition = {0, 0};
      holder->setAnchors(spot.anchor);
      holder->pivot = {0.5f, 0.5f};
    }
  }
  if (platform::RectTransform* own = ownRect()) {
    own->anchoredPosition = spot.position;
    own->setLocalEulerAngles({0, 0, spot.angle});
    own->setLocalScale({spot.scaleX, 1, 1});
  }

  // The scroll setting is applied even when `show` is false, and a stopped list stays stopped
  // until a later call frees it.
  switch (spot.scroll) {
    case ScrollLock::AllOff:
    case ScrollLock::AllOn: {
      const bool on = spot.scroll == ScrollLock::AllOn;
      setVertical(questScroll, on);
      setVertical(shopScroll, on);
      setVertical(upgradeScroll, on);
      break;
    }
    case ScrollLock::Upgrades: setVertical(upgradeScroll, false); break;
    case ScrollLock::Shop: setVertical(shopScroll, false); break;
    case ScrollLock::Quests: setVertical(questScroll, false); break;
    case ScrollLock::None: break;
  }
}

void HintHand::MoveHandGame(int32_t handPosition, bool show) {
  showHand(show);
  // Any other number changes only the visibility.
  if (handPosition != 0) return;
  if (platform::RectTransform* own = ownRect()) {
    own->anchoredPosition = {390, 831};
    own->setLocalEulerAngles({0, 0, -52.272f});
    own->setLocalScale({1, 1, 1});
  }
}

void HintHand::UpdateHandVisibility() {
  const bool covered = (settingsScreen && settingsScreen->activeSelf()) ||
                       (levelSelectScreen && levelSelectScreen->activeSelf());
  if (covered) {
    showHand(false);
    return;
  }
  // Odd steps show the hand, so step 3 turns it on; an even step such as 4 leaves the picture as
  // it was and does not hide it.
  if (profile::Profile(engine().prefs()).get(profile::keys::tutorialStep) % 2 == 1) showHand(true);
}

void HintHand::UpdateGameHandVisibility() {
  if (settingsScreen && settingsScreen->activeSelf()) {
    showHand(false);
    return;
  }
  // In a match only step 0 turns the hand on; at later steps closing the settings does not bring
  // it back.
  if (profile::Profile(engine().prefs()).get(profile::keys::tutorialStep) == 0) showHand(true);
}

void HintHand::onUpdate() {
  if (!engine().devKeys) return;
  using platform::Key;
  const platform::Input& input = engine().input();
  // The index in this array is the spot number, so the keys must keep the order of menuSpots.
  static constexpr std::array<Key, 7> digits{Key::Keypad0, Key::Keypad1, Key::Keypad2, Key::Keypad3,
                                             Key::Keypad4, Key::Keypad5, Key::Keypad6};
  for (size_t n = 0; n < digits.size(); ++n)
    if (input.keyWentUp(digits[n])) MoveHandMenu(int32_t(n), true);
  // Spot 1 carries AllOn, so this key hides the hand and also frees the lists that keys 0 and 4 to
  // 6 stop.
  if (input.keyWentUp(Key::KeypadPeriod)) MoveHandMenu(1, false);
}

}  // namespace pinrise
