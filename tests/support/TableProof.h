#pragma once
// The proof of a table: one level scene played by the autoplayer, headless, for a span of game
// time, with everything a table must never do counted as it happens (checked on every physics
// step) and what the play looked like recorded for the table report.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace pinrise::content {
struct Table;
}

namespace testing_support {

struct Segment {
  platform::Vec2 a, b;
};

// Every straight piece of the table the ball must never cross: each wall's and each kicker's.
std::vector<Segment> wallSegments(const pinrise::content::Table& table);

// Whether the moves p -> q and the segment a -> b cross (touching ends do not count).
bool segmentsCross(platform::Vec2 p, platform::Vec2 q, platform::Vec2 a, platform::Vec2 b);

enum class DrainSide { Centre, LeftOutlane, RightOutlane };

struct TableFaults {
  int escapes = 0;          // steps with the ball's centre outside the table's outline
  int throughWalls = 0;     // steps whose move crossed a wall
  int throughFlippers = 0;  // steps ending with the ball's centre inside a flipper
  int throughBumpers = 0;   // steps ending deep inside a bumper
  int restsOutOfReach = 0;  // times the ball lay still out of the flippers' reach for four seconds
  // The first fault, with its game time and the ball's place, for the failure message.
  std::string first;

  int total() const { return escapes + throughWalls + throughFlippers + throughBumpers + restsOutOfReach; }
};

struct TableRun {
  int level = 0;
  uint64_t seed = 0;
  double played = 0;            // game seconds
  bool cleared = false;
  double clearTime = 0;         // game seconds from the scene's start to the exit
  std::vector<DrainSide> drains;
  std::vector<double> ballLives;  // each ball from its launch to its drain, and the last one until the run ended
  int bumperHits = 0;
  int kickerHits = 0;
  TableFaults faults;
};

// The levels that have a table file of their own, `tables/levelNN.json` under `assetsRoot`.
std::vector<int> levelsWithTables(const std::filesystem::path& assetsRoot);

// Plays level scene "Level<level>" with the autoplayer until an exit is reached or `seconds` of
// game time have passed. Lives never run out, and the flipper lesson counts as done.
TableRun playTable(int level, uint64_t seed, double seconds);

}  // namespace testing_support
