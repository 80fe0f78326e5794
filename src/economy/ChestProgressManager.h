#pragma once
// The chest progress bar of a level scene: every level exit is one segment toward the next chest.
// The bar's drawing comes with the chest work; the counting is here already.

#include "platform/Component.h"

namespace pinrise {

class ChestProgressManager : public platform::Behaviour<ChestProgressManager> {
 public:
  // One segment gained; every `maxCaseProgress` segments of the match record earn a chest.
  void AdvanceChestProgress();
  void UpdateChestProgressUI();
};

}  // namespace pinrise
