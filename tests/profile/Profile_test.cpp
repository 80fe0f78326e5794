#include "profile/Profile.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "profile/ProfileKeys.h"

namespace pinrise::profile {
namespace {

class ProfileTest : public ::testing::Test {
 protected:
  platform::Log log;
  std::unique_ptr<platform::PreferenceStore> store = platform::PreferenceStore::inMemory(log);
  Profile profile{*store};
};

using Default = std::variant<int32_t, float, std::string>;

struct Expected {
  AnyPref descriptor;
  std::string_view key;
  Default value;
};

std::string describe(const AnyPref& p) {
  switch (p.type) {
    case PrefType::Int: return std::string(p.key) + " int " + std::to_string(p.intDefault);
    case PrefType::Float: return std::string(p.key) + " float " + std::to_string(p.floatDefault);
    case PrefType::String:
      return std::string(p.key) + " string \"" + std::string(p.stringDefault) + "\"";
  }
  return {};
}

// Written out again from the key tables, not from the header, so a mistyped key, type or default
// on either side shows up as a mismatch.
std::vector<Expected> expectedTable() {
  using namespace keys;
  return {
      {availableCoins, "availableCoins", 0},
      {availableGems, "availableGems", 0},
      {availableGlassShards, "availableGlassShards", 0},
      {availablePirateShards, "availablePirateShards", 0},
      {availableMagmaShards, "availableMagmaShards", 0},
      {availableCyberShards, "availableCyberShards", 0},

      {playerName, "playerName", std::string("n/a")},
      {playerHighscore, "playerHighscore", 0},
      {levelReached, "levelReached", 0},
      {levelReachedForPlayButton, "levelReached", 1},
      {chestProgress, "chestProgress", 0},
      {chestOffset, "chestOffset", 0},

      {tutorialStep, "tutorialStep", 0},
      {tutorialProgress, "tutorialProgress", 0},

      {doubleCoinsLevel, "doubleCoinsLevel", 0},
      {tripleScoreLevel, "tripleScoreLevel", 0},
      {coinsMultiplierLevel, "coinsMultiplierLevel", 0},
      {scoreMultiplierLevel, "scoreMultiplierLevel", 0},
      {livesLevel, "livesLevel", 0},
      {doubleCoinsValue, "doubleCoinsValue", 9.0f},
      {tripleScoreValue, "tripleScoreValue", 9.0f},
      {coinsMultiplierValue, "coinsMultiplierValue", 1.0f},
      {scoreMultiplierValue, "scoreMultiplierValue", 1.0f},
      {livesValue, "livesValue", 3.0f},

      {ballSkin, "ballSkin", 1},
      {pinSkin, "pinSkin", 1},
      {ballsUnlocked, "ballsUnlocked", std::string("BLUE")},
      {pinsUnlocked, "pinsUnlocked", std::string("BLUE")},

      {coinsCollectedStat, "coinsCollectedStat", 0},
      {gemsCollectedStat, "gemsCollectedStat", 0},
      {pupsCollectedStat, "pupsCollectedStat", 0},
      {segmentsFinishedStat, "segmentsFinishedStat", 0},
      {savedQuests, "savedQuests", std::string("")},
      {savedQuestsForCards, "savedQuests", std::string("error")},
      {lastGeneratedQuests, "lastGeneratedQuests", std::string("")},
      {claimedQuests, "claimedQuests", std::string("")},
      {claimedRewardChests, "claimedRewardChests", std::string("")},
      {commonAdWatched, "commonAdWatched", 0},
      {rareAdWatched, "rareAdWatched", 0},
      {epicAdWatched, "epicAdWatched", 0},

      {gamesPlayedStat, "gamesPlayedStat", 0},
      {goldSpentStat, "goldSpentStat", 0},
      {gemsEarnedStat, "gemsEarnedStat", 0},
      {skinsBoughtStat, "skinsBoughtStat", 0},
      {scoreboardTopStat, "scoreboardTopStat", 0},
      {segmentsCompletedStat, "segmentsCompletedStat", 0},
      {chestsOpenedStat, "chestsOpenedStat", 0},
      {powerupsCollectedStat, "powerupsCollectedStat", 0},
      {gamesPlayedTier, "gamesPlayedTier", 0},
      {goldSpentTier, "goldSpentTier", 0},
      {gemsEarnedTier, "gemsEarnedTier", 0},
      {skinsBoughtTier, "skinsBoughtTier", 0},
      {scoreboardTopTier, "scoreboardTopTier", 0},
      {segmentsCompletedTier, "segmentsCompletedTier", 0},
      {chestsOpenedTier, "chestsOpenedTier", 0},
      {powerupsCollectedTier, "powerupsCollectedTier", 0},

      {generatedOffers, "generatedOffers", std::string("")},
      {generatedOffersForGrid, "generatedOffers", std::string("error")},
      {lastGeneratedOffers, "lastGeneratedOffers", std::string("")},
      {boughtOffers, "boughtOffers", std::string("")},
      {dailyRewardDay, "dailyRewardDay", 1},
      {lastDailyReward, "lastDailyReward", std::string("")},
      {generatedDailyShards, "generatedDailyShards", std::string("")},
      {nextAdChest, "nextAdChest", std::string("")},

      {scoreTable, "scoreTable", std::string("")},
      {scoreTableCopy, "scoreTableCopy", std::string("")},
      {scoreboardRank, "scoreboardRank", 1000200},

      {musicVolume, "musicVolume", -10.0f},
      {sfxVolume, "sfxVolume", -10.0f},
      {musicVolumeBackup, "musicVolumeBackup", 0.2f},
      {sfxVolumeBackup, "sfxVolumeBackup", 0.2f},
      {languageId, "languageId", 10},
      {languageIdForFlag, "languageId", 0},
  };
}

TEST_F(ProfileTest, FreshProfileReadsEveryTableDefaultAndCreatesNoKey) {
  std::set<std::string> listed;
  for (const Expected& e : expectedTable()) {
    SCOPED_TRACE(std::string(e.key));
    const AnyPref& d = e.descriptor;
    EXPECT_EQ(d.key, e.key);
    listed.insert(describe(d));
    switch (d.type) {
      case PrefType::Int:
        ASSERT_TRUE(std::holds_alternative<int32_t>(e.value));
        EXPECT_EQ(profile.get(d.asInt()), std::get<int32_t>(e.value));
        break;
      case PrefType::Float:
        ASSERT_TRUE(std::holds_alternative<float>(e.value));
        EXPECT_EQ(profile.get(d.asFloat()), std::get<float>(e.value));
        break;
      case PrefType::String:
        ASSERT_TRUE(std::holds_alternative<std::string>(e.value));
        EXPECT_EQ(profile.get(d.asString()), std::get<std::string>(e.value));
        break;
    }
  }
  EXPECT_TRUE(store->keys().empty());

  // The walkable list holds exactly the descriptors of the tables, none forgotten, none extra.
  std::set<std::string> walked;
  for (const AnyPref& p : allPrefs) {
    EXPECT_TRUE(walked.insert(describe(p)).second) << "listed twice: " << describe(p);
  }
  EXPECT_EQ(walked, listed);
}

TEST_F(ProfileTest, TwoDefaultKeysKeepBothDefaultsAndShareTheStoredValue) {
  struct Pair {
    AnyPref common;
    AnyPref alternate;
  };
  const Pair pairs[] = {
      {keys::levelReached, keys::levelReachedForPlayButton},
      {keys::savedQuests, keys::savedQuestsForCards},
      {keys::generatedOffers, keys::generatedOffersForGrid},
      {keys::languageId, keys::languageIdForFlag},
  };
  EXPECT_EQ(profile.get(keys::levelReached), 0);
  EXPECT_EQ(profile.get(keys::levelReachedForPlayButton), 1);
  EXPECT_EQ(profile.get(keys::savedQuests), "");
  EXPECT_EQ(profile.get(keys::savedQuestsForCards), "error");
  EXPECT_EQ(profile.get(keys::generatedOffers), "");
  EXPECT_EQ(profile.get(keys::generatedOffersForGrid), "error");
  EXPECT_EQ(profile.get(keys::languageId), 10);
  EXPECT_EQ(profile.get(keys::languageIdForFlag), 0);

  for (const Pair& p : pairs) {
    SCOPED_TRACE(std::string(p.common.key));
    EXPECT_EQ(p.common.key, p.alternate.key);
    EXPECT_EQ(p.common.type, p.alternate.type);
  }

  // Once written, both readers see the stored value; reading either one never writes a default.
  profile.set(keys::levelReached, 7);
  EXPECT_EQ(profile.get(keys::levelReachedForPlayButton), 7);
  profile.set(keys::savedQuestsForCards, "a,b,c,d,tutQ1");
  EXPECT_EQ(profile.get(keys::savedQuests), "a,b,c,d,tutQ1");
  profile.set(keys::languageIdForFlag, 0);
  EXPECT_EQ(profile.get(keys::languageId), 0);
  EXPECT_FALSE(profile.has(keys::generatedOffers));
  EXPECT_EQ(profile.get(keys::generatedOffersForGrid), "error");
}

TEST_F(ProfileTest, DeletingAnUpgradeLevelLeavesItsValueKey) {
  for (const UpgradeKeys& u : upgradeKeys) {
    SCOPED_TRACE(std::string(u.upgrade));
    profile.set(u.level, 2);
    profile.set(u.value, 12.5f);
    profile.remove(u.level);
    EXPECT_FALSE(profile.has(u.level));
    EXPECT_EQ(profile.get(u.level), 0);
    EXPECT_TRUE(profile.has(u.value));
    EXPECT_EQ(profile.get(u.value), 12.5f);
  }
}

TEST(ProfileKeys, NoKeyIsDescribedWithTwoTypes) {
  std::map<std::string_view, PrefType> typeOf;
  for (const AnyPref& p : allPrefs) {
    const auto it = typeOf.try_emplace(p.key, p.type).first;
    EXPECT_EQ(it->second, p.type) << "key with two types: " << p.key;
  }
}

TEST(ProfileKeys, NameDrivenGroupsPointAtTheirKeys) {
  const std::pair<std::string_view, std::string_view> wallet[] = {
      {"coins", "availableCoins"},
      {"gems", "availableGems"},
      {"glassShards", "availableGlassShards"},
      {"pirateShards", "availablePirateShards"},
      {"magmaShards", "availableMagmaShards"},
      {"cyberShards", "availableCyberShards"},
  };
  for (const auto& [currency, key] : wallet) {
    SCOPED_TRACE(std::string(currency));
    const auto found = walletKeyFor(currency);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->key, key);
    EXPECT_EQ(found->defaultValue, 0);
  }
  for (std::string_view unknown : {"Coins", "coin", "score", "", "gems "}) {
    EXPECT_FALSE(walletKeyFor(unknown).has_value()) << '"' << unknown << '"';
  }

  // Stat and tier keys are the kind followed by "Stat" and "Tier".
  ASSERT_EQ(achievementKeys.size(), 8u);
  for (const AchievementKeys& a : achievementKeys) {
    EXPECT_EQ(a.stat.key, std::string(a.kind) + "Stat");
    EXPECT_EQ(a.tier.key, std::string(a.kind) + "Tier");
  }
  EXPECT_EQ(achievementKeysFor("chestsOpened")->tier.key, "chestsOpenedTier");
  EXPECT_FALSE(achievementKeysFor("ChestsOpened").has_value());

  EXPECT_EQ(upgradeKeysFor("LivesUpgrade")->value.defaultValue, 3.0f);
  EXPECT_EQ(upgradeKeysFor("DoubleCoinsUpgrade")->level.key, "doubleCoinsLevel");
  EXPECT_FALSE(upgradeKeysFor("livesUpgrade").has_value());

  EXPECT_EQ(adWatchedKeyFor("rare")->key, "rareAdWatched");
  EXPECT_FALSE(adWatchedKeyFor("legendary").has_value());
}

}  // namespace
}  // namespace pinrise::profile
