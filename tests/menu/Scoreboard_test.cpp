// The scoreboard in the real menu: the stored list and its exact text, the bots of a first build,
// the player's place and rank at the edges of the hundred, the tier it stores, the reveal with its
// scroll to the player, the close that waits for the reveal, and the achievement that reads the tier.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/QuestScreen.h"
#include "menu/MenuScene.h"
#include "menu/ScoreRanks.h"
#include "menu/ScoreTable.h"
#include "platform/Localization.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"

namespace {

using platform::GameObject;
using pinrise::ScoreEntry;
using pinrise::Scores;
using pinrise::ScoreTable;
using testing_support::atStep;
using testing_support::MenuScene;
namespace menuAt = pinrise::layout::menu;

constexpr int kFirst = 1153249, kLast = 748603;

struct Board {
  MenuScene m;
  template <class Setup>
  explicit Board(Setup setup) : m([setup](platform::PreferenceStore& p) {
    atStep(6)(p);
    setup(p);
  }) {}
  Board() : Board([](platform::PreferenceStore&) {}) {}

  GameObject& screen() { return *m.menu().scoreboardScreen; }
  ScoreTable& table() { return *screen().getComponent<ScoreTable>(); }
  platform::ScrollRect& scroll() { return *screen().child(menuAt::scoreboard::scroll)->getComponent<platform::ScrollRect>(); }
  void open() {
    m.menu().toggleScreen("scoreboard");
    m.h.step();
  }
  GameObject& row(std::size_t i) { return *table().scoreEntryTransformList.at(i).get(); }
  std::string label(std::size_t i, const char* name) {
    return row(i).find(std::string("ScoreEntryButton/") + name)->getComponent<platform::Text>()->text();
  }
  std::size_t playerRow() {
    const auto& list = table().scoreEntryList;
    return std::size_t(std::find_if(list.begin(), list.end(), [](const ScoreEntry& e) { return e.name == "YOU"; }) -
                       list.begin());
  }
  int pref(const char* key) { return m.h.prefs->getInt(key, -1); }
  std::string text(const char* key) { return m.h.prefs->getString(key, ""); }
  // The bots as stored, best first.
  std::vector<ScoreEntry> bots() {
    auto list = pinrise::scoresFromJson(text("scoreTable")).scoreEntryList;
    std::stable_sort(list.begin(), list.end(), [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
    return list;
  }
};

TEST(Scoreboard, TheStoredFormIsExactlyTheListsJsonAndReadsBackTheSame) {
  const Scores scores{{{"Ab", kFirst}, {"Hyper-Loop", 748603}, {"q\"uote", -7}}};
  const std::string text = pinrise::scoresToJson(scores);
  EXPECT_EQ(text,
            R"({"scoreEntryList":[{"name":"Ab","score":1153249},{"name":"Hyper-Loop","score":748603},)"
            R"({"name":"q\"uote","score":-7}]})");
  EXPECT_EQ(pinrise::scoresFromJson(text), scores);
  EXPECT_EQ(pinrise::scoresToJson({}), R"({"scoreEntryList":[]})");
  for (const char* bad : {"", "[]", R"({"scoreEntryList":{}})", "{not json"})
    EXPECT_TRUE(pinrise::scoresFromJson(bad).scoreEntryList.empty()) << bad;
}

TEST(Scoreboard, AFirstBuildDrawsAHundredDistinctBotsBetweenTheBoundsAndKeepsACopy) {
  Board b;
  // Built while the menu loads, before the screen is first shown.
  EXPECT_NE(b.text("scoreTable"), "");
  b.open();
  const std::vector<ScoreEntry> bots = b.bots();
  ASSERT_EQ(bots.size(), 100u);
  std::set<std::string> names;
  for (const ScoreEntry& e : bots) names.insert(e.name);
  EXPECT_EQ(names.size(), 100u);
  EXPECT_EQ(names.count("YOU"), 0u);
  EXPECT_EQ(bots.front().score, kFirst);
  EXPECT_EQ(bots.back().score, kLast);
  for (std::size_t i = 1; i + 1 < bots.size(); ++i) {
    EXPECT_GT(bots[i].score, kLast);
    EXPECT_LT(bots[i].score, kFirst);
  }
  // Drawn in one go, the text is what a hundred single appends would have left.
  EXPECT_EQ(pinrise::scoresToJson(pinrise::scoresFromJson(b.text("scoreTable"))), b.text("scoreTable"));
  EXPECT_EQ(b.text("scoreTable"), b.text("scoreTableCopy"));

  // The next menu load keeps the same bots and puts the table back to them again.
  const std::string stored = b.text("scoreTable");
  b.m.h.prefs->setInt("playerHighscore", 900000);
  b.m.h.engine->loadScene("MainMenu");
  b.m.h.step(2);
  b.open();
  EXPECT_EQ(b.text("scoreTable"), stored);
  EXPECT_EQ(b.text("scoreTableCopy"), stored);
}

// The player's row at the edges of the hundred: the rows shown, where the player stands, the
// place on the row, the stored rank and the tier. A stored tier is never lowered.
TEST(Scoreboard, ThePlayersPlaceRankAndTierAtTheEdgesOfTheHundred) {
  struct Case {
    int highscore;
    int tierBefore;
    std::size_t rows, playerRow;
    int rank, tier;
  };
  const Case cases[] = {
      {0, 0, 101, 100, 1000201, 0},
      {1, 0, 101, 100, 1000200, 0},
      {0, 3, 101, 100, 1000201, 3},
      {700000, 0, 101, 100, 65031, 3},
      {kLast - 1, 0, 101, 100, 101, 5},
      {kLast, 0, 101, 100, 101, 5},
      {kLast + 1, 0, 100, 99, 100, 5},
      {kFirst, 0, 100, 1, 2, 5},
      {kFirst + 1, 0, 100, 0, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highscore);
    Board b([&c](platform::PreferenceStore& p) {
      p.setInt("playerHighscore", c.highscore);
      p.setInt("scoreboardTopStat", c.tierBefore);
    });
    b.open();
    ASSERT_EQ(b.table().scoreEntryTransformList.size(), c.rows);
    EXPECT_EQ(b.playerRow(), c.playerRow);
    EXPECT_EQ(b.label(c.playerRow, "ScoreEntryPlace"), std::to_string(c.rank) + ".");
    EXPECT_EQ(b.label(c.playerRow, "ScoreEntryValue"), std::to_string(c.highscore));
    EXPECT_EQ(b.label(c.playerRow, "ScoreEntryName"), "YOU");
    EXPECT_EQ(b.pref("scoreboardRank"), c.rank);
    EXPECT_EQ(b.pref("scoreboardTopStat"), c.tier);
    // Bots are numbered by their rows, best first.
    const std::size_t bot = c.playerRow == 0 ? 1 : 0;
    EXPECT_EQ(b.label(bot, "ScoreEntryPlace"), std::to_string(bot + 1) + ".");
    for (std::size_t i = 1; i < c.rows; ++i)
      EXPECT_GE(b.table().scoreEntryList[i - 1].score, b.table().scoreEntryList[i].score);
    EXPECT_EQ(b.text("scoreTable"), b.text("scoreTableCopy"));
  }
}

TEST(Scoreboard, APlayerLevelWithABotIsListedRightBelowIt) {
  Board b;
  b.open();
  const ScoreEntry tied = b.bots()[40];
  b.m.h.prefs->setInt("playerHighscore", tied.score);
  b.m.h.engine->loadScene("MainMenu");
  b.m.h.step(2);
  b.open();
  const std::size_t at = b.playerRow();
  ASSERT_GT(at, 0u);
  EXPECT_EQ(b.table().scoreEntryList[at - 1].score, tied.score);
  EXPECT_LT(b.table().scoreEntryList[at + 1].score, tied.score);
}

TEST(Scoreboard, TheScrollTargetGoesRowByRowWithinTheFirstNinetyAndPastTheBottomBeyond) {
  const std::pair<int, float> cases[] = {{1, 1.0f}, {2, 0.99f}, {60, 0.41f}, {90, 0.11f}, {91, -0.025f},
                                         {101, -0.025f}, {1000201, -0.025f}};
  for (auto [rank, target] : cases) EXPECT_FLOAT_EQ(pinrise::autoScrollTarget(rank), target) << rank;
}

// Rows pop in one a frame; from the fiftieth a second passes and the list moves linearly, in one
// second, to the player's row; the layout then takes the rows where the reveal had put them.
TEST(Scoreboard, TheRevealScrollsLinearlyToThePlayerAndLeavesTheRowsInPlace) {
  Board b;
  b.open();
  const int sixtieth = b.bots()[59].score;
  b.m.h.prefs->setInt("playerHighscore", sixtieth + 1);
  b.m.h.engine->loadScene("MainMenu");
  b.m.h.step(2);
  b.m.menu().toggleScreen("scoreboard");
  ASSERT_EQ(b.playerRow(), 59u);
  EXPECT_FALSE(b.table().entryAnimationFinished);
  std::vector<float> positions;
  for (int frame = 0; frame < 200; ++frame) {
    b.m.h.step();
    positions.push_back(b.scroll().verticalNormalizedPosition());
  }
  EXPECT_FLOAT_EQ(positions.back(), 0.41f);
  std::vector<float> steps;
  for (std::size_t i = 1; i < positions.size(); ++i)
    if (positions[i] != positions[i - 1]) steps.push_back(positions[i] - positions[i - 1]);
  ASSERT_GE(steps.size(), 55u);
  for (std::size_t i = 1; i + 1 < steps.size(); ++i) EXPECT_NEAR(steps[i], steps[1], 1e-4f) << i;
  EXPECT_NEAR(steps[1], (0.41f - 1.0f) / 60, 1e-4f);

  EXPECT_TRUE(b.table().entryAnimationFinished);
  b.m.h.engine->ui().layout();
  for (std::size_t g : {std::size_t(0), std::size_t(59), std::size_t(99)}) {
    const auto* r = b.row(g).getComponent<platform::RectTransform>();
    EXPECT_FLOAT_EQ(r->anchoredPosition.x, 540.5f) << g;
    EXPECT_FLOAT_EQ(r->anchoredPosition.y, -79.0f * float(g) - 44.5f) << g;
  }
}

TEST(Scoreboard, TheCloseButtonWaitsForTheRevealToEnd) {
  Board b;
  b.open();
  b.m.h.stepSeconds(0.5);
  ASSERT_FALSE(b.table().entryAnimationFinished);
  b.m.tap(*b.screen().child(menuAt::scoreboard::closeButton));
  b.m.h.stepSeconds(1);
  EXPECT_TRUE(b.screen().activeSelf());
  b.m.h.stepSeconds(1.5);
  EXPECT_TRUE(b.table().entryAnimationFinished);
  EXPECT_FALSE(b.screen().activeSelf());

  // Opened again, the rows reveal again from the top.
  b.open();
  EXPECT_FALSE(b.table().entryAnimationFinished);
  EXPECT_FLOAT_EQ(b.scroll().verticalNormalizedPosition(), 1);
}

TEST(Scoreboard, EnteringTheHundredReadiesTheScoreboardAchievement) {
  Board b([](platform::PreferenceStore& p) { p.setInt("playerHighscore", kLast + 1); });
  GameObject& achievements = *pinrise::content::questAchievementsOf(*b.m.menu().questsScreen);
  GameObject& claim = *achievements.find("scoreboardTop1")->child(1)->child(5);
  // The board is built as the menu loads, so the tier is there before the scoreboard is opened.
  EXPECT_EQ(b.pref("scoreboardTopStat"), 5);
  b.m.menu().toggleScreen("quests");
  b.m.h.stepSeconds(1);
  EXPECT_TRUE(claim.activeSelf());
}

}  // namespace

namespace {

// Only the player's row follows the language: a change of it leaves the bots' names as they are.
TEST(Scoreboard, ALanguageChangeRenamesOnlyThePlayersRow) {
  Board b([](platform::PreferenceStore& p) { p.setInt("playerHighscore", 900000); });
  b.open();
  b.m.h.engine->localization().selectLocale(2);
  b.m.h.step();
  const std::size_t you = b.playerRow();
  for (std::size_t i : {std::size_t(0), you - 1, you + 1})
    EXPECT_EQ(b.label(i, "ScoreEntryName"), b.table().scoreEntryList[i].name) << "row " << i;
  EXPECT_EQ(b.label(you, "ScoreEntryName"), "DU");
}

}  // namespace
