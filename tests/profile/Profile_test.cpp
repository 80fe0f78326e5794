/*
 * Holds the profile's descriptors and reads to tables written out by hand. ProfileTest covers
 * plain reads and writes: each descriptor's key, type and default, descriptors that share a key,
 * and removal. The ProfileKeys tests look at the descriptors alone, with no store. RangedReadTest
 * adds a captured log and covers readClamped, which corrects a bad stored value on the way out,
 * names it in the log and leaves the store as it was. Both fixtures build a new in-memory store,
 * so each test starts with no keys.
 */
#include "profile/Profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "profile/ProfileKeys.h"
#include "profile/ProfileRanges.h"

namespace pinrise::profile {
namespace {

// The store is built on the log and the profile on the store, so the members must stay in this
// order. This profile gets no log; the one in RangedReadTest does.
class ProfileTest : public ::testing::Test {
 protected:
  platform::Log log;
  std::unique_ptr<platform::PreferenceStore> store = platform::PreferenceStore::inMemory(log);
  Profile profile{*store};
};

using Default = std::variant<int32_t, float, std::string>;

// One row of the table. The literal given as value also fixes the expected type: 0 makes an
// int32_t and 9.0f a float.
struct Expected {
  AnyPref descriptor;
  std::string_view key;
  Default value;
};

// Turns a descriptor into one text that sets can compare. The default has to be part of it because
// a key may have two descriptors: "levelReached int 0" and "levelReached int 1" would be one entry
// if the key alone were used. std::to_string writes floats with six decimals, so a smaller
// difference would not show.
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
  // The bare names are descriptors from keys, and the quoted text beside each is the stored key.
  // Four rows repeat a key under a second descriptor with another default, such as
  // languageIdForFlag with 0 where languageId has 10. A descriptor added to allPrefs needs a row
  // here too, or the comparison of the two lists fails.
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
        // Checked before std::get, which would throw on the wrong alternative; ASSERT ends the
        // test with a readable failure first.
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
  // Every descriptor in the table has been read by now, so an empty store shows that a read
  // answers with the default without saving it.
  EXPECT_TRUE(store->keys().empty());

  // The walkable list holds exactly the descriptors of the tables, none forgotten, none extra.
  std::set<std::string> walked;
  // insert reports false for a text already in the set. That catches a descriptor listed twice,
  // which the comparison of the finished sets could not see.
  for (const AnyPref& p : allPrefs) {
    EXPECT_TRUE(walked.insert(describe(p)).second) << "listed twice: " << describe(p);
  }
  EXPECT_EQ(walked, listed);
}

// A default belongs to the descriptor, a stored value to the key. With nothing stored,
// levelReached reads 0 and levelReachedForPlayButton reads 1; once 7 is stored through the first,
// the second reads 7 as well.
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
  // 0 is this descriptor's own default, yet writing it counts as a stored value: languageId now
  // reads 0 and no longer 10.
  profile.set(keys::languageIdForFlag, 0);
  EXPECT_EQ(profile.get(keys::languageId), 0);
  // This key has been read through both of its descriptors but not written. Had either read saved
  // its default, the key would exist and both would now read the same.
  EXPECT_FALSE(profile.has(keys::generatedOffers));
  EXPECT_EQ(profile.get(keys::generatedOffersForGrid), "error");
}

// Level and value are separate keys. Removing the level brings back its default 0, while the value
// still reads 12.5, so whoever wants both gone has to remove both.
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
    // try_emplace keeps an entry that is already there. The first descriptor of a key sets the
    // type and is compared with itself; a second one, as for languageId, is compared with the
    // first.
    const auto it = typeOf.try_emplace(p.key, p.type).first;
    EXPECT_EQ(it->second, p.type) << "key with two types: " << p.key;
  }
}

TEST(ProfileKeys, NameDrivenGroupsPointAtTheirKeys) {
  // Stat and tier keys are the kind followed by "Stat" and "Tier".
  ASSERT_EQ(achievementKeys.size(), 8u);
  for (const AchievementKeys& a : achievementKeys) {
    EXPECT_EQ(a.stat.key, std::string(a.kind) + "Stat");
    EXPECT_EQ(a.tier.key, std::string(a.kind) + "Tier");
  }
  EXPECT_EQ(achievementKeysFor("chestsOpened")->tier.key, "chestsOpenedTier");
  // The lookups match the whole name, case included, and answer an unknown one with an empty
  // result. Kinds begin with a small letter and upgrade names with a capital, so ChestsOpened and
  // livesUpgrade both fail.
  EXPECT_FALSE(achievementKeysFor("ChestsOpened").has_value());

  EXPECT_EQ(upgradeKeysFor("LivesUpgrade")->value.defaultValue, 3.0f);
  EXPECT_EQ(upgradeKeysFor("DoubleCoinsUpgrade")->level.key, "doubleCoinsLevel");
  EXPECT_FALSE(upgradeKeysFor("livesUpgrade").has_value());

  EXPECT_EQ(adWatchedKeyFor("rare")->key, "rareAdWatched");
  EXPECT_FALSE(adWatchedKeyFor("legendary").has_value());
}

}  // namespace
}  // namespace pinrise::profile

namespace pinrise::profile {
namespace {

// --- ranged reads ----------------------------------------------------------------------------------

class RangedReadTest : public ::testing::Test {
 protected:
  // The body runs after log, store and profile have been built, so capturing covers just what the
  // test itself does.
  RangedReadTest() { log.startCapture(); }
  platform::Log log;
  std::unique_ptr<platform::PreferenceStore> store = platform::PreferenceStore::inMemory(log);
  Profile profile{*store, log};
};

TEST_F(RangedReadTest, AValueOutsideItsRangeIsFixedAndNamedWhileTheStoreKeepsIt) {
  // NaN is neither below nor above a limit, since such comparisons with it are false, so it has no
  // nearest limit to move to. For livesValue it becomes the default 3, whereas -2 becomes the
  // lower limit 1.
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  // Depending on the descriptor, a value outside the range moves to the nearest limit or gives way
  // to the default. chestProgress accepts 9 and turns 12 into 9; ballSkin accepts 15 but turns 999
  // into its default 1.
  const struct {
    std::variant<RangedIntPref, RangedFloatPref> pref;
    std::variant<int32_t, float> stored;
    // Can differ between two descriptors of one key: a stored 0 stays 0 for levelReached and
    // becomes 1 for levelReachedForPlayButton, whose log line still names the shared key.
    std::variant<int32_t, float> read;
    const char* line;  // "" when the value is used as it is
  } cases[] = {
      {ranged::availableGems, -5, 0, "(profile) availableGems OUT OF RANGE: -5, USING 0"},
      {ranged::availableCoins, 2147483647, 2147483647, ""},
      {ranged::chestProgress, 12, 9, "(profile) chestProgress OUT OF RANGE: 12, USING 9"},
      {ranged::chestProgress, 9, 9, ""},
      {ranged::chestOffset, -1, 0, "(profile) chestOffset OUT OF RANGE: -1, USING 0"},
      {ranged::chestOffset, 5, 0, "(profile) chestOffset OUT OF RANGE: 5, USING 0"},
      {ranged::levelReachedForPlayButton, 0, 1, "(profile) levelReached OUT OF RANGE: 0, USING 1"},
      {ranged::levelReached, 0, 0, ""},
      {ranged::levelReached, 57, 57, ""},  // past the last table the count goes on
      {ranged::ballSkin, 999, 1, "(profile) ballSkin OUT OF RANGE: 999, USING 1"},
      {ranged::ballSkin, 15, 15, ""},
      {ranged::pinSkin, 14, 1, "(profile) pinSkin OUT OF RANGE: 14, USING 1"},
      {ranged::pinSkin, -3, 1, "(profile) pinSkin OUT OF RANGE: -3, USING 1"},
      {ranged::languageId, 10, 10, ""},  // "not chosen yet" is the read's own default
      {ranged::languageId, 7, 10, "(profile) languageId OUT OF RANGE: 7, USING 10"},
      {ranged::languageIdForFlag, -2, 0, "(profile) languageId OUT OF RANGE: -2, USING 0"},
      {ranged::scoreMultiplierValue, 1e30f, 10.0f, "(profile) scoreMultiplierValue OUT OF RANGE: 1e+30, USING 10"},
      {ranged::coinsMultiplierValue, 0.5f, 1.0f, "(profile) coinsMultiplierValue OUT OF RANGE: 0.5, USING 1"},
      {ranged::coinsMultiplierValue, 1.75f, 1.75f, ""},
      {ranged::livesValue, nan, 3.0f, "(profile) livesValue OUT OF RANGE: nan, USING 3"},
      {ranged::livesValue, -2.0f, 1.0f, "(profile) livesValue OUT OF RANGE: -2, USING 1"},
      {ranged::doubleCoinsValue, 1e9f, 120.0f, "(profile) doubleCoinsValue OUT OF RANGE: 1e+09, USING 120"},
  };
  for (const auto& c : cases) {
    // All rows share one log, so it is emptied first and the check at the end of the loop sees
    // this row's lines alone.
    log.clearCaptured();
    std::string key;
    if (const auto* p = std::get_if<RangedIntPref>(&c.pref)) {
      key = p->pref.key;
      SCOPED_TRACE(key + " " + std::to_string(std::get<int32_t>(c.stored)));
      profile.set(p->pref, std::get<int32_t>(c.stored));
      EXPECT_EQ(profile.readClamped(*p), std::get<int32_t>(c.read));
      // Asks the store directly, past the profile: after chestProgress was read as 9, the store
      // must still hold 12.
      EXPECT_EQ(store->getInt(key, 0), std::get<int32_t>(c.stored)) << "a read never writes";
    } else {
      const RangedFloatPref& f = std::get<RangedFloatPref>(c.pref);
      key = f.pref.key;
      SCOPED_TRACE(key + " " + std::to_string(std::get<float>(c.stored)));
      profile.set(f.pref, std::get<float>(c.stored));
      EXPECT_EQ(profile.readClamped(f), std::get<float>(c.read));
      const float kept = store->getFloat(key, 0);
      // NaN does not equal itself, so an unchanged NaN is recognised by the second half of this
      // condition.
      EXPECT_TRUE(kept == std::get<float>(c.stored) || (std::isnan(kept) && std::isnan(std::get<float>(c.stored))))
          << "a read never writes";
    }
    // A row without a line expects an empty list, so a needless message fails just as a missing
    // one does.
    EXPECT_EQ(log.captured(), *c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
  }
}

TEST_F(RangedReadTest, EachBadValueOfAKeyIsToldOnceAndAMissingKeyReadsItsDefaultQuietly) {
  EXPECT_EQ(profile.readClamped(ranged::availableMagmaShards), 0);
  EXPECT_EQ(profile.readClamped(ranged::livesValue), 3.0f);
  EXPECT_TRUE(log.captured().empty());

  profile.set(keys::availableMagmaShards, -77);
  // Seven reads of bad values give two lines. What has been told is remembered by key and value,
  // and beyond a single Profile: three reads of -77 here and one through a second Profile give one
  // line, then -78 is new and gives another.
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(profile.readClamped(ranged::availableMagmaShards), 0);
  Profile(*store, log).readClamped(ranged::availableMagmaShards);  // another reader, the same damage
  profile.set(keys::availableMagmaShards, -78);
  for (int frame = 0; frame < 3; ++frame) profile.readClamped(ranged::availableMagmaShards);
  EXPECT_EQ(log.captured(), (std::vector<std::string>{"(profile) availableMagmaShards OUT OF RANGE: -77, USING 0",
                                                      "(profile) availableMagmaShards OUT OF RANGE: -78, USING 0"}));

  Profile silent(*store);  // tools without a log still get the fixed value
  // The store still holds -78, so this 0 is a corrected value and not the default of a missing
  // key.
  EXPECT_EQ(silent.readClamped(ranged::availableMagmaShards), 0);
  EXPECT_EQ(log.captured().size(), 2u);
}

}  // namespace
}  // namespace pinrise::profile
