#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/TableFile.h"
#include "platform/Assets.h"
#include "support/Harness.h"

using pinrise::content::readTable;

namespace {

// A small sound table; each case below breaks one thing in it.
std::string table(const std::string& replace = "", const std::string& with = "") {
  std::string t = R"({
  "background": 2,
  "walls": [
    {"outer": true, "closed": true, "points": [[4, 4], [104, 4], [104, 150], {"arc": {"center": [54, 150], "radius": 50, "from": 0, "to": 180}}]},
    {"closed": true, "points": [[20, 60], [30, 60], [25, 70]]}
  ],
  "flippers": [
    {"side": "left", "pivot": [34, 26], "length": 15, "restAngle": -28, "raisedAngle": 30, "speed": 1500, "maxTorque": 30000000},
    {"side": "right", "pivot": [74, 26], "length": 15, "restAngle": 208, "raisedAngle": 150, "speed": 1500, "maxTorque": 30000000}
  ],
  "launcher": {"position": [54, 60], "min_x_boost": -90, "max_x_boost": 90, "y_boost": 280, "min_exclude_x": -30, "max_exclude_x": 30},
  "drain": {"center": [54, 6], "size": [34, 10]},
  "exits": [{"center": [54, 180], "size": [16, 10]}],
  "bumpers": [{"position": [38, 118]}],
  "coins": [[44, 95]],
  "gems": [[22, 150]],
  "powerups": [{"kind": "DoubleCoins", "position": [30, 70]}],
  "portals": [{"id": "a", "color": "green", "position": [90, 120], "exit": "b", "rotationSpeed": 120}],
  "portalExits": [{"id": "b", "color": "green", "position": [54, 170]}]
})";
  if (!replace.empty()) {
    const auto at = t.find(replace);
    EXPECT_NE(at, std::string::npos) << replace;
    if (at != std::string::npos) t.replace(at, replace.size(), with);
  }
  return t;
}

std::vector<std::string> errorsOf(const std::string& text) {
  std::vector<std::string> errors;
  readTable("tables/level07.json", text, errors);
  return errors;
}

TEST(TableFile, ASoundTableReadsWithEveryElement) {
  std::vector<std::string> errors;
  auto t = readTable("tables/level07.json", table(), errors);
  ASSERT_TRUE(t) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(t->background, 2);
  ASSERT_NE(t->outline(), nullptr);
  // The arc became points along the curve, ending where it was asked to.
  EXPECT_GT(t->outline()->points.size(), 20u);
  EXPECT_NEAR(t->outline()->points.back().x, 4, 1e-3);
  EXPECT_EQ(t->flippers.size(), 2u);
  EXPECT_FALSE(t->flippers[1].left);
  EXPECT_EQ(t->launcher.max_exclude_x, 30);
  EXPECT_EQ(t->bumpers[0].radius, 4);  // the default
  EXPECT_EQ(t->portals[0].exit, "b");
}

// Every problem is reported with the file, the element (by index) and the field.
TEST(TableFile, BrokenTablesNameFileElementAndField) {
  struct Case {
    std::string replace, with, expected;
  };
  const std::vector<Case> cases = {
      {R"("background": 2,)", R"("background": 2, "ramps": [],)", "tables/level07.json: ramps: unknown element"},
      {R"({"position": [38, 118]})", R"({"position": [38, 118], "colour": 1})", "bumpers[0].colour: unknown field"},
      {R"("length": 15, "restAngle": -28)", R"("restAngle": -28)", "flippers[0].length: missing"},
      {R"("speed": 1500, "maxTorque": 30000000},
    {"side": "right")",
       R"("speed": "fast", "maxTorque": 30000000},
    {"side": "right")",
       "flippers[0].speed: expected number, found string"},
      {R"("coins": [[44, 95]])", R"("coins": [[44, 95], [44]])", "coins[1]: expected a point [x, y], found an array of 1"},
      {R"("min_exclude_x": -30, "max_exclude_x": 30)", R"("min_exclude_x": -100, "max_exclude_x": 100)",
       "launcher.min_exclude_x: the excluded speeds (-100, 100) cover every speed from -90 to 90: no launch speed is "
       "allowed"},
      {R"("exit": "b")", R"("exit": "c")", "portals[0].exit: no portal or portal exit has the id \"c\""},
      {R"("drain": {"center": [54, 6], "size": [34, 10]},)", "", "drain: missing: the table has no drain"},
      {R"("exits": [{"center": [54, 180], "size": [16, 10]}])", R"("exits": [])", "exits: the table has no exit"},
      {R"("gems": [[22, 150]])", R"("gems": [[22, 210]])", "gems[0]: (22, 210) is outside the table"},
      {R"("coins": [[44, 95]])", R"("coins": [[25, 63]])", "coins[0]: (25, 63) is inside walls[1], where the ball cannot go"},
      {R"("kind": "DoubleCoins")", R"("kind": "TripleCoins")", "powerups[0].kind: must be"},
      {R"("outer": true, )", "", "walls: no outer wall"},
      {R"("raisedAngle": 150)", R"("raisedAngle": 230)", "flippers[1].raisedAngle: a right flipper rises clockwise"},
      {R"("radius": 50, "from")", R"("radius": -5, "from")", "walls[0].points[3].arc.radius: must be greater than 0"},
      {R"("background": 2,)", R"("background": 2,,)", "tables/level07.json: line 2, column"},
  };
  for (const Case& c : cases) {
    const auto errors = errorsOf(table(c.replace, c.with));
    ASSERT_FALSE(errors.empty()) << c.expected;
    bool found = false;
    for (const auto& e : errors) found = found || e.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << "expected \"" << c.expected << "\", got \"" << errors.front() << "\"";
  }
}

TEST(TableFile, EveryProblemOfOneFileIsReportedNotJustTheFirst) {
  const std::string broken = table(R"("background": 2,)", R"("background": 9, "extra": 1,)");
  const auto errors = errorsOf(broken);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("extra: unknown element"), std::string::npos);
  EXPECT_NE(errors[1].find("background: must be 1 to 5, is 9"), std::string::npos);
}

TEST(TableFile, TheGamesTablesAreSoundAndEveryLevelHasOne) {
  const auto root = platform::Assets::defaultRoot();
  const auto errors = pinrise::content::checkTables(root);
  EXPECT_TRUE(errors.empty()) << errors.front();
  for (int level = 1; level <= 40; ++level)
    EXPECT_TRUE(std::filesystem::exists(pinrise::content::tableFileForLevel(root, level))) << level;
}

TEST(TableFile, AFolderWithoutTablesIsAnError) {
  const auto dir = testing_support::uniqueTempPath("pinrise-no-tables");
  std::filesystem::create_directories(dir / "tables");
  const auto errors = pinrise::content::checkTables(dir);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no table files"), std::string::npos);
}

}  // namespace
