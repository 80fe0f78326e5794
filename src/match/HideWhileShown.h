#pragma once
// Takes another screen out of sight while this object is shown and brings it back as it was: a
// screen that lies lower in its canvas can then open over one that lies higher.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace pinrise {

class HideWhileShown : public platform::Behaviour<HideWhileShown> {
 public:
  platform::Ref<platform::GameObject> target;

 protected:
  void onEnable() override {
    if (!target) return;
    targetWasShown_ = target->activeSelf();
    target->setActive(false);
  }
  void onDisable() override {
    if (target && targetWasShown_) target->setActive(true);
    targetWasShown_ = false;
  }

 private:
  bool targetWasShown_ = false;
};

}  // namespace pinrise
