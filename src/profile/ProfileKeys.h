#pragma once
// Every key of the player's profile, with its type and the default it is read with. No other code
// spells a key string: it names a descriptor from here, so a key cannot be misspelt, read with the
// wrong type or read with a default nobody agreed on.
//
// A default belongs to a read, not to the key. Where two readers disagree on purpose, the key has
// one descriptor per reader; the plain name carries the common default and the other is named
// after its use. Merging them would change behaviour (a quest draw that tests for "" must not see
// "error", and the other way round).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pinrise::profile {

struct IntPref {
  std::string_view key;
  int32_t defaultValue;
};

struct FloatPref {
  std::string_view key;
  float defaultValue;
};

struct StringPref {
  std::string_view key;
  std::string_view defaultValue;
};

enum class PrefType : uint8_t { Int, Float, String };

// Any one descriptor, for code that walks all of them (tests, `dump-prefs`-style tools).
struct AnyPref {
  std::string_view key;
  PrefType type;
  int32_t intDefault = 0;
  float floatDefault = 0.0f;
  std::string_view stringDefault;

  constexpr AnyPref(IntPref p) : key(p.key), type(PrefType::Int), intDefault(p.defaultValue) {}
  constexpr AnyPref(FloatPref p)
      : key(p.key), type(PrefType::Float), floatDefault(p.defaultValue) {}
  constexpr AnyPref(StringPref p)
      : key(p.key), type(PrefType::String), stringDefault(p.defaultValue) {}

  constexpr IntPref asInt() const { return {key, intDefault}; }
  constexpr FloatPref asFloat() const { return {key, floatDefault}; }
  constexpr StringPref asString() const { return {key, stringDefault}; }
};

namespace keys {

// --- Wallet ---
inline constexpr IntPref availableCoins{"availableCoins", 0};            // coin balance
inline constexpr IntPref availableGems{"availableGems", 0};              // gem balance
inline constexpr IntPref availableGlassShards{"availableGlassShards", 0};    // glass shards
inline constexpr IntPref availablePirateShards{"availablePirateShards", 0};  // pirate shards
inline constexpr IntPref availableMagmaShards{"availableMagmaShards", 0};    // magma shards
inline constexpr IntPref availableCyberShards{"availableCyberShards", 0};    // cyber shards

// --- Player and level progress ---
// The player's name, carried along by the wallet.
inline constexpr StringPref playerName{"playerName", "n/a"};
// Best match score.
inline constexpr IntPref playerHighscore{"playerHighscore", 0};
// Highest level number a match has ended on; 0 on a fresh profile for every reader...
inline constexpr IntPref levelReached{"levelReached", 0};
// ...except the menu's play button, which starts a fresh player at level 1.
inline constexpr IntPref levelReachedForPlayButton{"levelReached", 1};
// Level exits counted toward the next earned chest (0 to 9), carried between matches.
inline constexpr IntPref chestProgress{"chestProgress", 0};
// Position (0, 1 or 2) in the bronze, silver, golden cycle of the next earned chest.
inline constexpr IntPref chestOffset{"chestOffset", 0};

// --- Tutorial ---
// First-play tutorial step, 0 to 6: even steps are goals in matches, odd ones menu lessons, 6 done.
inline constexpr IntPref tutorialStep{"tutorialStep", 0};
// Progress inside the current tutorial step.
inline constexpr IntPref tutorialProgress{"tutorialProgress", 0};

// --- Upgrades ---
// The level keys count purchases and are deleted when the upgrades are reset; the value keys are
// the effects a match reads. A value key stays absent until the first purchase, so its default
// is the effect a fresh player plays with.
inline constexpr IntPref doubleCoinsLevel{"doubleCoinsLevel", 0};          // 0 to 7
inline constexpr IntPref tripleScoreLevel{"tripleScoreLevel", 0};          // 0 to 7
inline constexpr IntPref coinsMultiplierLevel{"coinsMultiplierLevel", 0};  // 0 to 7
inline constexpr IntPref scoreMultiplierLevel{"scoreMultiplierLevel", 0};  // 0 to 7
inline constexpr IntPref livesLevel{"livesLevel", 0};                      // 0 to 2
// Seconds a double-coins power-up lasts.
inline constexpr FloatPref doubleCoinsValue{"doubleCoinsValue", 9.0f};
// Seconds a triple-score power-up lasts.
inline constexpr FloatPref tripleScoreValue{"tripleScoreValue", 9.0f};
// Base coin multiplier of a match.
inline constexpr FloatPref coinsMultiplierValue{"coinsMultiplierValue", 1.0f};
// Base score multiplier of a match.
inline constexpr FloatPref scoreMultiplierValue{"scoreMultiplierValue", 1.0f};
// Lives at the start of a match, and the cap for extra lives.
inline constexpr FloatPref livesValue{"livesValue", 3.0f};

// --- Skins ---
// Number of the chosen ball skin (1 to 15).
inline constexpr IntPref ballSkin{"ballSkin", 1};
// Number of the chosen flipper skin (1 to 13).
inline constexpr IntPref pinSkin{"pinSkin", 1};
// Owned ball skin names, comma-joined; every player owns the blue one.
inline constexpr StringPref ballsUnlocked{"ballsUnlocked", "BLUE"};
// Owned flipper skin names, comma-joined.
inline constexpr StringPref pinsUnlocked{"pinsUnlocked", "BLUE"};

// --- Daily quests ---
// The four counters grow at every match end and are zeroed by the daily quest reset.
inline constexpr IntPref coinsCollectedStat{"coinsCollectedStat", 0};      // coins in matches today
inline constexpr IntPref gemsCollectedStat{"gemsCollectedStat", 0};        // gems in matches today
inline constexpr IntPref pupsCollectedStat{"pupsCollectedStat", 0};        // power-ups today
inline constexpr IntPref segmentsFinishedStat{"segmentsFinishedStat", 0};  // levels cleared today
// Today's five quest names in draw order, comma-joined; "" tells the draw it has to run...
inline constexpr StringPref savedQuests{"savedQuests", ""};
// ...while the quest cards are built from a list that reads "error" when it is missing.
inline constexpr StringPref savedQuestsForCards{"savedQuests", "error"};
// Local date and time of the last quest draw.
inline constexpr StringPref lastGeneratedQuests{"lastGeneratedQuests", ""};
// Quest names claimed today, comma-joined.
inline constexpr StringPref claimedQuests{"claimedQuests", ""};
// Reward chests claimed today, comma-joined.
inline constexpr StringPref claimedRewardChests{"claimedRewardChests", ""};
inline constexpr IntPref commonAdWatched{"commonAdWatched", 0};  // ad quest flag, common pool
inline constexpr IntPref rareAdWatched{"rareAdWatched", 0};      // ad quest flag, rare pool
inline constexpr IntPref epicAdWatched{"epicAdWatched", 0};      // ad quest flag, epic pool

// --- Achievements ---
// Lifetime counters, one per achievement kind.
inline constexpr IntPref gamesPlayedStat{"gamesPlayedStat", 0};              // matches played
inline constexpr IntPref goldSpentStat{"goldSpentStat", 0};                  // coins spent
inline constexpr IntPref gemsEarnedStat{"gemsEarnedStat", 0};                // gems from matches
inline constexpr IntPref skinsBoughtStat{"skinsBoughtStat", 0};              // skins acquired
inline constexpr IntPref scoreboardTopStat{"scoreboardTopStat", 0};          // best rank tier, 0-5
inline constexpr IntPref segmentsCompletedStat{"segmentsCompletedStat", 0};  // levels cleared
inline constexpr IntPref chestsOpenedStat{"chestsOpenedStat", 0};            // chests queued
inline constexpr IntPref powerupsCollectedStat{"powerupsCollectedStat", 0};  // power-ups collected
// Last claimed tier of each kind, 0 to 5. Tier 5 of gold spent, scoreboard top and power-ups
// collected also unlocks a skin.
inline constexpr IntPref gamesPlayedTier{"gamesPlayedTier", 0};
inline constexpr IntPref goldSpentTier{"goldSpentTier", 0};
inline constexpr IntPref gemsEarnedTier{"gemsEarnedTier", 0};
inline constexpr IntPref skinsBoughtTier{"skinsBoughtTier", 0};
inline constexpr IntPref scoreboardTopTier{"scoreboardTopTier", 0};
inline constexpr IntPref segmentsCompletedTier{"segmentsCompletedTier", 0};
inline constexpr IntPref chestsOpenedTier{"chestsOpenedTier", 0};
inline constexpr IntPref powerupsCollectedTier{"powerupsCollectedTier", 0};

// --- Shop and daily rewards ---
// Today's six offer names, comma-joined; "" tells the shop a new draw is due...
inline constexpr StringPref generatedOffers{"generatedOffers", ""};
// ...while the offer grid is built from a list that reads "error" when it is missing.
inline constexpr StringPref generatedOffersForGrid{"generatedOffers", "error"};
// Local date and time of the last offer draw.
inline constexpr StringPref lastGeneratedOffers{"lastGeneratedOffers", ""};
// Grid positions of the offers bought today, comma-joined.
inline constexpr StringPref boughtOffers{"boughtOffers", ""};
// Day of the 20-day reward cycle that the next claim gives.
inline constexpr IntPref dailyRewardDay{"dailyRewardDay", 1};
// Timestamp of the last daily reward claim.
inline constexpr StringPref lastDailyReward{"lastDailyReward", ""};
// The reward cycle's four drawn shard kinds, comma-joined.
inline constexpr StringPref generatedDailyShards{"generatedDailyShards", ""};
// End of the ad chest's wait as a timestamp; "" while no wait runs.
inline constexpr StringPref nextAdChest{"nextAdChest", ""};

// --- Scoreboard ---
// The scoreboard list as JSON.
inline constexpr StringPref scoreTable{"scoreTable", ""};
// The lasting copy of the bot list, same JSON.
inline constexpr StringPref scoreTableCopy{"scoreTableCopy", ""};
// The player's rank as last shown: a row of the top hundred, else an invented rank; a fresh
// player starts near the bottom.
inline constexpr IntPref scoreboardRank{"scoreboardRank", 1000200};

// --- Settings ---
// Music and sound-effect levels in decibels.
inline constexpr FloatPref musicVolume{"musicVolume", -10.0f};
inline constexpr FloatPref sfxVolume{"sfxVolume", -10.0f};
// Last audible levels in decibels, restored when the mute toggle turns sound back on.
inline constexpr FloatPref musicVolumeBackup{"musicVolumeBackup", 0.2f};
inline constexpr FloatPref sfxVolumeBackup{"sfxVolumeBackup", 0.2f};
// Chosen language, 0 to 6. Start-up reads 10, which means no language has been chosen yet...
inline constexpr IntPref languageId{"languageId", 10};
// ...while refreshing the settings flag falls back to the first language.
inline constexpr IntPref languageIdForFlag{"languageId", 0};

}  // namespace keys

// Every descriptor above, alternates included (so a key read with two defaults appears twice).
inline constexpr auto allPrefs = std::to_array<AnyPref>({
    keys::availableCoins, keys::availableGems, keys::availableGlassShards,
    keys::availablePirateShards, keys::availableMagmaShards, keys::availableCyberShards,

    keys::playerName, keys::playerHighscore, keys::levelReached, keys::levelReachedForPlayButton,
    keys::chestProgress, keys::chestOffset,

    keys::tutorialStep, keys::tutorialProgress,

    keys::doubleCoinsLevel, keys::tripleScoreLevel, keys::coinsMultiplierLevel,
    keys::scoreMultiplierLevel, keys::livesLevel, keys::doubleCoinsValue, keys::tripleScoreValue,
    keys::coinsMultiplierValue, keys::scoreMultiplierValue, keys::livesValue,

    keys::ballSkin, keys::pinSkin, keys::ballsUnlocked, keys::pinsUnlocked,

    keys::coinsCollectedStat, keys::gemsCollectedStat, keys::pupsCollectedStat,
    keys::segmentsFinishedStat, keys::savedQuests, keys::savedQuestsForCards,
    keys::lastGeneratedQuests, keys::claimedQuests, keys::claimedRewardChests,
    keys::commonAdWatched, keys::rareAdWatched, keys::epicAdWatched,

    keys::gamesPlayedStat, keys::goldSpentStat, keys::gemsEarnedStat, keys::skinsBoughtStat,
    keys::scoreboardTopStat, keys::segmentsCompletedStat, keys::chestsOpenedStat,
    keys::powerupsCollectedStat, keys::gamesPlayedTier, keys::goldSpentTier,
    keys::gemsEarnedTier, keys::skinsBoughtTier, keys::scoreboardTopTier,
    keys::segmentsCompletedTier, keys::chestsOpenedTier, keys::powerupsCollectedTier,

    keys::generatedOffers, keys::generatedOffersForGrid, keys::lastGeneratedOffers,
    keys::boughtOffers, keys::dailyRewardDay, keys::lastDailyReward, keys::generatedDailyShards,
    keys::nextAdChest,

    keys::scoreTable, keys::scoreTableCopy, keys::scoreboardRank,

    keys::musicVolume, keys::sfxVolume, keys::musicVolumeBackup, keys::sfxVolumeBackup,
    keys::languageId, keys::languageIdForFlag,
});

// --- Groups chosen by name ---
// Callers pick these by a name that comes from content (a currency, an achievement kind, an
// upgrade); names compare exactly and case-sensitively, and an unknown name finds nothing so the
// caller can report its own content error.

// The record of `records` whose `name` field equals `wanted`, or nullptr.
template <class Record, std::size_t N>
constexpr const Record* findByName(const std::array<Record, N>& records, std::string_view Record::*name,
                                   std::string_view wanted) {
  for (const Record& r : records)
    if (r.*name == wanted) return &r;
  return nullptr;
}

struct AchievementKeys {
  std::string_view kind;
  IntPref stat;  // lifetime counter
  IntPref tier;  // last claimed tier, 0 to 5
};

inline constexpr std::array<AchievementKeys, 8> achievementKeys{{
    {"gamesPlayed", keys::gamesPlayedStat, keys::gamesPlayedTier},
    {"goldSpent", keys::goldSpentStat, keys::goldSpentTier},
    {"gemsEarned", keys::gemsEarnedStat, keys::gemsEarnedTier},
    {"skinsBought", keys::skinsBoughtStat, keys::skinsBoughtTier},
    {"scoreboardTop", keys::scoreboardTopStat, keys::scoreboardTopTier},
    {"segmentsCompleted", keys::segmentsCompletedStat, keys::segmentsCompletedTier},
    {"chestsOpened", keys::chestsOpenedStat, keys::chestsOpenedTier},
    {"powerupsCollected", keys::powerupsCollectedStat, keys::powerupsCollectedTier},
}};

constexpr std::optional<AchievementKeys> achievementKeysFor(std::string_view kind) {
  if (const AchievementKeys* a = findByName(achievementKeys, &AchievementKeys::kind, kind)) return *a;
  return std::nullopt;
}

struct UpgradeKeys {
  std::string_view upgrade;
  IntPref level;    // purchases so far; deleted on reset
  FloatPref value;  // the effect a match reads
};

inline constexpr std::array<UpgradeKeys, 5> upgradeKeys{{
    {"DoubleCoinsUpgrade", keys::doubleCoinsLevel, keys::doubleCoinsValue},
    {"TripleScoreUpgrade", keys::tripleScoreLevel, keys::tripleScoreValue},
    {"CoinsMultiplierUpgrade", keys::coinsMultiplierLevel, keys::coinsMultiplierValue},
    {"ScoreMultiplierUpgrade", keys::scoreMultiplierLevel, keys::scoreMultiplierValue},
    {"LivesUpgrade", keys::livesLevel, keys::livesValue},
}};

constexpr std::optional<UpgradeKeys> upgradeKeysFor(std::string_view upgrade) {
  if (const UpgradeKeys* u = findByName(upgradeKeys, &UpgradeKeys::upgrade, upgrade)) return *u;
  return std::nullopt;
}

struct AdWatchedKey {
  std::string_view pool;
  IntPref flag;
};

inline constexpr std::array<AdWatchedKey, 3> adWatchedKeys{{
    {"common", keys::commonAdWatched},
    {"rare", keys::rareAdWatched},
    {"epic", keys::epicAdWatched},
}};

constexpr std::optional<IntPref> adWatchedKeyFor(std::string_view pool) {
  if (const AdWatchedKey* a = findByName(adWatchedKeys, &AdWatchedKey::pool, pool)) return a->flag;
  return std::nullopt;
}

}  // namespace pinrise::profile
