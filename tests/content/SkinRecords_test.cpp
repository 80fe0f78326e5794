// The skin catalogue's file: what the game ships, and the records the reader refuses.

#include <gtest/gtest.h>

#include "content/AchievementTiers.h"
#include "content/SkinRecords.h"
#include "support/ContentFile.h"

namespace {

using pinrise::content::readSkinCatalogue;
using testing_support::FileEdit;
using testing_support::sourceAssets;

// Ties the shipped skin catalogue to the achievement that counts skins, then has edits of the file
// refused. The catalogue holds two lists, balls and pins, and a skin is sold when its record names
// a currency. The edits match exact text, including line breaks and indentation, so reformatting
// the file means updating them here.
const std::filesystem::path file = sourceAssets() / "data" / "skins.json";

TEST(SkinRecords, TheShippedCatalogueSellsEverySkinTheAchievementCounts) {
  std::vector<std::string> errors;
  const auto c = pinrise::content::loadSkinCatalogue(file, errors);
  ASSERT_TRUE(c) << errors.front();
  // Asserted, not expected, because the fixed indexes below need lists this long.
  ASSERT_EQ(c->balls.size(), 15u);
  ASSERT_EQ(c->pins.size(), 13u);
  // Skins won by an unlock condition, and the starting "BLUE", have no currency and stay out of
  // the count. Putting another skin on sale means changing kSkinsToAcquire with it.
  int sold = 0;
  for (const auto* kind : {&c->balls, &c->pins})
    for (const auto& r : *kind) sold += r.currencyType.empty() ? 0 : 1;
  EXPECT_EQ(sold, pinrise::content::kSkinsToAcquire);
  // Skin numbers start at 1, so index 14 is ball 15 and index 12 below is pin 13.
  EXPECT_EQ(c->balls[14].unlockCondition, "scoreboardTopTier");
  EXPECT_EQ(c->pins[12].unlockCondition, "goldSpentTier");
  EXPECT_EQ(c->balls[0].skinName, "BLUE");
}

TEST(SkinRecords, ABadRecordRefusesTheWholeFile) {
  // Renumbering ball 15 to 16 keeps fifteen records but leaves a gap in 1 to 15. The "BLUE" edit
  // spans three lines because the ball list has that name too; "CANDY" as skin 3 picks out the
  // pins. "GALAXY" is tried with both a price and an unlock condition, then with neither. Where
  // the expected text is just a path, the case pins down the field and not the reason.
  const FileEdit edits[] = {
      {R"({"skinNumber": 15, "skinName": "CHAMPION")", R"({"skinNumber": 16, "skinName": "CHAMPION")",
       "balls: must hold skins 1 to 15"},
      {R"({"skinNumber": 3, "skinName": "CANDY")", R"({"skinNumber": 2, "skinName": "CANDY")",
       "pins[2].skinNumber: 2 is used twice"},
      {R"({"skinNumber": 1, "skinName": "BLUE"},
    {"skinNumber": 2, "skinName": "CHROME", "currencyType": "gems", "skinPrice": 60},
    {"skinNumber": 3, "skinName": "CANDY")",
       R"({"skinNumber": 1, "skinName": "AZURE"},
    {"skinNumber": 2, "skinName": "CHROME", "currencyType": "gems", "skinPrice": 60},
    {"skinNumber": 3, "skinName": "CANDY")",
       "pins: missing \"BLUE\""},
      {R"("skinName": "GALAXY", "unlockCondition")", R"("skinName": "GALAXY", "currencyType": "gems", "skinPrice": 5, "unlockCondition")",
       "balls[13].unlockCondition: a skin is either sold or unlocked, not both"},
      {R"("skinName": "GALAXY", "unlockCondition": "powerupsCollectedTier")", R"("skinName": "GALAXY")",
       "balls[13].skinName: neither a price nor an unlock condition"},
      {R"("skinName": "GOLD", "currencyType": "gems", "skinPrice": 250)", R"("skinName": "GOLD", "currencyType": "gems", "skinPrice": 0)",
       "balls[3].skinPrice"},
      {R"("skinName": "GOLD", "currencyType": "gems")", R"("skinName": "GOLD", "currencyType": "coins")",
       "balls[3].currencyType"},
      {R"("skinName": "GOLD", "currencyType": "gems", "skinPrice": 250)", R"("skinName": "GOLD", "currencyType": "gems")",
       "balls[3].skinPrice: missing"},
      {R"("unlockCondition": "goldSpentTier")", R"("unlockCondition": "gamesPlayedTier")",
       "pins[12].unlockCondition"},
      {R"("skinName": "MARBLE")", R"("skinName": "CHROME")", "balls[2].skinName: \"CHROME\" is used twice"},
  };
  testing_support::expectEachEditRefused(file, edits, readSkinCatalogue);
}

}  // namespace
