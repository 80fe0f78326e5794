/*
 * Checks how readTable turns a level's JSON text into a table or into a list of errors. Nearly
 * every test starts from one sound table held as text, swaps a piece of it for another and
 * compares the reader's messages by substring. Lists of such swaps cover unknown and missing
 * fields, geometry, the HUD's area and numeric ranges; their counterparts check that values at the
 * limits, or just clear of an obstacle, still read. The last two tests leave the sample and run
 * checkTables over folders, first the game's own and then an empty one.
 */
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
  "theme": {"walls": "#7CFF9E", "accent": "#ffb000"},
  "walls": [
    {"outer": true, "closed": true, "points": [[4, 4], [104, 4], [104, 150], {"arc": {"center": [54, 150], "radius": 50, "from": 0, "to": 180}}]},
    {"closed": true, "points": [[20, 60], [30, 60], [25, 70]]}
  ],
  "kickers": [{"points": [[80, 60], [92, 40]], "push": 140}],
  "flippers": [
    {"side": "left", "pivot": [34, 26], "length": 15, "restAngle": -28, "raisedAngle": 30, "speed": 1500, "maxTorque": 30000000},
    {"side": "right", "pivot": [74, 26], "length": 15, "restAngle": 208, "raisedAngle": 150, "speed": 1500, "maxTorque": 30000000}
  ],
  "launcher": {"position": [54, 60], "min_x_boost": -90, "max_x_boost": 90, "y_boost": 280, "min_exclude_x": -30, "max_exclude_x": 30},
  "drain": {"center": [54, 6], "size": [34, 10]},
  "exits": [{"center": [54, 180], "size": [16, 10]}],
  "bumpers": [{"position": [38, 118]}],
  "coins": [[44, 95]],
  "gems": [[22, 140]],
  "powerups": [{"kind": "DoubleCoins", "position": [30, 70]}],
  "portals": [{"id": "a", "color": "green", "position": [90, 120], "exit": "b", "rotationSpeed": 120}],
  "portalExits": [{"id": "b", "color": "green", "position": [54, 170]}]
})";
  if (!replace.empty()) {
    // Only the first match is replaced, so a piece that occurs twice needs enough context to pick
    // one. Both flippers share the same speed and torque, which is why some cases quote on into
    // the next line's "side": "right" to hit the left flipper.
    const auto at = t.find(replace);
    // EXPECT rather than ASSERT, because gtest's fatal assertions work only in functions returning
    // void. A piece that isn't found marks the test as failed and leaves the table unchanged.
    EXPECT_NE(at, std::string::npos) << replace;
    if (at != std::string::npos) t.replace(at, replace.size(), with);
  }
  return t;
}

std::vector<std::string> errorsOf(const std::string& text) {
  std::vector<std::string> errors;
  // The text is handed over directly; the path is what the messages are expected to begin with.
  // The table itself is dropped, since the callers look only at the errors.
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
  // The arc has centre (54, 150) and radius 50 and ends at 180 degrees, so its last x is 54 - 50 =
  // 4, which meets the left wall. The tolerance allows for rounding in the curve's points.
  EXPECT_NEAR(t->outline()->points.back().x, 4, 1e-3);
  EXPECT_EQ(t->flippers.size(), 2u);
  EXPECT_FALSE(t->flippers[1].left);
  EXPECT_EQ(t->launcher.max_exclude_x, 30);
  EXPECT_EQ(t->bumpers[0].radius, 4);  // the default
  EXPECT_EQ(t->portals[0].exit, "b");
  ASSERT_EQ(t->kickers.size(), 1u);
  EXPECT_EQ(t->kickers[0].points.size(), 2u);
  EXPECT_EQ(t->kickers[0].push, 140);
  // The sample mixes upper and lower case hex digits on purpose: both must read.
  EXPECT_EQ(t->theme.walls, 0x7cff9eu);
  EXPECT_EQ(t->theme.accent, 0xffb000u);
}

// `item` `n` times, comma-separated.
std::string copies(const std::string& item, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? ", " : "") + item;
  return out;
}

// `replace` is literal text of the sample, not a pattern. `expected` may be any part of a message,
// so most cases leave out the file name.
struct Broken {
  std::string replace, with, expected;
};
// Each case's text must be among the errors of the sound table changed by it.
void expectEach(const std::vector<Broken>& cases) {
  for (const Broken& c : cases) {
    const auto errors = errorsOf(table(c.replace, c.with));
    // Must be fatal, as front() below needs at least one error. It leaves only this helper: the
    // remaining cases are skipped, but the calling test carries on after the call.
    ASSERT_FALSE(errors.empty()) << c.expected;
    bool found = false;
    // Further errors beside the expected one are tolerated here, unlike in the range test, which
    // wants exactly one.
    for (const auto& e : errors) found = found || e.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << "expected \"" << c.expected << "\", got \"" << errors.front() << "\"";
  }
}

// Every problem is reported with the file, the element (by index) and the field.
TEST(TableFile, BrokenTablesNameFileElementAndField) {
  // Some cases rest on the sample's geometry. At height 63 the inner block spans x 21.5 to 28.5,
  // so a coin at (25, 63) is inside it. The right flipper rests at 208 and rises to 150, so 230
  // would turn it the wrong way. Removing the drain takes its comma along, or the JSON would break
  // before the missing drain could be noticed. The last two fail while parsing, 1e400 because no
  // double holds it, and so name a line and column instead of a field.
  expectEach({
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
      {R"("gems": [[22, 140]])", R"("gems": [[22, 210]])", "gems[0]: (22, 210) is outside the table"},
      {R"("coins": [[44, 95]])", R"("coins": [[25, 63]])", "coins[0]: (25, 63) is inside walls[1], where the ball cannot go"},
      {R"("kind": "DoubleCoins")", R"("kind": "TripleCoins")", "powerups[0].kind: must be"},
      {R"("outer": true, )", "", "walls: no outer wall"},
      {R"("raisedAngle": 150)", R"("raisedAngle": 230)", "flippers[1].raisedAngle: a right flipper rises clockwise"},
      {R"("radius": 50, "from")", R"("radius": -5, "from")", "walls[0].points[3].arc.radius: must be greater than 0"},
      {R"("background": 2,)", R"("background": 2,,)", "tables/level07.json: line 2, column"},
      {R"("background": 2,)", R"("background": 2, "gravity": 1e400,)", "tables/level07.json: line 2, column"},
  });
}

TEST(TableFile, BrokenKickersAndColoursNameTheirField) {
  // Must match the sample's kicker character for character, as it is also the text searched for.
  const std::string kicker = R"({"points": [[80, 60], [92, 40]], "push": 140})";
  auto kickers = [](const std::string& list) { return R"("kickers": [)" + list + "]"; };
  // Each case should break one rule only. The nine points lie about 1.41 apart, so their count is
  // wrong but not their spacing. "7CFF9E0" is as long as a proper colour but lacks the "#".
  // 16756736 is the very value of #ffb000, yet a number is refused where a string is expected.
  expectEach({
      {kicker, R"({"points": [[80, 60]]})", "kickers[0].points: needs 2 to 8 points, has 1"},
      {kicker, R"({"points": [[80, 60], [81, 59], [82, 58], [83, 57], [84, 56], [85, 55], [86, 54], [87, 53], [88, 52]]})",
       "kickers[0].points: needs 2 to 8 points, has 9"},
      {kicker, R"({"points": [[80, 60], [80.5, 60], [92, 40]]})",
       "kickers[0].points[1]: lies 0.5 from the point before, at least 1"},
      {kicker, R"({"points": [[80, 60], {"arc": {"center": [54, 150], "radius": 5, "from": 0, "to": 90}}]})",
       "kickers[0].points[1]: expected a point [x, y], found object"},
      {kicker, R"({"points": [[80, 60], [106, 40]]})", "kickers[0].points[1]: (106, 40) is outside the table"},
      {kicker, R"({"points": [[80, 60], [1e39, 40]]})",
       "kickers[0].points[1]: (1e+39, 40) is outside the table and its margin"},
      {kicker, R"({"push": 140})", "kickers[0].points: missing"},
      {kicker, R"({"points": [[80, 60], [92, 40]], "push": 0})",
       "kickers[0].push: must be greater than 0 and at most 1000"},
      {kicker, R"({"points": [[80, 60], [92, 40]], "push": 1e39})", "kickers[0].push: must be greater than 0"},
      {kicker, R"({"points": [[80, 60], [92, 40]], "side": "left"})", "kickers[0].side: unknown field"},
      {kickers(kicker), kickers(copies(kicker, 41)), "kickers: at most 40, has 41"},
      {kickers(kicker), R"("kickers": {})", "kickers: expected array, found object"},
      {R"("#7CFF9E")", R"("#7CFF9")", R"(theme.walls: expected a colour "#RRGGBB", found "#7CFF9")"},
      {R"("#7CFF9E")", R"("7CFF9E0")", R"(theme.walls: expected a colour "#RRGGBB", found "7CFF9E0")"},
      {R"("#ffb000")", R"("#ffb00g")", R"(theme.accent: expected a colour "#RRGGBB", found "#ffb00g")"},
      {R"("#ffb000")", "16756736", R"(theme.accent: expected a colour "#RRGGBB", found number)"},
      {R"("accent": "#ffb000")", R"("accent": "#ffb000", "floor": "#000000")", "theme.floor: unknown field"},
  });
}

// What the ball goes for stays in sight: out from under each part of the HUD, and off the
// portals and bumpers that would hide it.
TEST(TableFile, NothingTheBallGoesForLiesUnderTheHudOrOnAPortalOrBumper) {
  // An item's size counts, not just its centre: the gem at (38, 124) is 6 from the middle of a
  // bumper of radius 4 and is still refused. The exit centred at height 141 would reach up to 146
  // lying flat, but 149 once turned. Where a good coin is kept in front of the bad one, the case
  // also checks the index.
  expectEach({
      {R"("coins": [[44, 95]])", R"("coins": [[44, 95], [20, 185]])", "coins[1]: (20, 185) lies under the HUD's score"},
      {R"("coins": [[44, 95]])", R"("coins": [[14, 176]])", "coins[0]: (14, 176) lies under the HUD's score multiplier"},
      {R"("gems": [[22, 140]])", R"("gems": [[74, 176]])", "gems[0]: (74, 176) lies under the HUD's gems counter"},
      {R"("gems": [[22, 140]])", R"("gems": [[22, 146.5]])", "gems[0]: (22, 146.5) lies under the HUD's chest bar"},
      {R"("coins": [[44, 95]])", R"("coins": [[88, 158]])", "coins[0]: (88, 158) lies under the HUD's chest bar"},
      {R"("position": [30, 70]})", R"("position": [22, 166]})",
       "powerups[0].position: (22, 166) lies under the HUD's triple-score badge"},
      {R"("position": [54, 170]})", R"("position": [86, 184]})",
       "portalExits[0].position: (86, 184) lies under the HUD's coins counter"},
      {R"("position": [90, 120], "exit")", R"("position": [90, 8], "exit")",
       "portals[0].position: (90, 8) lies under the HUD's level label"},
      {R"({"position": [38, 118]})", R"({"position": [20, 8]})", "bumpers[0].position: (20, 8) lies under the HUD's lives"},
      {R"("center": [54, 180], "size": [16, 10])", R"("center": [54, 155], "size": [16, 10])",
       "exits[0]: (54, 155) lies under the HUD's chest bar"},
      // Turned a quarter, the exit reaches 8 up and down instead of 5.
      {R"("center": [54, 180], "size": [16, 10])", R"("center": [54, 141], "size": [16, 10], "angle": 90)",
       "exits[0]: (54, 141) lies under the HUD's chest bar"},
      {R"("coins": [[44, 95]])", R"("coins": [[90, 126]])", "coins[0]: (90, 126) lies on portals[0]"},
      {R"("gems": [[22, 140]])", R"("gems": [[38, 124]])", "gems[0]: (38, 124) lies on bumpers[0]"},
      {R"("position": [30, 70]})", R"("position": [54, 165]})", "powerups[0].position: (54, 165) lies on portalExits[0]"},
  });
  // Just clear: below the chest bar, beside a bumper, and beside the double-coins badge.
  std::string t = table(R"("gems": [[22, 140]])", R"("gems": [[22, 145.8], [38, 124.4]])");
  const std::string coins = R"("coins": [[44, 95]])";
  // table() makes one swap only, so the second is done by hand. The first touched nothing but the
  // gems, so the coins are still there to be found.
  t.replace(t.find(coins), coins.size(), R"("coins": [[44, 95], [76.8, 163]])");
  std::vector<std::string> errors;
  EXPECT_TRUE(readTable("tables/level07.json", t, errors)) << (errors.empty() ? "" : errors.front());
}


// Numbers that a double holds but a float or the physics do not, and counts without an end:
// each is refused with its field before it can become infinity, a chain past the world or an
// arc of millions of points.
TEST(TableFile, EveryNumberAndCountHasARange) {
  const std::string arc = R"("radius": 50, "from": 0, "to": 180)";
  // 1e39 fits a double but exceeds the largest float, about 3.4e38. Other cases have fields that
  // are fine alone and fail together: from -20 to 400 is within the angle range but turns 420
  // degrees, a flipper going from -28 to 200 turns 228, and excluding -89 to 89 leaves 2 of 180,
  // about 1%. The 501 copies of a pair make 1002 points, just past the limit of 1000.
  const struct {
    std::string replace, with, expected;
  } cases[] = {
      {R"("length": 15, "restAngle": -28)", R"("length": 1e39, "restAngle": -28)",
       "flippers[0].length: must be 4 to 40, is 1e+39"},
      {R"("length": 15, "restAngle": -28)", R"("length": 2, "restAngle": -28)", "flippers[0].length: must be 4 to 40"},
      {arc, R"("radius": 1e39, "from": 0, "to": 180)", "walls[0].points[3].arc.radius: must be greater than 0 and at most 250"},
      {R"("restAngle": -28)", R"("restAngle": 1e100)", "flippers[0].restAngle: must be -360 to 360, is 1e+100"},
      {R"("raisedAngle": 30)", R"("raisedAngle": 200)", "flippers[0].raisedAngle: a flipper turns at most 180 degrees"},
      {"[[20, 60], [30, 60]", "[[1e23, 60], [30, 60]", "walls[1].points[0]: (1e+23, 60) is outside the table and its margin"},
      {"[[20, 60], [30, 60]", "[[20, -11], [30, 60]", "walls[1].points[0]: (20, -11) is outside the table"},
      {arc, R"("radius": 50, "from": 0, "to": 1e9)", "walls[0].points[3].arc.to: must be -720 to 720, is 1e+09"},
      {arc, R"("radius": 50, "from": 0, "to": 4294967296)", "walls[0].points[3].arc.to: must be -720 to 720"},
      {arc, R"("radius": 50, "from": -20, "to": 400)", "walls[0].points[3].arc.to: the arc turns 420 degrees, at most 360"},
      {arc, R"("radius": 90, "from": 0, "to": 180)", "walls[0].points[3].arc: reaches (144, 150), outside the table"},
      {"[[20, 60], [30, 60], [25, 70]]", "[" + copies("[20, 60], [30, 60]", 501) + "]",
       "walls[1].points: makes more than 1000 points"},
      {R"("background": 2,)", R"("background": 2, "gravity": 1e39,)", "gravity: must be 10 to 2000, is 1e+39"},
      {R"("background": 2,)", R"("background": 2, "gravity": 0,)", "gravity: must be 10 to 2000, is 0"},
      {R"({"closed": true, "points")", R"({"closed": true, "bounce": 1e39, "points")", "walls[1].bounce: must be 0 to 2"},
      {R"({"closed": true, "points")", R"({"closed": true, "bounce": -0.5, "points")", "walls[1].bounce: must be 0 to 2, is -0.5"},
      {R"({"closed": true, "points")", R"({"closed": true, "friction": -1, "points")", "walls[1].friction: must be 0 to 1"},
      {R"({"position": [38, 118]})", R"({"position": [38, 118], "push": 1e39})",
       "bumpers[0].push: must be greater than 0 and at most 1000"},
      {R"({"position": [38, 118]})", R"({"position": [38, 118], "radius": 0.1})", "bumpers[0].radius: must be 0.5 to 20"},
      {R"("y_boost": 280)", R"("y_boost": 1e39)", "launcher.y_boost: must be -1000 to 1000, is 1e+39"},
      {R"("min_exclude_x": -30, "max_exclude_x": 30)", R"("min_exclude_x": -89, "max_exclude_x": 89)",
       "launcher.min_exclude_x: the excluded speeds (-89, 89) leave less than 5% of -90 to 90"},
      {R"("maxTorque": 30000000},
    {"side": "right")",
       R"("maxTorque": 1e39},
    {"side": "right")",
       "flippers[0].maxTorque: must be greater than 0 and at most 1e+09"},
      {R"("rotationSpeed": 120)", R"("rotationSpeed": 100000)", "portals[0].rotationSpeed: must be -3600 to 3600"},
      {R"("size": [34, 10]})", R"("size": [34, 1e39]})", "drain.size: both sides must be 0.5 to 250"},
      {R"("exits": [{"center": [54, 180], "size": [16, 10]}])",
       R"("exits": [)" + copies(R"({"center": [54, 180], "size": [16, 10]})", 5000) + "]", "exits: at most 10, has 5000"},
      {R"("coins": [[44, 95]])", R"("coins": [)" + copies("[44, 95]", 501) + "]", "coins: at most 500, has 501"},
  };
  for (const auto& c : cases) {
    const auto errors = errorsOf(table(c.replace, c.with));
    ASSERT_FALSE(errors.empty()) << c.expected;
    // One value out of range is one line: nothing that depends on it is reported as well.
    EXPECT_EQ(errors.size(), 1u) << c.expected;
    EXPECT_NE(errors.front().find(c.expected), std::string::npos)
        << "expected \"" << c.expected << "\", got \"" << errors.front() << "\"";
  }
}

// The edges of the ranges belong to them: a table at every limit reads.
TEST(TableFile, ValuesAtTheEdgesOfTheRangesAreAccepted) {
  std::string t = table(R"("background": 2,)", R"("background": 5, "gravity": 2000,)");
  // The swaps add up in one text, so each piece searched for must survive those before it. The
  // flipper turns exactly 180 degrees, the kicker's first two points are exactly 1 apart, and the
  // added wall joins opposite corners of the margin. The bumper grown to radius 20 still clears
  // the coin at (44, 95), about 23.8 from its centre.
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {R"("length": 15, "restAngle": -28, "raisedAngle": 30)", R"("length": 40, "restAngle": -180, "raisedAngle": 0)"},
           {R"({"closed": true, "points")", R"({"points": [[-10, -10], [118, 202]]}, {"closed": true, "points")"},
           {R"({"position": [38, 118]})", R"({"position": [38, 118], "radius": 20, "push": 1000})"},
           {R"("rotationSpeed": 120)", R"("rotationSpeed": -3600)"},
           {R"([[80, 60], [92, 40]], "push": 140)", R"([[80, 60], [80, 61], [92, 40]], "push": 1000)"},
           {R"("min_exclude_x": -30, "max_exclude_x": 30)", R"("min_exclude_x": -80, "max_exclude_x": 80)"},
       }) {
    const auto at = t.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    t.replace(at, from.size(), to);
  }
  std::vector<std::string> errors;
  EXPECT_TRUE(readTable("tables/level07.json", t, errors)) << (errors.empty() ? "" : errors.front());
}

TEST(TableFile, EveryProblemOfOneFileIsReportedNotJustTheFirst) {
  const std::string broken = table(R"("background": 2,)", R"("background": 9, "extra": 1,)");
  const auto errors = errorsOf(broken);
  ASSERT_EQ(errors.size(), 2u);
  // Unknown elements come first although "background" stands earlier in the text: the order of the
  // errors is not the order of the file.
  EXPECT_NE(errors[0].find("extra: unknown element"), std::string::npos);
  EXPECT_NE(errors[1].find("background: must be 1 to 5, is 9"), std::string::npos);
}

TEST(TableFile, TheGamesTablesAreSoundAndEveryLevelHasOne) {
  const auto root = platform::Assets::defaultRoot();
  const auto errors = pinrise::content::checkTables(root);
  // front() is reached only when the check fails, and then there is an error to show. Where a
  // missing table is the failure, the list could be empty, hence the longer form in the tests
  // above.
  EXPECT_TRUE(errors.empty()) << errors.front();
  for (int level = 1; level <= 40; ++level)
    EXPECT_TRUE(std::filesystem::exists(pinrise::content::tableFileForLevel(root, level))) << level;
}

TEST(TableFile, AFolderWithoutTablesIsAnError) {
  const auto dir = testing_support::uniqueTempPath("pinrise-no-tables");
  // The folder has to exist, so that the error is about its having no tables in it.
  std::filesystem::create_directories(dir / "tables");
  const auto errors = pinrise::content::checkTables(dir);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no table files"), std::string::npos);
}

}  // namespace
