#pragma once
// The ranges of the stored numbers that the game cannot use outside them. A damaged or edited
// profile must not show the player -5 gems, a multiplier of 1e30 or a skin that does not exist,
// so these keys are read through `Profile::readClamped`, which fixes a value outside its range
// and says so in one log line. The store keeps the bad value until the game writes the key.
//
// Amounts (balances, lives, multipliers, seconds, progress, levels) are clamped to the nearer end:
// the player keeps as much as the range allows. Numbers that pick one thing from a list (a skin,
// a language, a chest grade) fall back to the read's default instead, since the nearest number is
// just another, unrelated, choice. A float that is not a number always takes the default.

#include <cstdint>
#include <limits>

#include "profile/ProfileKeys.h"

namespace pinrise::profile {

enum class OutOfRange : uint8_t { Clamp, UseDefault };

// A read's default is always accepted, even outside [lo, hi]: "languageId" reads 10 for "not
// chosen yet".
struct RangedIntPref {
  IntPref pref;
  int32_t lo;
  int32_t hi;
  OutOfRange fix = OutOfRange::Clamp;
};

struct RangedFloatPref {
  FloatPref pref;
  float lo;
  float hi;
  OutOfRange fix = OutOfRange::Clamp;
};

namespace ranged {

inline constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

// The catalogue: ball skins and flipper skins are numbered from 1.
inline constexpr int32_t ballSkinCount = 15;
inline constexpr int32_t pinSkinCount = 13;
// The languages of the string table, numbered from 0.
inline constexpr int32_t languageCount = 7;

// --- Wallet: a balance is never below 0 ---
inline constexpr RangedIntPref availableCoins{keys::availableCoins, 0, kMaxInt};
inline constexpr RangedIntPref availableGems{keys::availableGems, 0, kMaxInt};
inline constexpr RangedIntPref availableGlassShards{keys::availableGlassShards, 0, kMaxInt};
inline constexpr RangedIntPref availablePirateShards{keys::availablePirateShards, 0, kMaxInt};
inline constexpr RangedIntPref availableMagmaShards{keys::availableMagmaShards, 0, kMaxInt};
inline constexpr RangedIntPref availableCyberShards{keys::availableCyberShards, 0, kMaxInt};

// --- Player and level progress ---
// A match score starts at 0 and only grows.
inline constexpr RangedIntPref playerHighscore{keys::playerHighscore, 0, kMaxInt};
// Past the last table the level number keeps counting, so there is no top below the int range.
inline constexpr RangedIntPref levelReached{keys::levelReached, 0, kMaxInt};
// Play starts on a real level, the first one at the least.
inline constexpr RangedIntPref levelReachedForPlayButton{keys::levelReachedForPlayButton, 1, kMaxInt};
// The tenth segment earns a chest and empties the bar.
inline constexpr RangedIntPref chestProgress{keys::chestProgress, 0, 9};
// Bronze, silver, golden.
inline constexpr RangedIntPref chestOffset{keys::chestOffset, 0, 2, OutOfRange::UseDefault};

// --- Daily rewards ---
// The day of the 20-day cycle: another number would show no day as today's.
inline constexpr RangedIntPref dailyRewardDay{keys::dailyRewardDay, 1, 20, OutOfRange::UseDefault};

// --- Upgrade effects ---
// At least one life; the lives frame has pictures for 3, 4 and 5.
inline constexpr RangedFloatPref livesValue{keys::livesValue, 1, 5};
// Upgrades raise the base multipliers from 1; the top leaves room for any upgrade table.
inline constexpr RangedFloatPref coinsMultiplierValue{keys::coinsMultiplierValue, 1, 10};
inline constexpr RangedFloatPref scoreMultiplierValue{keys::scoreMultiplierValue, 1, 10};
// Seconds a power-up lasts: at least one tick of its countdown, at most two minutes.
inline constexpr RangedFloatPref doubleCoinsValue{keys::doubleCoinsValue, 1, 120};
inline constexpr RangedFloatPref tripleScoreValue{keys::tripleScoreValue, 1, 120};

// --- Skins ---
inline constexpr RangedIntPref ballSkin{keys::ballSkin, 1, ballSkinCount, OutOfRange::UseDefault};
inline constexpr RangedIntPref pinSkin{keys::pinSkin, 1, pinSkinCount, OutOfRange::UseDefault};

// --- Statistics: counters, never below 0 ---
inline constexpr RangedIntPref coinsCollectedStat{keys::coinsCollectedStat, 0, kMaxInt};
inline constexpr RangedIntPref gemsCollectedStat{keys::gemsCollectedStat, 0, kMaxInt};
inline constexpr RangedIntPref pupsCollectedStat{keys::pupsCollectedStat, 0, kMaxInt};
inline constexpr RangedIntPref segmentsFinishedStat{keys::segmentsFinishedStat, 0, kMaxInt};
inline constexpr RangedIntPref gamesPlayedStat{keys::gamesPlayedStat, 0, kMaxInt};
inline constexpr RangedIntPref gemsEarnedStat{keys::gemsEarnedStat, 0, kMaxInt};
inline constexpr RangedIntPref segmentsCompletedStat{keys::segmentsCompletedStat, 0, kMaxInt};
inline constexpr RangedIntPref powerupsCollectedStat{keys::powerupsCollectedStat, 0, kMaxInt};

// --- Settings ---
inline constexpr RangedIntPref languageId{keys::languageId, 0, languageCount - 1, OutOfRange::UseDefault};
inline constexpr RangedIntPref languageIdForFlag{keys::languageIdForFlag, 0, languageCount - 1,
                                                 OutOfRange::UseDefault};

}  // namespace ranged

}  // namespace pinrise::profile
