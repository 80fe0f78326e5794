/*
 * Turns the JSON text of a pinball table into a Table, or into a list of errors that name the
 * place in the file where each problem lies. The field arrays tie keys to struct members and their
 * ranges; readTable runs them through one RecordReader, section by section, and then compares the
 * filled sections with each other: portal targets, the outline, the HUD and overlaps. Reading goes
 * on past a bad value, so one run reports many problems, and the Table is handed out only if the
 * error list has not grown. The comparisons must come last, because they need the lists and the
 * set of portal ids filled. Under the reader sit the choice of a level's file and a check of the
 * whole tables folder.
 */
#include "content/TableFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "content/HudAreas.h"
#include "content/JsonFile.h"
#include "content/RecordReader.h"
#include "platform/Json.h"

namespace pinrise::content {

using platform::JsonValue;
using platform::Vec2;

// The pointer leads into walls, so it holds only while that list is left unchanged. It is null
// when no wall is marked outer, and callers have to test for that.
const TableWall* Table::outline() const {
  for (const TableWall& w : walls)
    if (w.outer) return &w;
  return nullptr;
}

// Counts the edges that a ray from p towards larger x crosses; an odd count means inside. In the
// square (0,0), (4,0), (4,4), (0,4), the point (1,2) crosses the edge at x = 4 but not the one at
// x = 0: one flip, inside.
bool insidePolygon(const std::vector<Vec2>& points, Vec2 p) {
  bool inside = false;
  // j trails i by one and starts at the last point, so the closing edge is tested without the
  // first point being repeated. With no points the loop body does not run and the answer is false.
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[i], b = points[j];
    // The height test comes first and also guards the division: it passes only when a.y and b.y
    // differ. A corner exactly at p's height counts as below it, so a ray through a corner where
    // the outline goes on upwards is counted once, not twice.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

namespace {

// Arcs become points about this far apart along the curve.
constexpr float kArcStep = 2.5f;
// Where a position may lie: the table and its margin.
constexpr Bounds kTableX = between(limits::kMinX, limits::kMaxX), kTableY = between(limits::kMinY, limits::kMaxY);
// Portals and portal exits share one set of ids, which portals lead to.
constexpr std::string_view kPortalIds = "portal ids";

// The order matters: flipperFields takes index 0 as the left side.
const char* const flipperSides[] = {"left", "right"};
const char* const powerupKinds[] = {"ExtraLife", "DoubleCoins", "TripleScore"};
const char* const portalColors[] = {"green", "blue", "red"};

// Takes doubles, so that callers can test a value before they narrow it to float.
bool inTable(double x, double y) { return RecordReader::within(x, kTableX) && RecordReader::within(y, kTableY); }

// Built from the same limits that inTable tests, so the message and the test cannot drift apart.
// Both point and arc end their errors with it.
std::string outsideText() {
  return "outside the table and its margin (" + RecordReader::text(limits::kMinX) + " to " +
         RecordReader::text(limits::kMaxX) + ", " + RecordReader::text(limits::kMinY) + " to " +
         RecordReader::text(limits::kMaxY) + ")";
}

// A position [x, y]: within the table and its margin.
bool point(RecordReader& r, const JsonValue& v, const std::string& at, Vec2& out) {
  // The shape is settled before a number is asked for: exactly two items, both numbers.
  if (!v.isArray() || v.items().size() != 2 || !v.items()[0].isNumber() || !v.items()[1].isNumber()) {
    r.error(at, std::string("expected a point [x, y], found ") +
                    (v.isArray() ? "an array of " + std::to_string(v.items().size()) : JsonValue::kindName(v.kind())));
    return false;
  }
  // Kept as double until the range test has passed; a number too large for a float is refused
  // before the cast.
  const double x = v.items()[0].asNumber(), y = v.items()[1].asNumber();
  if (!inTable(x, y)) {
    r.error(at, "(" + RecordReader::text(x) + ", " + RecordReader::text(y) + ") is " + outsideText());
    return false;
  }
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

// Makes point usable as a field of any record type. The member pointer is captured by value, so
// the same code fills a box's center, a flipper's pivot or a bumper's position.
template <class R>
Field<R> pointField(std::string_view key, Vec2 R::*member) {
  return Field<R>::custom(key, [member](RecordReader& r, const JsonValue& v, const std::string& at, R& out) {
    return point(r, v, at, out.*member);
  });
}

// Angles are in degrees, counter-clockwise from the x axis. A to below from is allowed and runs
// the arc clockwise.
struct Arc {
  Vec2 center;
  float radius = 0, from = 0, to = 0;
};

// Each angle has its own limit here, but two angles that pass can still lie too far apart; arc
// tests the turn between them afterwards.
const Field<Arc> arcFields[] = {
    pointField("center", &Arc::center),
    Field<Arc>::number("radius", &Arc::radius, greaterThan(0, limits::kMaxArcRadius)),
    Field<Arc>::number("from", &Arc::from, between(-limits::kMaxAngle, limits::kMaxAngle)),
    Field<Arc>::number("to", &Arc::to, between(-limits::kMaxAngle, limits::kMaxAngle)),
};

// An item of a wall's points that is an arc: {"arc": {"center", "radius", "from", "to"}}.
void arc(RecordReader& r, const JsonValue& item, const std::string& at, std::vector<Vec2>& out) {
  // This function returns no result. It reports to r, and wallPoints notices by the error count,
  // so points added before a failure are thrown away with the wall.
  r.onlyKnown(item, at, {"arc"});
  const JsonValue* a = r.need(item, at, "arc", JsonValue::Kind::Object);
  if (!a) return;
  const std::string p = RecordReader::field(at, "arc");
  Arc arc;
  // All four values are needed to place even one point, so a single bad one ends the arc.
  if (!r.read(*a, p, arcFields, arc).all()) return;
  // The sign keeps the direction: from 0 to 90 gives +90, from 90 to 0 gives -90, and the points
  // follow in that order along the wall.
  const double sweep = static_cast<double>(arc.to) - arc.from;
  if (std::abs(sweep) > limits::kMaxArcSweep) {
    r.error(RecordReader::field(p, "to"), "the arc turns " + RecordReader::text(std::abs(sweep)) +
                                              " degrees, at most " + RecordReader::text(limits::kMaxArcSweep));
    return;
  }
  // The sweep and radius are bounded, so the count is too: a full turn of the largest radius
  // makes a few hundred points.
  const double length = std::abs(sweep) * std::numbers::pi / 180.0 * arc.radius;
  // A quarter turn of radius 5 is about 7.85 long; divided by 2.5 and rounded up that is 4 steps,
  // so 5 points. The minimum of 2 steps gives even a tiny arc a point between its ends.
  const int n = std::max(2, static_cast<int>(std::ceil(length / kArcStep)));
  // Both ends are added, and nothing merges equal neighbours: a plain point written where the arc
  // starts puts that spot in the wall twice.
  for (int i = 0; i <= n; ++i) {
    const double rad = (arc.from + sweep * i / n) * std::numbers::pi / 180.0;
    const double x = arc.center.x + arc.radius * std::cos(rad), y = arc.center.y + arc.radius * std::sin(rad);
    // A centre inside the table says nothing about the curve around it, so each computed point is
    // tested. The first one outside ends the arc, which gives one error instead of dozens.
    if (!inTable(x, y)) {
      r.error(p, "reaches (" + RecordReader::text(x) + ", " + RecordReader::text(y) + "), " + outsideText());
      return;
    }
    out.push_back({static_cast<float>(x), static_cast<float>(y)});
  }
}

// A wall's points, where an item may also be an arc.
bool wallPoints(RecordReader& r, const JsonValue& list, const std::string& where, TableWall& wall) {
  if (!r.expect(list, where, JsonValue::Kind::Array)) return false;
  std::vector<Vec2>& out = wall.points;
  // Errors are counted rather than collected from return values because arc gives none back.
  const std::size_t before = r.errorCount();
  for (std::size_t i = 0; i < list.items().size(); ++i) {
    const JsonValue& item = list.items()[i];
    const std::string p = RecordReader::index(where, i);
    if (item.isObject()) {
      arc(r, item, p, out);
    } else if (Vec2 v; point(r, item, p, v)) {
      out.push_back(v);
    }
    // Tested after each item, not once at the end, so a long list stops growing soon after the
    // limit; it can overshoot by no more than the points of one arc.
    if (out.size() > limits::kMaxWallPoints) {
      r.error(where, "makes more than " + std::to_string(limits::kMaxWallPoints) + " points");
      return false;
    }
  }
  // Comes before the test for too few points, so a wall whose points were refused is not also told
  // that it has too few.
  if (r.errorCount() != before) return false;
  if (out.size() < 2) {
    r.error(where, "needs at least 2 points, has " + std::to_string(out.size()));
    return false;
  }
  return true;
}

// The sides are full width and height, not halves; checkHudAreas does its own halving.
bool boxSize(RecordReader& r, const JsonValue& size, const std::string& at, TableBox& out) {
  if (!size.isArray() || size.items().size() != 2 || !size.items()[0].isNumber() || !size.items()[1].isNumber()) {
    r.error(at, "expected [width, height]");
    return false;
  }
  const double w = size.items()[0].asNumber(), h = size.items()[1].asNumber();
  constexpr Bounds side = between(limits::kMinBoxSide, limits::kMaxBoxSide);
  if (!RecordReader::within(w, side) || !RecordReader::within(h, side)) {
    r.error(at, "both sides must be " + RecordReader::text(limits::kMinBoxSide) + " to " +
                    RecordReader::text(limits::kMaxBoxSide) + ", are " + RecordReader::text(w) + " and " +
                    RecordReader::text(h));
    return false;
  }
  out.size = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

const Field<TableBox> boxFields[] = {
    pointField("center", &TableBox::center),
    Field<TableBox>::number("angle", &TableBox::angle, between(-limits::kMaxBoxAngle, limits::kMaxBoxAngle)).optional(),
    Field<TableBox>::custom("size", boxSize),
};

// The angle is optional and so not asked for here. Without a center and a size the box has no
// place or extent, and the caller for exits drops it.
bool box(RecordReader& r, const JsonValue& object, const std::string& at, TableBox& out) {
  return r.read(object, at, boxFields, out).has({"center", "size"});
}

// The keys marked apart are only named here; readTable fetches each of them with a call of its
// own. A new section of the file needs both.
const Field<Table> topFields[] = {
    Field<Table>::whole("background", &Table::background, between(1, 5)),
    Field<Table>::number("gravity", &Table::gravity, between(limits::kMinGravity, limits::kMaxGravity)).optional(),
    Field<Table>::apart("theme"),    Field<Table>::apart("kickers"),
    Field<Table>::apart("walls"),    Field<Table>::apart("flippers"), Field<Table>::apart("launcher"),
    Field<Table>::apart("drain"),    Field<Table>::apart("exits"),    Field<Table>::apart("bumpers"),
    Field<Table>::apart("coins"),    Field<Table>::apart("gems"),     Field<Table>::apart("powerups"),
    Field<Table>::apart("portals"),  Field<Table>::apart("portalExits"),
};

// Whether closed, outer and the number of points fit together is judged in readWalls, once the
// whole wall has been read, so the order of these entries does not matter.
const Field<TableWall> wallFields[] = {
    Field<TableWall>::flag("closed", &TableWall::closed).optional(),
    Field<TableWall>::flag("outer", &TableWall::outer).optional(),
    Field<TableWall>::number("bounce", &TableWall::bounce, between(0, limits::kMaxBounce)).optional(),
    Field<TableWall>::number("friction", &TableWall::friction, between(0, limits::kMaxFriction)).optional(),
    Field<TableWall>::flag("accent", &TableWall::accent).optional(),
    Field<TableWall>::custom("points", wallPoints),
};

// A kicker's points: plain points, no arcs, each segment long enough to have a normal.
bool kickerPoints(RecordReader& r, const JsonValue& list, const std::string& where, TableKicker& kicker) {
  if (!r.expect(list, where, JsonValue::Kind::Array)) return false;
  const std::size_t n = list.items().size();
  if (n < 2 || n > limits::kMaxKickerPoints) {
    r.error(where, "needs 2 to " + std::to_string(limits::kMaxKickerPoints) + " points, has " + std::to_string(n));
    return false;
  }
  // After a problem the loop goes on, so that further bad points are reported too, but the wall
  // face as a whole is refused.
  bool fine = true;
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 v;
    const std::string at = RecordReader::index(where, i);
    if (!point(r, list.items()[i], at, v)) {
      fine = false;
      continue;
    }
    // The test of fine must come first. If point 0 was refused, the list is still empty when point
    // 1 arrives and back() would have nothing to return; if a later one was refused, back() would
    // be an older point than the one before. So after the first problem no more distances are
    // measured.
    if (fine && i > 0 && (v - kicker.points.back()).length() < limits::kMinKickerSegment) {
      r.error(at, "lies " + RecordReader::text((v - kicker.points.back()).length()) + " from the point before, at least " +
                      RecordReader::text(limits::kMinKickerSegment));
      fine = false;
    }
    kicker.points.push_back(v);
  }
  return fine;
}

const Field<TableKicker> kickerFields[] = {
    Field<TableKicker>::custom("points", kickerPoints),
    Field<TableKicker>::number("push", &TableKicker::push, greaterThan(0, limits::kMaxKickerPush)).optional(),
};

// "#RRGGBB".
bool colour(RecordReader& r, const JsonValue& v, const std::string& at, std::optional<uint32_t>& out) {
  // The cast is required: isxdigit is undefined for a negative char, which a byte of a non-ASCII
  // letter can be.
  const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  // The length is tested before the first character is looked at, so an empty string goes straight
  // to the error.
  if (!v.isString() || v.asString().size() != 7 || v.asString()[0] != '#' ||
      !std::all_of(v.asString().begin() + 1, v.asString().end(), hex)) {
    r.error(at, "expected a colour \"#RRGGBB\", found " +
                    (v.isString() ? "\"" + v.asString() + "\"" : std::string(JsonValue::kindName(v.kind()))));
    return false;
  }
  // Exactly six hex digits are left here, so stoul can neither throw nor overflow: "#ff8000"
  // becomes 0xff8000, with red in the highest of the three bytes.
  out = static_cast<uint32_t>(std::stoul(v.asString().substr(1), nullptr, 16));
  return true;
}

// The member is a template argument, so the lambda captures nothing. A colour that is left out
// keeps its optional empty, and tableArtSvg then draws with its own colours.
template <std::optional<uint32_t> TableTheme::*member>
Field<TableTheme> colourField(std::string_view key) {
  return Field<TableTheme>::custom(key, [](RecordReader& r, const JsonValue& v, const std::string& at, TableTheme& t) {
                                     return colour(r, v, at, t.*member);
                                   })
      .optional();
}

const Field<TableTheme> themeFields[] = {
    colourField<&TableTheme::walls>("walls"),
    colourField<&TableTheme::accent>("accent"),
};

// Each angle is only held to a range here; which way the flipper turns, and how far, depends on
// the side and is tested in readFlippers.
constexpr Bounds kFlipperAngle = between(-limits::kMaxFlipperAngle, limits::kMaxFlipperAngle);
const Field<TableFlipper> flipperFields[] = {
    Field<TableFlipper>::name("side", [](TableFlipper& f, std::size_t side) { f.left = side == 0; }, flipperSides),
    pointField("pivot", &TableFlipper::pivot),
    Field<TableFlipper>::number("length", &TableFlipper::length,
                                between(limits::kMinFlipperLength, limits::kMaxFlipperLength)),
    Field<TableFlipper>::number("restAngle", &TableFlipper::restAngle, kFlipperAngle),
    Field<TableFlipper>::number("raisedAngle", &TableFlipper::raisedAngle, kFlipperAngle),
    Field<TableFlipper>::number("speed", &TableFlipper::speed, greaterThan(0, limits::kMaxFlipperSpeed)),
    Field<TableFlipper>::number("maxTorque", &TableFlipper::maxTorque, greaterThan(0, limits::kMaxFlipperTorque)),
};

// One signed range serves all five speeds, so a launch can go either way along x. How they fit
// together is for readLauncher to judge.
constexpr Bounds kLaunchSpeed = between(-limits::kMaxLaunchSpeed, limits::kMaxLaunchSpeed);
const Field<TableLauncher> launcherFields[] = {
    pointField("position", &TableLauncher::position),
    Field<TableLauncher>::number("min_x_boost", &TableLauncher::min_x_boost, kLaunchSpeed),
    Field<TableLauncher>::number("max_x_boost", &TableLauncher::max_x_boost, kLaunchSpeed),
    Field<TableLauncher>::number("y_boost", &TableLauncher::y_boost, kLaunchSpeed),
    Field<TableLauncher>::number("min_exclude_x", &TableLauncher::min_exclude_x, kLaunchSpeed),
    Field<TableLauncher>::number("max_exclude_x", &TableLauncher::max_exclude_x, kLaunchSpeed),
};

const Field<TableBumper> bumperFields[] = {
    pointField("position", &TableBumper::position),
    Field<TableBumper>::number("radius", &TableBumper::radius,
                               between(limits::kMinBumperRadius, limits::kMaxBumperRadius)).optional(),
    Field<TableBumper>::number("push", &TableBumper::push, greaterThan(0, limits::kMaxBumperPush)).optional(),
};

const Field<TablePowerup> powerupFields[] = {
    Field<TablePowerup>::name("kind", &TablePowerup::kind, powerupKinds),
    pointField("position", &TablePowerup::position),
};

// The exit is taken as plain text because its target may come later in the file, even in the other
// list. checkPortalExits looks it up when both have been read.
const Field<TablePortal> portalFields[] = {
    Field<TablePortal>::text("id", &TablePortal::id).unique(kPortalIds),
    Field<TablePortal>::name("color", &TablePortal::color, portalColors),
    pointField("position", &TablePortal::position),
    Field<TablePortal>::text("exit", &TablePortal::exit),
    Field<TablePortal>::whole("rotationSpeed", &TablePortal::rotationSpeed,
                              between(-limits::kMaxRotationSpeed, limits::kMaxRotationSpeed)).optional(),
};

const Field<TablePortalExit> portalExitFields[] = {
    Field<TablePortalExit>::text("id", &TablePortalExit::id).unique(kPortalIds),
    Field<TablePortalExit>::name("color", &TablePortalExit::color, portalColors),
    pointField("position", &TablePortalExit::position),
};

// Walls: exactly one is the outline.
void readWalls(RecordReader& r, const JsonValue& root, Table& t) {
  // Counted from the flags, so an outer wall with a bad point is not also reported as missing.
  int outers = 0;
  r.forEachObject(root, "", "walls", limits::kMaxWalls, true, [&](const JsonValue& o, const std::string& at) {
    TableWall w;
    const FieldsRead got = r.read(o, at, wallFields, w);
    if (w.outer) ++outers;
    // Without usable points the tests below have nothing to work on, and the wall is not kept.
    if (!got.has("points")) return;
    // An outer wall that is not closed is reported but still kept, so outline() finds it and the
    // later checks can run; insidePolygon joins its last point to its first anyway.
    if (w.outer && !w.closed) r.error(RecordReader::field(at, "closed"), "the outer wall must be closed");
    // Two points joined both ways are a line with no inside.
    if (w.closed && w.points.size() < 3)
      r.error(RecordReader::field(at, "points"), "a closed wall needs at least 3 points");
    t.walls.push_back(std::move(w));
  });
  // A file with no walls key is not told that its outer wall is missing.
  if (root.find("walls") && outers != 1)
    r.error("walls", outers == 0 ? "no outer wall (one wall needs \"outer\": true)"
                                 : "more than one outer wall (" + std::to_string(outers) + ")");
}

// Flippers: a left and a right one, each rising its own way.
void readFlippers(RecordReader& r, const JsonValue& root, Table& t) {
  bool left = false, right = false;
  r.forEachObject(root, "", "flippers", limits::kMaxFlippers, true, [&](const JsonValue& o, const std::string& at) {
    TableFlipper f;
    const FieldsRead got = r.read(o, at, flipperFields, f);
    // Only a side that was really read counts as present; otherwise f.left still holds its
    // default. The conditional picks which of the two flags is set.
    if (got.has("side")) (f.left ? left : right) = true;
    const bool angles = got.has({"restAngle", "raisedAngle"});
    // For a left flipper -25 to 30 rises, for a right one 25 to -30 does. Both comparisons are
    // strict, so equal angles fail on either side.
    const bool rises = f.left ? f.raisedAngle > f.restAngle : f.raisedAngle < f.restAngle;
    const std::string raised = RecordReader::field(at, "raisedAngle");
    if (angles && !rises)
      r.error(raised, f.left ? "a left flipper rises counter-clockwise: must be above restAngle"
                             : "a right flipper rises clockwise: must be below restAngle");
    else if (angles && std::abs(f.raisedAngle - f.restAngle) > limits::kMaxFlipperTravel)
      r.error(raised, "a flipper turns at most " + RecordReader::text(limits::kMaxFlipperTravel) +
                          " degrees from restAngle, this one " +
                          RecordReader::text(std::abs(f.raisedAngle - f.restAngle)));
    t.flippers.push_back(f);
  });
  if (root.find("flippers") && (!left || !right)) r.error("flippers", "needs a left and a right flipper");
}

// The launcher: its speeds must leave some launch allowed.
void readLauncher(RecordReader& r, const JsonValue& root, Table& t) {
  const JsonValue* l = r.need(root, "", "launcher", JsonValue::Kind::Object);
  if (!l) return;
  // The values go straight into the table, so they stay there even when a test below fails; the
  // recorded error is what keeps the table from being returned.
  TableLauncher& b = t.launcher;
  const FieldsRead got = r.read(*l, "launcher", launcherFields, b);
  // The tests below compare these five with each other, so one missing value makes them
  // meaningless. The position is not needed here and is checked against the outline later.
  if (!got.has({"min_x_boost", "max_x_boost", "y_boost", "min_exclude_x", "max_exclude_x"})) return;
  // These two texts are lambdas so that they are built only when an error needs them.
  const auto excluded = [&] {
    return "the excluded speeds (" + RecordReader::text(b.min_exclude_x) + ", " + RecordReader::text(b.max_exclude_x) +
           ")";
  };
  const auto speeds = [&] { return RecordReader::text(b.min_x_boost) + " to " + RecordReader::text(b.max_x_boost); };
  // The excluded speeds are an open interval: its two ends are themselves allowed. With speeds 2
  // to 6, excluding (1, 7) leaves nothing and is caught by the second test. Excluding (2, 7) still
  // allows exactly 2, so it passes that test and reaches the third, which finds 0 of 4 left.
  if (b.min_x_boost > b.max_x_boost) {
    r.error("launcher.max_x_boost", "is below min_x_boost");
  } else if (b.min_exclude_x < b.min_x_boost && b.max_x_boost < b.max_exclude_x) {
    r.error("launcher.min_exclude_x",
            excluded() + " cover every speed from " + speeds() + ": no launch speed is allowed");
  } else if (const double range = static_cast<double>(b.max_x_boost) - b.min_x_boost; range > 0) {
    // The launch draws again until it misses the excluded speeds; when they leave a sliver
    // of the range, that takes millions of draws.
    const double covered = std::max(0.0, std::min<double>(b.max_x_boost, b.max_exclude_x) -
                                             std::max<double>(b.min_x_boost, b.min_exclude_x));
    // With speeds -10 to 10 and (-4, 4) excluded, 8 of 20 are covered and 60% is left. An excluded
    // interval that lies beside the range gives a negative overlap, which counts as 0. A range of
    // a single speed does not get here, since a share of zero width says nothing.
    if (range - covered < limits::kMinAllowedLaunchShare * range)
      r.error("launcher.min_exclude_x", excluded() + " leave less than " +
                                            RecordReader::text(limits::kMinAllowedLaunchShare * 100) + "% of " +
                                            speeds());
  }
}

// Portals lead to another portal or to a portal exit, never to themselves.
void checkPortalExits(RecordReader& r, const Table& t) {
  // Must run after both portal lists have been read, as that is when the set of ids is complete.
  // Only a portal that names itself is refused; two portals may lead to each other.
  for (std::size_t i = 0; i < t.portals.size(); ++i) {
    const TablePortal& p = t.portals[i];
    const std::string at = RecordReader::index("portals", i) + ".exit";
    if (p.exit.empty()) continue;
    if (p.exit == p.id)
      r.error(at, "a portal cannot lead to itself");
    else if (!r.taken(kPortalIds).contains(p.exit))
      r.error(at, "no portal or portal exit has the id \"" + p.exit + "\"");
  }
}

// Only a problem shows a position: formatting every pickup's would cost more than the checks.
std::string where(Vec2 p) { return "(" + RecordReader::text(p.x) + ", " + RecordReader::text(p.y) + ")"; }

// Pickups and the launch must lie inside the outline, or the ball can never reach them.
void checkInsideOutline(RecordReader& r, const JsonValue& root, const Table& t) {
  const TableWall* outline = t.outline();
  // Without an outline there is nothing to compare with, and the walls have their own errors.
  if (!outline) return;
  // Reports a point outside and also returns the result, so inside can stop there instead of
  // adding a second message about the same point.
  const auto inOutline = [&](Vec2 p, const std::string& at) {
    if (insidePolygon(outline->points, p)) return true;
    r.error(at, where(p) + " is outside the table");
    return false;
  };
  auto inside = [&](Vec2 p, const std::string& at) {
    if (!inOutline(p, at)) return;
    // Only closed inner walls have an inside; an open one is just a line that the ball passes on
    // either side.
    for (std::size_t w = 0; w < t.walls.size(); ++w)
      if (t.walls[w].closed && !t.walls[w].outer && insidePolygon(t.walls[w].points, p))
        r.error(at, where(p) + " is inside walls[" + std::to_string(w) + "], where the ball cannot go");
  };
  // The drain, the exits and the flippers are not held to the outline.
  for (std::size_t i = 0; i < t.coins.size(); ++i) inside(t.coins[i], RecordReader::index("coins", i));
  for (std::size_t i = 0; i < t.gems.size(); ++i) inside(t.gems[i], RecordReader::index("gems", i));
  auto positions = [&](const auto& elements, const std::string& key) {
    for (std::size_t i = 0; i < elements.size(); ++i)
      inside(elements[i].position, RecordReader::index(key, i) + ".position");
  };
  positions(t.powerups, "powerups");
  positions(t.bumpers, "bumpers");
  positions(t.portals, "portals");
  positions(t.portalExits, "portalExits");
  // With no launcher in the file the position was not read, and a message about it would only
  // mislead.
  if (root.find("launcher")) inside(t.launcher.position, "launcher.position");
  // A kicker is a wall face, often laid along an inner wall's edge: only the outline counts.
  for (std::size_t i = 0; i < t.kickers.size(); ++i)
    for (std::size_t j = 0; j < t.kickers[i].points.size(); ++j)
      inOutline(t.kickers[i].points[j], RecordReader::index(RecordReader::index("kickers", i) + ".points", j));
}

// dx and dy are the distances from the centre to the box along each axis, 0 where the centre lies
// within its span. For a box from x = 0 to 4 and y = 0 to 2 and a centre at (6, 1), dx is 2 and dy
// is 0: radius 3 meets it (4 < 9), radius 2 only touches it (4 < 4 fails) and is allowed.
bool circleMeetsBox(Vec2 c, float radius, const platform::Rect& box) {
  const float dx = std::max({box.x - c.x, 0.0f, c.x - box.xMax()});
  const float dy = std::max({box.y - c.y, 0.0f, c.y - box.yMax()});
  return dx * dx + dy * dy < radius * radius;
}

// What the HUD covers is out of the player's sight, and a pickup beside a counter reads as one
// more of its icons: nothing the ball goes for lies under it.
void checkHudAreas(RecordReader& r, const Table& t) {
  // The shape is passed in as the test meets, so circles and boxes share one message. It stops at
  // the first HUD area hit, so an element gets at most one such error.
  const auto clear = [&](const std::string& at, Vec2 p, auto&& meets) {
    for (const HudArea& area : kHudAreas)
      if (meets(area.box)) {
        r.error(at, where(p) + " lies under the HUD's " + std::string(area.name));
        return;
      }
  };
  const auto circle = [&](const std::string& at, Vec2 p, float radius) {
    clear(at, p, [&](const platform::Rect& box) { return circleMeetsBox(p, radius, box); });
  };
  for (std::size_t i = 0; i < t.coins.size(); ++i) circle(RecordReader::index("coins", i), t.coins[i], kCoinReach);
  for (std::size_t i = 0; i < t.gems.size(); ++i) circle(RecordReader::index("gems", i), t.gems[i], kGemReach);
  // The reach is a function of the element because a bumper brings its own radius from the file,
  // while the other kinds share a constant.
  const auto positions = [&](const auto& elements, const std::string& key, auto&& reach) {
    for (std::size_t i = 0; i < elements.size(); ++i)
      circle(RecordReader::index(key, i) + ".position", elements[i].position, reach(elements[i]));
  };
  positions(t.powerups, "powerups", [](const auto&) { return kPowerupReach; });
  positions(t.portals, "portals", [](const auto&) { return kPortalReach; });
  positions(t.portalExits, "portalExits", [](const auto&) { return kPortalExitReach; });
  positions(t.bumpers, "bumpers", [](const TableBumper& b) { return b.radius; });
  for (std::size_t i = 0; i < t.exits.size(); ++i) {
    // The turned box's bounds: an exit is small, and a little more room costs nothing.
    const TableBox& e = t.exits[i];
    const float a = e.angle * std::numbers::pi_v<float> / 180;
    // Half the width and height of the upright box around the turned one. A 4 by 2 box turned by
    // 90 degrees has cosine 0 and sine 1, so hw is 1 and hh is 2: the sides swap.
    const float hw = (std::abs(std::cos(a)) * e.size.x + std::abs(std::sin(a)) * e.size.y) / 2;
    const float hh = (std::abs(std::sin(a)) * e.size.x + std::abs(std::cos(a)) * e.size.y) / 2;
    const platform::Rect bounds{e.center.x - hw, e.center.y - hh, 2 * hw, 2 * hh};
    clear(RecordReader::index("exits", i), e.center, [&](const platform::Rect& box) { return bounds.overlaps(box); });
  }
}

// A pickup on a portal or a bumper is hidden under it, and taken by a ball that was going
// elsewhere.
void checkPickupsClear(RecordReader& r, const Table& t) {
  // Something a pickup must keep clear of, taken as a circle; the name is its path in the file,
  // for the message.
  struct Spot {
    Vec2 at;
    float reach;
    std::string name;
  };
  std::vector<Spot> spots;
  for (std::size_t i = 0; i < t.portals.size(); ++i)
    spots.push_back({t.portals[i].position, kPortalReach, RecordReader::index("portals", i)});
  for (std::size_t i = 0; i < t.portalExits.size(); ++i)
    spots.push_back({t.portalExits[i].position, kPortalExitReach, RecordReader::index("portalExits", i)});
  for (std::size_t i = 0; i < t.bumpers.size(); ++i)
    spots.push_back({t.bumpers[i].position, t.bumpers[i].radius, RecordReader::index("bumpers", i)});
  if (spots.empty()) return;
  // Two circles overlap when their centres are closer than the sum of their reaches: with 1 and 2,
  // a distance of 2.9 is refused and 3 is allowed. Pickups are not compared with each other, nor
  // are the obstacles.
  const auto clear = [&](const std::string& at, Vec2 p, float reach) {
    for (const Spot& s : spots)
      if ((p - s.at).length() < reach + s.reach) {
        r.error(at, where(p) + " lies on " + s.name);
        return;
      }
  };
  for (std::size_t i = 0; i < t.coins.size(); ++i) clear(RecordReader::index("coins", i), t.coins[i], kCoinReach);
  for (std::size_t i = 0; i < t.gems.size(); ++i) clear(RecordReader::index("gems", i), t.gems[i], kGemReach);
  for (std::size_t i = 0; i < t.powerups.size(); ++i)
    clear(RecordReader::index("powerups", i) + ".position", t.powerups[i].position, kPowerupReach);
}

}  // namespace

std::optional<Table> readTable(const std::filesystem::path& file, const std::string& text,
                               std::vector<std::string>& errors) {
  // The list may already hold errors of other files, as it does in checkTables, so success is
  // judged by growth and not by emptiness.
  const std::size_t before = errors.size();
  const std::string name = file.generic_string();
  RecordReader r(name, errors);
  const std::optional<JsonValue> parsed = readJsonObject(name, text, errors);
  if (!parsed) return std::nullopt;
  const JsonValue& root = *parsed;

  Table t;
  t.file = name;
  r.read(root, "", topFields, t);
  if (const JsonValue* theme = r.need(root, "", "theme", JsonValue::Kind::Object, false))
    r.read(*theme, "theme", themeFields, t.theme);
  readWalls(r, root, t);
  r.readList(root, "", "kickers", limits::kMaxKickers, false, kickerFields, t.kickers);
  readFlippers(r, root, t);
  readLauncher(r, root, t);

  if (!root.find("drain"))
    r.error("drain", "missing: the table has no drain");
  else if (const JsonValue* d = r.need(root, "", "drain", JsonValue::Kind::Object))
    box(r, *d, "drain", t.drain);

  // Only a box with both a center and a size is kept, so checkHudAreas does not compute bounds
  // from values that were not read.
  r.forEachObject(root, "", "exits", limits::kMaxExits, true, [&](const JsonValue& o, const std::string& at) {
    TableBox b;
    if (box(r, o, at, b)) t.exits.push_back(b);
  });
  // An empty list gives the loop above nothing to complain about. The file is asked rather than
  // t.exits, so an exit refused for a bad box is not reported as no exit at all.
  if (const JsonValue* e = root.find("exits"); e && e->isArray() && e->items().empty())
    r.error("exits", "the table has no exit");

  r.readList(root, "", "bumpers", limits::kMaxBumpers, false, bumperFields, t.bumpers);
  // Coins and gems are bare [x, y] items without fields, so they go through point directly. A
  // refused one is skipped and the rest are still read.
  auto points = [&](std::string_view key, std::size_t most, std::vector<Vec2>& out) {
    r.forEachItem(root, "", key, most, false, [&](const JsonValue& item, const std::string& at) {
      if (Vec2 p; point(r, item, at, p)) out.push_back(p);
    });
  };
  points("coins", limits::kMaxCoins, t.coins);
  points("gems", limits::kMaxGems, t.gems);
  r.readList(root, "", "powerups", limits::kMaxPowerups, false, powerupFields, t.powerups);
  r.readList(root, "", "portals", limits::kMaxPortals, false, portalFields, t.portals);
  r.readList(root, "", "portalExits", limits::kMaxPortalExits, false, portalExitFields, t.portalExits);
  // From here on sections are compared with each other. This runs even when reading has already
  // found errors, working on whatever was kept, so that the author of a table sees more of the
  // problems at once.
  checkPortalExits(r, t);
  checkInsideOutline(r, root, t);
  checkHudAreas(r, t);
  checkPickupsClear(r, t);

  if (errors.size() != before) return std::nullopt;
  return t;
}

// Reading the file is kept apart from readTable, which needs the path only as a name for its
// messages and can work on text from elsewhere.
std::optional<Table> loadTable(const std::filesystem::path& file, std::vector<std::string>& errors) {
  const std::optional<std::string> text = readContentFile(file, errors);
  if (!text) return std::nullopt;
  return readTable(file, *text, errors);
}

namespace {
// The width of 2 is a minimum: 3 gives level03.json and 120 gives level120.json. The buffer has
// room for any int.
std::string levelFileName(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level%02d.json", level);
  return name;
}
}  // namespace

std::filesystem::path tableFileForLevel(const std::filesystem::path& assetsRoot, int level) {
  const std::filesystem::path dir = assetsRoot / "tables";
  // A level without a file of its own borrows the table three levels lower, and so on: level 8
  // tries 8, 5 and 2. With files for levels 1 to 3, each higher level finds one.
  for (int l = level; l >= 1; l -= 3)
    if (std::filesystem::exists(dir / levelFileName(l))) return dir / levelFileName(l);
  // Nothing was found, or level is below 1: the path returned is that of the level asked for,
  // though no such file was found.
  return dir / levelFileName(level);
}

std::vector<std::string> checkTables(const std::filesystem::path& assetsRoot) {
  std::vector<std::string> errors;
  const std::filesystem::path dir = assetsRoot / "tables";
  std::vector<std::filesystem::path> files;
  // With an error code the iterator does not throw when the folder cannot be opened; the loop sees
  // no entries, and the test for an empty list reports it.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    // Wider than the names levelFileName makes: a file such as level_test.json is checked too,
    // though tableFileForLevel would not pick it.
    const std::string n = entry.path().filename().string();
    if (n.starts_with("level") && n.ends_with(".json")) files.push_back(entry.path());
  }
  if (files.empty()) {
    errors.push_back(dir.generic_string() + ": no table files (levelNN.json)");
    return errors;
  }
  // Directory order is unspecified; sorting keeps the report in the same order from run to run.
  std::sort(files.begin(), files.end());
  // The tables themselves are dropped, since only the errors are wanted. An empty result means
  // that each file found was read without a problem.
  for (const auto& f : files) loadTable(f, errors);
  return errors;
}

}  // namespace pinrise::content
