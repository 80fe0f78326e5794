// The chest grades as content: the game's file reads cleanly, and a broken one says what is wrong
// and where, and leaves the opener without grades instead of failing.

#include "content/ChestGrades.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "economy/ChestScene.h"
#include "platform/Assets.h"
#include "shared/GameNames.h"
#include "support/Harness.h"

namespace {

using namespace pinrise::content;

// Three steps up from PINRISE_TEST_DATA must land on the directory that holds
// assets/data/chests.json. A trailing slash on the macro's value would use up one of the steps.
const std::filesystem::path repo =
    std::filesystem::path(PINRISE_TEST_DATA).parent_path().parent_path().parent_path();

// Builds one member of the JSON object with its three string fields fixed. `fields` is pasted in
// unescaped just before the closing brace, so it must be comma-separated JSON members without a
// trailing comma.
std::string record(const std::string& grade, const std::string& fields) {
  return "\"" + grade + "\": {\"chestName\": \"x\", \"chestSpriteOpen\": \"a.svg\", \"chestSpriteClosed\": \"b.svg\", " +
         fields + "}";
}

// A file whose every grade reads well, except that `bronzeFields` replaces bronze's numbers.
std::string file(const std::string& bronzeFields, const std::string& extra = "") {
  const std::string good =
      "\"coinsMin\": 1, \"coinsMax\": 2, \"gemsMin\": 0, \"gemsMax\": 0, \"skinShards\": 3, \"uniqueRewardAmount\": 3";
  // Bronze comes first and the other four grades follow, because a file that lacks a grade is
  // refused for that instead of for the field under test. `extra` lands after the last record, so
  // it has to bring its own leading comma.
  std::string text = "{" + record("bronze", bronzeFields);
  for (const char* g : {"silver", "golden", "platinum", "ad"}) text += ", " + record(g, good);
  return text + extra + "}";
}

// A bronze set with nothing wrong in it. Cases append to it or break something outside the
// numbers, so the error they expect has a single cause.
const std::string numbers =
    "\"coinsMin\": 1, \"coinsMax\": 2, \"gemsMin\": 0, \"gemsMax\": 0, \"skinShards\": 3, \"uniqueRewardAmount\": 3";

TEST(ChestGrades, TheGamesFileReadsCleanlyAndTheGradesClimb) {
  std::vector<std::string> errors;
  const auto grades = loadChestGrades(repo / "assets" / "data" / "chests.json", errors);
  EXPECT_EQ(errors, std::vector<std::string>{});
  ASSERT_TRUE(grades);
  ASSERT_EQ(grades->size(), 5u);
  // The records must come back in the order of names::chestGrades, whatever else they hold. Index
  // 2 is relied on as golden further down.
  for (std::size_t i = 0; i < 5; ++i) {
    const ChestGrade& g = (*grades)[i];
    EXPECT_EQ(g.grade, pinrise::names::chestGrades[i]);
    // The sprite paths follow from the grade's name, so bronze must give
    // sprites/chests/chest_bronze_open.svg.
    EXPECT_EQ(g.chestSpriteOpen, "sprites/chests/chest_" + g.grade + "_open.svg");
    EXPECT_EQ(g.chestSpriteClosed, "sprites/chests/chest_" + g.grade + "_closed.svg");
    EXPECT_GT(g.uniqueRewardAmount, 0) << g.grade;
  }
  // Bronze, silver, golden and platinum each give more than the grade before.
  for (std::size_t i = 1; i < 4; ++i) {
    // The loop stops at index 3, which leaves the ad grade at index 4 out of the climb.
    const ChestGrade &lower = (*grades)[i - 1], &higher = (*grades)[i];
    // For whole numbers this means "at least the lower grade's maximum": after a coinsMax of 50
    // the next coinsMin may be 50 but not 49. Coin ranges may touch, while for gems only the two
    // minimums are compared.
    EXPECT_GT(higher.coinsMin, lower.coinsMax - 1) << higher.grade;
    EXPECT_GT(higher.gemsMin, lower.gemsMin) << higher.grade;
    EXPECT_GT(higher.skinShards, lower.skinShards) << higher.grade;
  }
}

TEST(ChestGrades, ABrokenFileNamesTheFileTheFieldAndTheReason) {
  // Each `error` is a fragment, not the whole message. The first case pins only the file name,
  // since the parser's own wording is free to change.
  const struct {
    std::string text, error;
  } cases[] = {
      {"{\"bronze\": ", "chests.json: "},  // not JSON: the parser's reason
      {"[]", "chests.json: expected an object at the top, found array"},
      {"{" + record("bronze", numbers) + "}", "chests.json: silver: missing"},
      {file(numbers, ", \"wooden\": {}"), "chests.json: wooden: unknown chest grade"},
      {file(numbers + ", \"coinsmin\": 1"), "chests.json: bronze.coinsmin: unknown field"},
      {file("\"coinsMax\": 2, \"gemsMin\": 0, \"gemsMax\": 0, \"skinShards\": 3, \"uniqueRewardAmount\": 3"),
       "chests.json: bronze.coinsMin: missing"},
      {file("\"coinsMin\": \"1\", \"coinsMax\": 2, \"gemsMin\": 0, \"gemsMax\": 0, \"skinShards\": 3, "
            "\"uniqueRewardAmount\": 3"),
       "chests.json: bronze.coinsMin: expected number, found string"},
      {file("\"coinsMin\": 1.5, \"coinsMax\": 2, \"gemsMin\": 0, \"gemsMax\": 0, \"skinShards\": 3, "
            "\"uniqueRewardAmount\": 3"),
       "chests.json: bronze.coinsMin: expected a whole number that fits 32 bits, found 1.5"},
      {file("\"coinsMin\": 1, \"coinsMax\": 3000000000, \"gemsMin\": 0, \"gemsMax\": 0, \"skinShards\": 3, "
            "\"uniqueRewardAmount\": 3"),
       "chests.json: bronze.coinsMax: expected a whole number that fits 32 bits, found 3e+09"},
      {file("\"coinsMin\": 1, \"coinsMax\": 2, \"gemsMin\": 0, \"gemsMax\": 0, \"skinShards\": -3, "
            "\"uniqueRewardAmount\": 3"),
       "chests.json: bronze.skinShards: must not be negative, is -3"},
      {file("\"coinsMin\": 1, \"coinsMax\": 2, \"gemsMin\": 9, \"gemsMax\": 4, \"skinShards\": 3, "
            "\"uniqueRewardAmount\": 3"),
       "chests.json: bronze.gemsMax: must not be below gemsMin (9), is 4"},
      {"{" + record("bronze", numbers).replace(record("bronze", numbers).find("\"a.svg\""), 7, "\"\"") + "}",
       "chests.json: bronze.chestSpriteOpen: must not be empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> errors;
    EXPECT_FALSE(readChestGrades("data/chests.json", c.text, errors));
    ASSERT_FALSE(errors.empty());
    bool found = false;
    // A broken text may give several errors, so it is enough that one of them contains the
    // fragment.
    for (const std::string& e : errors) found = found || e.find(c.error) != std::string::npos;
    EXPECT_TRUE(found) << "expected \"" << c.error << "\" among:\n" << ::testing::PrintToString(errors);
    // rfind with position 0 can match only at the very start, so this checks that each message
    // begins with the path exactly as it was passed in.
    for (const std::string& e : errors) EXPECT_EQ(e.rfind("data/chests.json: ", 0), 0u) << e;
  }
}

TEST(ChestGrades, AMissingFileIsLoggedAndAGradeWithoutARecordOpensToNothing) {
  {
    // The inner braces end this harness before ChestScene sets up its own engine below.
    testing_support::Harness h;
    // The root is a fresh path without a chests.json, so the read fails and the opener must be
    // left with a null bronze chest.
    const auto root = testing_support::uniqueTempPath("pinrise-no-assets");
    h.engine->assets().setRoot(root);
    auto& opener = h.engine->createObject("Manager").addComponent<pinrise::GameChestManager>();
    configureChestGrades(*h.engine, opener);
    EXPECT_TRUE(h.log.saw((root / "data" / "chests.json").generic_string() + ": cannot be read"));
    EXPECT_FALSE(opener.bronzeChest);
  }
  chest_test::ChestScene s({{"bronze", {10, 10, 3, 3, 9, 3}}});
  s.start();
  // Cleared after start, so the queue names a grade whose record is gone. The single tap must
  // still empty the queue, and none of the scene's 10 coins may be credited.
  s.opener().bronzeChest = nullptr;
  s.queue({"bronze"});
  s.opener().startChestQueue();
  s.tap();
  EXPECT_TRUE(s.opener().isChestQueueEmpty());
  EXPECT_TRUE(s.entries().empty());
  EXPECT_EQ(s.gm().coins, 0);
}

TEST(ChestGrades, EachGradeBecomesATemplateWithItsRecord) {
  testing_support::Harness h;
  std::vector<std::string> errors;
  const auto grades = loadChestGrades(repo / "assets" / "data" / "chests.json", errors);
  ASSERT_TRUE(grades);
  const ChestGradeTemplates t = makeChestGradeTemplates(*h.engine, *grades);
  // The later lines dereference golden, so the test stops here if a template is absent.
  ASSERT_TRUE(t.bronze && t.silver && t.golden && t.platinum && t.ad);
  EXPECT_TRUE(t.golden->isTemplate());
  const auto* golden = t.golden->getComponent<pinrise::ChestInfo>();
  ASSERT_NE(golden, nullptr);
  // Index 2 is golden in the order the first test checks. Comparing with the loaded record instead
  // of fixed numbers lets chests.json be rebalanced without touching this test.
  EXPECT_EQ(golden->coinsMin, (*grades)[2].coinsMin);
  EXPECT_EQ(golden->uniqueRewardAmount, (*grades)[2].uniqueRewardAmount);
  ASSERT_TRUE(golden->chestSpriteOpen);
  EXPECT_EQ(golden->chestSpriteOpen->path, "sprites/chests/chest_golden_open.svg");
}

}  // namespace
