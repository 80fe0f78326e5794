// The quest card records as content: the game's file, and what a changed file must be refused for.

#include "content/QuestCards.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ContentFile.h"

namespace {

const std::filesystem::path questsFile = testing_support::sourceAssets() / "data" / "quests.json";

TEST(QuestCards, TheGamesFileReadsCleanlyWithEveryTemplate) {
  std::vector<std::string> errors;
  const auto cards = pinrise::content::loadQuestCards(questsFile, errors);
  EXPECT_EQ(errors, std::vector<std::string>{});
  ASSERT_TRUE(cards);
  ASSERT_EQ(cards->size(), pinrise::questTemplateNames.size());
  for (std::size_t i = 0; i < cards->size(); ++i) EXPECT_EQ((*cards)[i].questName, pinrise::questTemplateNames[i]);
}

// Each edit of the game's file and the error it must give; a refused file gives no records.
TEST(QuestCards, AFileThatBreaksWhatTheGameReliesOnIsRefused) {
  const testing_support::FileEdit edits[] = {
      {R"("coinQ1": {"questType": "coinsCollected")", R"("coinQ1": {"questType": "gemsCollected")",
       "coinQ1.questType: must be coinsCollected"},
      {R"("questType": "rareAdWatched", "questAmount": 1)", R"("questType": "rareAdWatched", "questAmount": 2)",
       "adQ2.questAmount: must be 1"},
      {R"("tutQ1": {"questType": "segmentsFinished", "questAmount": 3)",
       R"("tutQ1": {"questType": "segmentsFinished", "questAmount": 4)", "tutQ1.questAmount: must be at most 3"},
      {R"("tutQ1": {"questType": "segmentsFinished")", R"("tutQ1": {"questType": "coinsCollected")",
       "tutQ1.questType: must be segmentsFinished"},
      {R"("questAmount": 150)", R"("questAmount": 0)", "coinQ1.questAmount"},
      {R"("rewardType": "gems", "rewardAmount": 15})", R"("rewardType": "shards", "rewardAmount": 15})",
       "coinQ3.rewardType"},
      {R"("adQ1")", R"("adQ4")", "adQ4: unknown quest"},
  };
  testing_support::expectEachEditRefused(questsFile, edits, pinrise::content::readQuestCards);
}

}  // namespace
