/*
 * Turns a level number into one of five pictures and puts it on the referenced renderer. The
 * number shown is written back to the match record, which is how a later random draw knows what to
 * avoid.
 */
#include "match/Background.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "shared/MatchArithmetic.h"
#include "shared/PlayerMatchData.h"

namespace pinrise {

int32_t backgroundNumberForLevel(int32_t level) {
  if (level < 0) return -1;
  if (level == 0) return 1;
  if (level <= 16) return 2;
  if (level <= 30) return 3;
  if (level <= 40) return 4;
  return 0;
}

void Background::LevelBackgroundCheck(int32_t currentLevel) {
  PlayerMatchData* record = PlayerMatchData::matchInstance;
  if (!record) {
    ChangeBackground(1);
    return;
  }
  // Skipped levels count too: level 38 with 3 skipped looks up 41, which is past 40 and gives 0, a
  // random draw. A negative sum gives -1 and leaves the picture as it is.
  const int32_t number = backgroundNumberForLevel(saturatingAdd(currentLevel, record->skippedLevels));
  if (number >= 0) ChangeBackground(number);
}

void Background::ChangeBackground(int32_t backgroundNumber) {
  PlayerMatchData* record = PlayerMatchData::matchInstance;
  if (backgroundNumber == 0) {
    platform::Random& random = engine().random();
    backgroundNumber = random.range(2, 6);
    // At most one of the four numbers is ruled out, so redrawing comes to an end.
    if (record) {
      while (backgroundNumber == record->currentBackground) backgroundNumber = random.range(2, 6);
    }
  }
  const platform::Sprite* pictures[] = {&background1, &background2, &background3, &background4, &background5};
  if (backgroundNumber >= 1 && backgroundNumber <= 5) {
    if (platform::SpriteRenderer* renderer = backgroundRef.get()) renderer->sprite = *pictures[backgroundNumber - 1];
  } else {
    log().write("(ChangeBackground) INCORRECT BACKGROUND NUMBER!");
  }
  if (record) record->currentBackground = backgroundNumber;
}

void Background::onUpdate() {
  if (engine().devKeys && engine().input().keyWentUp(platform::Key::X)) ChangeBackground(0);
}

}  // namespace pinrise
