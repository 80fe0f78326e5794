/*
 * Puts a numbered ball or flipper picture on the objects that show it. ChangeSkin records the
 * number, then hands over to paintBall, which looks the ball up afresh each time, or to paintPins,
 * which reuses lists gathered by tag. Both check the number against the picture count before
 * indexing, so a bad number is logged and the old picture stays.
 */
#include "progression/SkinManager.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace pinrise {

using platform::GameObject;

namespace {
constexpr const char* kWrongNumber = "(ChangeSkin) INCORRECT SKIN NUMBER!";
}

void SkinManager::onStart() { findPins(); }

// Clears both lists before filling them, so a second call does not leave a flipper listed twice.
void SkinManager::findPins() {
  leftPinList.clear();
  rightPinList.clear();
  for (GameObject* o : engine().findAllWithTag("LeftPin")) leftPinList.emplace_back(o);
  for (GameObject* o : engine().findAllWithTag("RightPin")) rightPinList.emplace_back(o);
  pinsFound_ = true;
}

void SkinManager::onUpdate() {
  if (!engine().devKeys) return;
  platform::Input& input = engine().input();
  if (input.keyWentUp(platform::Key::C)) ChangeSkin("ball", engine().random().range(1, ballCount + 1));
  if (input.keyWentUp(platform::Key::V)) ChangeSkin("pin", engine().random().range(1, pinCount + 1));
}

void SkinManager::ChangeSkin(const std::string& objectName, int32_t skinNumber) {
  if (objectName == "ball") {
    ballSkin = skinNumber;
    paintBall(skinNumber);
  } else if (objectName == "pin") {
    pinSkin = skinNumber;
    paintPins(skinNumber);
  }
}

void SkinManager::paintBall(int32_t skinNumber) {
  // Cleared before the search, so a missing ball leaves null references instead of those of an
  // earlier paint.
  ballSpriteRef = nullptr;
  ballShadowRef = nullptr;
  ballImageRef = nullptr;
  if (GameObject* ball = engine().findWithTagIncludingInactive("Ball")) {
    if (auto* sprite = ball->getComponent<platform::SpriteRenderer>()) {
      ballSpriteRef = sprite;
      GameObject* shadow = ball->child(0);
      ballShadowRef = shadow ? shadow->getComponent<platform::SpriteRenderer>() : nullptr;
    } else {
      ballImageRef = ball->getComponent<platform::Image>();
    }
  }
  if (skinNumber < 1 || skinNumber > ballCount) {
    log().write(kWrongNumber);
    return;
  }
  // Numbers start at 1 and the array at 0: skin 15 reads entry 14.
  const platform::Sprite& picture = ballPictures[std::size_t(skinNumber - 1)];
  if (!picture) return;
  // The shadow takes the ball's outline but keeps its own dark tint.
  if (auto* s = ballSpriteRef.get()) s->sprite = picture;
  if (auto* s = ballShadowRef.get()) s->sprite = picture;
  if (auto* i = ballImageRef.get()) i->sprite = picture;
}

void SkinManager::paintPins(int32_t skinNumber) {
  // A paint asked for before onStart still finds its flippers.
  if (!pinsFound_) findPins();
  if (skinNumber < 1 || skinNumber > pinCount) {
    log().write(kWrongNumber);
    return;
  }
  const platform::Sprite& picture = pinPictures[std::size_t(skinNumber - 1)];
  if (!picture) return;
  for (const auto* list : {&leftPinList, &rightPinList})
    for (const auto& pin : *list) {
      GameObject* o = pin.get();
      // A flipper destroyed since the search leaves an empty reference in the list.
      if (!o) continue;
      if (auto* s = o->getComponent<platform::SpriteRenderer>())
        s->sprite = picture;
      else if (auto* i = o->getComponent<platform::Image>())
        i->sprite = picture;
    }
}

}  // namespace pinrise
