// The upgrade level records as content: the game's file, and what a changed file must be refused for.

#include "content/UpgradeLevels.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ContentFile.h"

namespace {

const std::filesystem::path upgradesFile = testing_support::sourceAssets() / "data" / "upgrades.json";

TEST(UpgradeLevels, TheGamesFileReadsCleanlyWithEveryLevel) {
  std::vector<std::string> errors;
  const auto upgrades = pinrise::content::loadUpgradeLevels(upgradesFile, errors);
  EXPECT_EQ(errors, std::vector<std::string>{});
  ASSERT_TRUE(upgrades);
  ASSERT_EQ(upgrades->size(), pinrise::upgradeKinds.size());
  for (const auto& u : *upgrades) EXPECT_EQ(u.levels.size(), std::size_t(u.kind->highestLevel) + 1) << u.kind->name;
}

// Each edit of the game's file and the error it must give; a refused file gives no levels.
TEST(UpgradeLevels, AFileThatBreaksWhatTheGameReliesOnIsRefused) {
  const testing_support::FileEdit edits[] = {
      {R"({"upgradeCost": 0, "newValue": 11})", R"({"upgradeCost": 100, "newValue": 11})",
       "DoubleCoinsUpgrade.levels[1].upgradeCost: must be 0"},
      {R"("TripleScoreUpgrade": {"levels": [
    {"upgradeCost": 0, "newValue": 9})",
       R"("TripleScoreUpgrade": {"levels": [
    {"upgradeCost": 0, "newValue": 10})",
       "TripleScoreUpgrade.levels[0].newValue: must be 9"},
      {R"({"upgradeCost": 100, "newValue": 5})", R"({"upgradeCost": 100, "newValue": 4})",
       "LivesUpgrade.levels[2].newValue: must be 5"},
      {R"(, {"upgradeCost": 100, "newValue": 5})", "", "LivesUpgrade.levels: must hold 3 levels"},
      {R"({"upgradeCost": 150, "newValue": 2})", R"({"upgradeCost": 150, "newValue": 1.8})",
       "CoinsMultiplierUpgrade.levels[7].newValue: must not be below the level before"},
      {R"({"upgradeCost": 8, "newValue": 1.25})", R"({"upgradeCost": -8, "newValue": 1.25})",
       "ScoreMultiplierUpgrade.levels[1].upgradeCost"},
  };
  testing_support::expectEachEditRefused(upgradesFile, edits, pinrise::content::readUpgradeLevels);
}

}  // namespace
