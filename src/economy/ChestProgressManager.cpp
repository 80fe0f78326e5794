/*
 * Counts segments toward the next chest in the match record and draws that count on the bar. The
 * count lives in PlayerMatchData, so this component keeps only references to the bar and its rows.
 * AdvanceChestProgress changes the numbers without drawing; UpdateChestProgressUI has to be called
 * afterwards to show them.
 */
#include "economy/ChestProgressManager.h"

#include <string>

#include "economy/ChestBarDrawing.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "profile/Profile.h"
#include "shared/MatchArithmetic.h"
#include "shared/PlayerMatchData.h"

namespace pinrise {

void ChestProgressManager::onStart() {
  findBar();
  UpdateChestIconUI();
}

bool ChestProgressManager::findBar() {
  if (bar_) return true;
  // The HUD hides the bar on its first frame, which may come before this one.
  platform::GameObject* bar = engine().findWithTagIncludingInactive("ChestProgress");
  // Nothing is remembered on failure, so the next call searches again.
  if (!bar) return false;
  bar_ = bar;
  if (platform::GameObject* earned = bar->find("ProgressBarBackground/ProgressBarEarned"))
    currentProgressTransform = platform::RectTransform::of(*earned);
  if (platform::GameObject* next = bar->find("ProgressBarBackground/ProgressBarNext"))
    nextProgressTransform = platform::RectTransform::of(*next);
  return true;
}

void ChestProgressManager::AdvanceChestProgress() {
  PlayerMatchData* record = PlayerMatchData::matchInstance;
  if (!record) return;
  // With a target of 5, going from 4 to 5 earns a chest and sets the count back to 0.
  record->caseProgress = saturatingAdd(record->caseProgress, 1);
  // Equality on purpose: a count already past the target (bad content) never earns a chest.
  if (record->caseProgress == record->maxCaseProgress) {
    record->earnedCases = saturatingAdd(record->earnedCases, 1);
    record->caseProgress = 0;
    log().write("CHEST OBTAINED! CURRENT AMOUNT OF CHESTS : " + std::to_string(record->earnedCases));
  }
}

void ChestProgressManager::UpdateChestProgressUI() {
  // Needed because this can run before onStart has looked up the rows.
  findBar();
  if (PlayerMatchData* record = PlayerMatchData::matchInstance) {
    chestbar::drawSegments(currentProgressTransform.get(), nextProgressTransform.get(), record->caseProgress);
  } else {
    DisableProgress(currentProgressTransform.get());
    DisableProgress(nextProgressTransform.get());
  }
}

void ChestProgressManager::DisableProgress(platform::RectTransform* parent) { chestbar::disableRow(parent); }

void ChestProgressManager::UpdateChestIconUI() {
  // Called only from onStart, so the icon keeps its grade while this component runs.
  if (!bar_) return;
  platform::GameObject* iconObject = bar_->child(1);
  platform::Image* icon = iconObject ? iconObject->getComponent<platform::Image>() : nullptr;
  PlayerMatchData* record = PlayerMatchData::matchInstance;
  // The chests already earned in this match have moved the cycle on.
  const int32_t grade =
      record ? saturatingAdd(profile::Profile(engine()).readClamped(profile::ranged::chestOffset), record->earnedCases) % 3
             : 0;
  // The grade cycles through three: an offset of 2 with 2 chests earned gives 4 % 3 = 1.
  chestbar::showGrade(icon, grade, bronzeChestSprite, silverChestSprite, goldenChestSprite);
}

}  // namespace pinrise
