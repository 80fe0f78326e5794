#pragma once
// A level table as its file describes it: `assets/tables/levelNN.json`, world units with the
// origin at the table's lower left corner (the table is 108 x 192). Reading checks everything a
// scene builder relies on and names every problem with the file, the element and the field.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace pinrise::content {

struct TableWall {
  std::vector<platform::Vec2> points;  // arcs already turned into points
  bool closed = false;
  bool outer = false;  // the table's outline; exactly one wall is
  float bounce = 0.25f;
  float friction = 0.1f;
  bool accent = false;  // drawn in the table's accent colour (lane guides)
};

// A wall that kicks: a ball striking one of its segments leaves along that segment's normal,
// away from the side it struck, at `push`.
struct TableKicker {
  std::vector<platform::Vec2> points;
  float push = 150;  // units per second
};

// The colours of the walls' picture, 0xRRGGBB; a table that names none keeps the game's own.
struct TableTheme {
  std::optional<uint32_t> walls, accent;
};

struct TableFlipper {
  bool left = true;
  platform::Vec2 pivot;
  float length = 16;
  float restAngle = 0, raisedAngle = 0;  // degrees, counter-clockwise from pointing right
  float speed = 1800;                    // how fast it rises, degrees per second
  float maxTorque = 0;
};

struct TableLauncher {
  platform::Vec2 position;
  float min_x_boost = 0, max_x_boost = 0, y_boost = 0, min_exclude_x = 0, max_exclude_x = 0;
};

struct TableBox {
  platform::Vec2 center, size;
  float angle = 0;
};

struct TableBumper {
  platform::Vec2 position;
  float radius = 4;  // the trigger area; the cap drawn is a little smaller
  float push = 120;  // speed the ball leaves with, units per second
};

struct TablePowerup {
  std::string kind;  // "ExtraLife", "DoubleCoins" or "TripleScore", the pickups' tags
  platform::Vec2 position;
};

struct TablePortal {
  std::string id, color;  // "green", "blue" or "red"
  platform::Vec2 position;
  std::string exit;       // the id of another portal or of a portal exit
  int rotationSpeed = 90;
};

struct TablePortalExit {
  std::string id, color;
  platform::Vec2 position;
};

struct Table {
  std::string file;
  int background = 1;
  float gravity = 0;  // 0: the game's default
  TableTheme theme;
  std::vector<TableWall> walls;
  std::vector<TableKicker> kickers;
  std::vector<TableFlipper> flippers;
  TableLauncher launcher;
  TableBox drain;
  std::vector<TableBox> exits;
  std::vector<TableBumper> bumpers;
  std::vector<platform::Vec2> coins, gems;
  std::vector<TablePowerup> powerups;
  std::vector<TablePortal> portals;
  std::vector<TablePortalExit> portalExits;

  const TableWall* outline() const;
};

inline constexpr float kTableWidth = 108, kTableHeight = 192;
inline constexpr float kBallRadius = 2.8f;

// The sizes the level draws its pickups and portals at, in world units.
inline constexpr platform::Vec2 kCoinArt{4.4f, 4.4f}, kGemArt{4.6f, 4.6f}, kPowerupArt{6, 6}, kPortalArt{9, 9},
    kPortalExitArt{6, 6};
// How far each element reaches from its position as the level draws it (half its picture, a
// bumper's trigger area): the checker keeps that much clear of the HUD and of portals and bumpers.
inline constexpr float kCoinReach = kCoinArt.x / 2, kGemReach = kGemArt.x / 2, kPowerupReach = kPowerupArt.x / 2,
                       kPortalReach = kPortalArt.x / 2, kPortalExitReach = kPortalExitArt.x / 2;

// What a table may ask for. Each number and count has a finite range, so that whatever passes
// the reader builds a scene the physics can run: a float that overflows, a chain that reaches
// past the world or an arc of millions of points never gets that far. The ranges leave a dense
// table plenty of room; assets/tables/README.md lists them.
namespace limits {
inline constexpr double kMargin = 10;  // how far outside the visible table a position may lie
inline constexpr double kMinX = -kMargin, kMaxX = kTableWidth + kMargin;
inline constexpr double kMinY = -kMargin, kMaxY = kTableHeight + kMargin;
inline constexpr double kMaxGravity = 2000, kMinGravity = 10;
inline constexpr double kMaxBounce = 2, kMaxFriction = 1;
inline constexpr double kMaxArcRadius = 250, kMaxAngle = 720, kMaxArcSweep = 360;
inline constexpr std::size_t kMaxWallPoints = 1000;  // after arcs became points
inline constexpr double kMinFlipperLength = 4, kMaxFlipperLength = 40;
inline constexpr double kMaxFlipperAngle = 360, kMaxFlipperTravel = 180;
inline constexpr double kMaxFlipperSpeed = 10000, kMaxFlipperTorque = 1e9;
inline constexpr double kMaxLaunchSpeed = 1000;
inline constexpr double kMinAllowedLaunchShare = 0.05;  // of [min_x_boost, max_x_boost]
inline constexpr double kMinBoxSide = 0.5, kMaxBoxSide = 250, kMaxBoxAngle = 360;
inline constexpr double kMinBumperRadius = 0.5, kMaxBumperRadius = 20, kMaxBumperPush = 1000;
inline constexpr int kMaxRotationSpeed = 3600;
inline constexpr double kMaxKickerPush = 1000, kMinKickerSegment = 1;
inline constexpr std::size_t kMaxKickerPoints = 8;
inline constexpr std::size_t kMaxWalls = 100, kMaxKickers = 40, kMaxFlippers = 8, kMaxExits = 10, kMaxBumpers = 100, kMaxCoins = 500,
                             kMaxGems = 200, kMaxPowerups = 50, kMaxPortals = 20, kMaxPortalExits = 20;
}  // namespace limits

// Reads one table. Every problem is appended to `errors` as "FILE: FIELD: REASON"; the table is
// returned only when there were none.
std::optional<Table> readTable(const std::filesystem::path& file, const std::string& text,
                               std::vector<std::string>& errors);
std::optional<Table> loadTable(const std::filesystem::path& file, std::vector<std::string>& errors);

// The file a level scene is built from: its own levelNN.json, or, until every level has one, the
// table of an earlier level in turn.
std::filesystem::path tableFileForLevel(const std::filesystem::path& assetsRoot, int level);

// Checks every levelNN.json under `assetsRoot`/tables; the errors of all, and one if there are no
// tables at all.
std::vector<std::string> checkTables(const std::filesystem::path& assetsRoot);

// Whether `p` lies inside the closed outline `points`.
bool insidePolygon(const std::vector<platform::Vec2>& points, platform::Vec2 p);

}  // namespace pinrise::content
