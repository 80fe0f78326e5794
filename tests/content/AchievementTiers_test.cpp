// The achievement tiers as content: the game's file, and what a changed file must be refused for.

#include "content/AchievementTiers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ContentFile.h"

namespace {

// Both tests start from the game's own file, so changing its amounts or spacing can also mean
// changing the search texts in the edits below.
const std::filesystem::path tiersFile = testing_support::sourceAssets() / "data" / "achievements.json";

TEST(AchievementTiers, TheGamesFileReadsFortyTiersKindAfterKind) {
  std::vector<std::string> errors;
  const auto tiers = pinrise::content::loadAchievementTiers(tiersFile, errors);
  EXPECT_EQ(errors, std::vector<std::string>{});
  ASSERT_TRUE(tiers);
  // The file states its own total, which has to agree with eight kinds of five tiers each.
  EXPECT_EQ(tiers->totalAchievmentsCount, 40);
  ASSERT_EQ(tiers->tiers.size(), 40u);
  // The list is flat, so a position gives both values: i = 7 is kind 7 / 5 = 1 and tier 7 % 5 + 1
  // = 3. The size is asserted first because the loop alone would pass on an empty list.
  for (std::size_t i = 0; i < tiers->tiers.size(); ++i) {
    EXPECT_EQ(tiers->tiers[i].questType, pinrise::profile::achievementKeys[i / 5].kind);
    EXPECT_EQ(tiers->tiers[i].questTier, int(i % 5) + 1);
  }
}

// Each edit of the game's file and the error it must give; a refused file gives no tiers.
TEST(AchievementTiers, AFileThatBreaksWhatTheListReliesOnIsRefused) {
  // The values sit just past each limit: 41 for 40, 6 for a top of 5, 24 for 23, and 0 for an
  // amount that starts at 1. Changing 15 to 3 repeats the first tier's amount, so equal amounts
  // are refused as well as falling ones. The removed tier takes its comma along, which keeps the
  // JSON well formed and leaves the tier count as the fault.
  const testing_support::FileEdit edits[] = {
      {R"("totalAchievmentsCount": 40)", R"("totalAchievmentsCount": 41)", "totalAchievmentsCount: must be 40"},
      {R"({"questAmount": 3, "rewardType": "coins", "rewardAmount": 150},)", "",
       "achievements.gamesPlayed.tiers: must hold 5 tiers"},
      {R"({"questAmount": 15, "rewardType": "coins", "rewardAmount": 400})",
       R"({"questAmount": 3, "rewardType": "coins", "rewardAmount": 400})",
       "achievements.gamesPlayed.tiers[1].questAmount: must be above the tier before"},
      {R"({"questAmount": 5, "rewardType": "gems", "rewardAmount": 75})",
       R"({"questAmount": 6, "rewardType": "gems", "rewardAmount": 75})",
       "achievements.scoreboardTop.tiers[4].questAmount: must be 1 to 5"},
      {R"({"questAmount": 20, "rewardType": "gems", "rewardAmount": 50})",
       R"({"questAmount": 24, "rewardType": "gems", "rewardAmount": 50})",
       "achievements.skinsBought.tiers[4].questAmount: must be at most 23"},
      {R"({"questAmount": 1, "rewardType": "gems", "rewardAmount": 5})",
       R"({"questAmount": 0, "rewardType": "gems", "rewardAmount": 5})", "achievements.skinsBought.tiers[0].questAmount"},
      {R"({"questAmount": 300, "rewardType": "coins")", R"({"questAmount": 300, "rewardType": "shards")",
       "achievements.goldSpent.tiers[0].rewardType"},
      {R"("chestsOpened")", R"("chestsOpen")", "achievements.chestsOpen: unknown achievement kind"},
  };
  testing_support::expectEachEditRefused(tiersFile, edits, pinrise::content::readAchievementTiers);
}

}  // namespace
