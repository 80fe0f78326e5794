#include "economy/ChestProgressManager.h"

#include <string>

#include "match/PlayerMatchData.h"
#include "platform/Log.h"

namespace pinrise {

void ChestProgressManager::AdvanceChestProgress() {
  PlayerMatchData* record = PlayerMatchData::matchInstance;
  if (!record) return;
  record->caseProgress += 1;
  // Equality on purpose: a count already past the target (bad content) never earns a chest.
  if (record->caseProgress == record->maxCaseProgress) {
    record->earnedCases += 1;
    record->caseProgress = 0;
    log().write("CHEST OBTAINED! CURRENT AMOUNT OF CHESTS : " + std::to_string(record->earnedCases));
  }
}

void ChestProgressManager::UpdateChestProgressUI() {}

}  // namespace pinrise
