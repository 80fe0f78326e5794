#pragma once
// What a quest card is: its name, what it counts and up to what, and what it pays. Set on each
// card template by content and copied with the card, never written by code. The achievement
// cards carry it too, where `questTier` says which of an achievement's tiers the card is.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "profile/ProfileKeys.h"

namespace pinrise {

struct QuestRecord {
  std::string questName;
  std::string rewardType;  // "coins" or "gems"
  int32_t rewardAmount = 0;
  std::string questType;
  int32_t questAmount = 0;
  int32_t questTier = 0;
};

class QuestInfo : public platform::Behaviour<QuestInfo>, public QuestRecord {};

// The kinds a quest can count, each with the counter that measures it.
struct QuestKind {
  std::string_view questType;
  profile::IntPref counter;
};
inline constexpr std::array<QuestKind, 7> questKinds{{
    {"coinsCollected", profile::keys::coinsCollectedStat},
    {"gemsCollected", profile::keys::gemsCollectedStat},
    {"pupsCollected", profile::keys::pupsCollectedStat},
    {"segmentsFinished", profile::keys::segmentsFinishedStat},
    {"commonAdWatched", profile::keys::commonAdWatched},
    {"rareAdWatched", profile::keys::rareAdWatched},
    {"epicAdWatched", profile::keys::epicAdWatched},
}};
const QuestKind* questKind(std::string_view questType);

// The sixteen card templates, in the order of QuestManager's template table.
inline constexpr std::array<const char*, 16> questTemplateNames{
    "adQ1", "adQ2", "adQ3", "coinQ1", "coinQ2", "coinQ3", "gemQ1", "gemQ2",
    "gemQ3", "pupQ1", "pupQ2", "pupQ3", "segQ1", "segQ2", "segQ3", "tutQ1"};

// The draw's pools, in the order their random index counts.
inline constexpr std::array<const char*, 4> commonQuests{"coinQ1", "segQ1", "gemQ1", "pupQ1"};
inline constexpr std::array<const char*, 4> rareQuests{"coinQ2", "segQ2", "gemQ2", "pupQ2"};
inline constexpr std::array<const char*, 4> epicQuests{"coinQ3", "segQ3", "gemQ3", "pupQ3"};

}  // namespace pinrise
