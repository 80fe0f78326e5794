#pragma once
// The shop lesson's free chest: shown only while the tutorial is at step 5, and gone once taken.

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace pinrise {

class ChestManager;

class FreeChest : public platform::Behaviour<FreeChest> {
 public:
  platform::Ref<ChestManager> chestManager;
  // What the lesson gives; it opens in the unbox screen, whose overview ends the lesson.
  std::string grade = "silver";

  // The control's press: the chest, and the control goes.
  void GetFreeChest();

 protected:
  void onStart() override;
};

}  // namespace pinrise
