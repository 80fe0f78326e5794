#pragma once
// The record of one chest grade, on the grade's object template: its pictures and what opening
// it gives. Set by content, never written by code.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Sprite.h"

namespace pinrise {

// What content says of one grade, read once from its file: its names, its pictures' paths and
// what opening it gives.
struct ChestGradeRecord {
  std::string grade;  // the queue's name for it
  std::string chestName;
  std::string chestSpriteOpen, chestSpriteClosed;  // paths under the assets folder
  // Both bounds included. A bound of 0 below means the chest never gives that reward.
  int32_t coinsMin = 0;
  int32_t coinsMax = 0;
  int32_t gemsMin = 0;
  int32_t gemsMax = 0;
  // Shards of one kind, drawn when the chest is opened; 0 gives none.
  int32_t skinShards = 0;
  // Taps that reveal something, the first of which also opens the chest.
  int32_t uniqueRewardAmount = 0;
};

class ChestInfo : public platform::Behaviour<ChestInfo>, public ChestGradeRecord {
 public:
  // The pictures loaded from the record's paths, which go by the same names; those stay
  // reachable as `record().chestSpriteOpen`.
  platform::Sprite chestSpriteOpen;
  platform::Sprite chestSpriteClosed;

  const ChestGradeRecord& record() const { return *this; }
  ChestGradeRecord& record() { return *this; }

  bool givesCoins() const;
  bool givesGems() const;
  bool givesShards() const;
};

}  // namespace pinrise
