#include "content/TableFile.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <set>
#include <sstream>

#include "content/JsonFile.h"
#include "platform/Json.h"

namespace pinrise::content {

using platform::JsonValue;
using platform::Vec2;

const TableWall* Table::outline() const {
  for (const TableWall& w : walls)
    if (w.outer) return &w;
  return nullptr;
}

bool insidePolygon(const std::vector<Vec2>& points, Vec2 p) {
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[i], b = points[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

namespace {

// Arcs become points about this far apart along the curve.
constexpr float kArcStep = 2.5f;

class Reader {
 public:
  Reader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

  void error(const std::string& field, const std::string& reason) { errors_.push_back(file_ + ": " + field + ": " + reason); }
  std::size_t errorCount() const { return errors_.size(); }

  static std::string field(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
  }
  static std::string index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

  // Reports members outside `known`: an unknown element at the top, an unknown field inside.
  void onlyKnown(const JsonValue& object, const std::string& path, std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.members()) {
      if (std::find(known.begin(), known.end(), key) != known.end()) continue;
      if (path.empty())
        error(key, "unknown element");
      else
        error(field(path, key), "unknown field");
    }
  }

  const JsonValue* need(const JsonValue& object, const std::string& path, std::string_view key, JsonValue::Kind kind,
                        bool required = true) {
    const JsonValue* v = object.find(key);
    if (!v) {
      if (required) error(field(path, key), "missing");
      return nullptr;
    }
    if (v->kind() != kind) {
      error(field(path, key), std::string("expected ") + JsonValue::kindName(kind) + ", found " +
                                  JsonValue::kindName(v->kind()));
      return nullptr;
    }
    return v;
  }

  // A number within [lo, hi] (above lo when `aboveLow`), checked before it becomes a float, so
  // 1e39 is refused here rather than turning into infinity later.
  bool number(const JsonValue& object, const std::string& path, std::string_view key, float& out, double lo,
              double hi, bool required = true, bool aboveLow = false) {
    const JsonValue* v = need(object, path, key, JsonValue::Kind::Number, required);
    if (!v) return false;
    if (!within(v->asNumber(), lo, hi, aboveLow)) {
      error(field(path, key), rangeText(lo, hi, aboveLow) + ", is " + text(v->asNumber()));
      return false;
    }
    out = static_cast<float>(v->asNumber());
    return true;
  }

  bool positive(const JsonValue& object, const std::string& path, std::string_view key, float& out, double hi,
                bool required = true) {
    return number(object, path, key, out, 0, hi, required, true);
  }

  bool integer(const JsonValue& object, const std::string& path, std::string_view key, int& out, int lo, int hi,
               bool required = true) {
    const JsonValue* v = need(object, path, key, JsonValue::Kind::Number, required);
    if (!v) return false;
    if (!v->isInt()) {
      error(field(path, key), "expected a whole number, found " + text(v->asNumber()));
      return false;
    }
    const int n = static_cast<int>(v->asNumber());
    if (n < lo || n > hi) {
      error(field(path, key), rangeText(lo, hi, false) + ", is " + std::to_string(n));
      return false;
    }
    out = n;
    return true;
  }

  bool string(const JsonValue& object, const std::string& path, std::string_view key, std::string& out,
              bool required = true) {
    const JsonValue* v = need(object, path, key, JsonValue::Kind::String, required);
    if (!v) return false;
    out = v->asString();
    return true;
  }

  bool boolean(const JsonValue& object, const std::string& path, std::string_view key, bool& out) {
    const JsonValue* v = need(object, path, key, JsonValue::Kind::Bool, false);
    if (!v) return false;
    out = v->asBool();
    return true;
  }

  // A position [x, y]: within the table and its margin.
  bool point(const JsonValue& v, const std::string& path, Vec2& out) {
    if (!v.isArray() || v.items().size() != 2 || !v.items()[0].isNumber() || !v.items()[1].isNumber()) {
      error(path, std::string("expected a point [x, y], found ") +
                      (v.isArray() ? "an array of " + std::to_string(v.items().size()) : JsonValue::kindName(v.kind())));
      return false;
    }
    const double x = v.items()[0].asNumber(), y = v.items()[1].asNumber();
    if (!inTable(x, y)) {
      error(path, "(" + text(x) + ", " + text(y) + ") is " + outsideText());
      return false;
    }
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
  }

  bool point(const JsonValue& object, const std::string& path, std::string_view key, Vec2& out) {
    const JsonValue* v = object.find(key);
    if (!v) {
      error(field(path, key), "missing");
      return false;
    }
    return point(*v, field(path, key), out);
  }

  // The array member `key` when it holds at most `most` items; a longer one is refused whole, so
  // five thousand copies of one element cost one line, not five thousand elements built.
  const JsonValue* list(const JsonValue& object, std::string_view key, std::size_t most, bool required) {
    const JsonValue* v = need(object, "", key, JsonValue::Kind::Array, required);
    if (v && v->items().size() > most) {
      error(std::string(key), "at most " + std::to_string(most) + ", has " + std::to_string(v->items().size()));
      return nullptr;
    }
    return v;
  }

  // A list of points, where an item may also be an arc: {"arc": {"center", "radius", "from", "to"}}.
  bool path(const JsonValue& object, const std::string& at, std::vector<Vec2>& out) {
    const JsonValue* list = need(object, at, "points", JsonValue::Kind::Array);
    if (!list) return false;
    const std::string where = field(at, "points");
    const std::size_t before = errorCount();
    for (std::size_t i = 0; i < list->items().size(); ++i) {
      const JsonValue& item = list->items()[i];
      const std::string p = index(where, i);
      if (item.isObject()) {
        arc(item, p, out);
      } else if (Vec2 v; point(item, p, v)) {
        out.push_back(v);
      }
      if (out.size() > limits::kMaxWallPoints) {
        error(where, "makes more than " + std::to_string(limits::kMaxWallPoints) + " points");
        return false;
      }
    }
    if (errorCount() != before) return false;
    if (out.size() < 2) {
      error(where, "needs at least 2 points, has " + std::to_string(out.size()));
      return false;
    }
    return true;
  }

  void arc(const JsonValue& item, const std::string& at, std::vector<Vec2>& out) {
    onlyKnown(item, at, {"arc"});
    const JsonValue* a = need(item, at, "arc", JsonValue::Kind::Object);
    if (!a) return;
    const std::string p = field(at, "arc");
    onlyKnown(*a, p, {"center", "radius", "from", "to"});
    Vec2 c;
    float r = 0, from = 0, to = 0;
    const bool ok = point(*a, p, "center", c) & positive(*a, p, "radius", r, limits::kMaxArcRadius) &
                    number(*a, p, "from", from, -limits::kMaxAngle, limits::kMaxAngle) &
                    number(*a, p, "to", to, -limits::kMaxAngle, limits::kMaxAngle);
    if (!ok) return;
    const double sweep = static_cast<double>(to) - from;
    if (std::abs(sweep) > limits::kMaxArcSweep) {
      error(field(p, "to"), "the arc turns " + text(std::abs(sweep)) + " degrees, at most " +
                                text(limits::kMaxArcSweep));
      return;
    }
    // The sweep and radius are bounded, so the count is too: a full turn of the largest radius
    // makes a few hundred points.
    const double length = std::abs(sweep) * std::numbers::pi / 180.0 * r;
    const int n = std::max(2, static_cast<int>(std::ceil(length / kArcStep)));
    for (int i = 0; i <= n; ++i) {
      const double rad = (from + sweep * i / n) * std::numbers::pi / 180.0;
      const double x = c.x + r * std::cos(rad), y = c.y + r * std::sin(rad);
      if (!inTable(x, y)) {
        error(p, "reaches (" + text(x) + ", " + text(y) + "), " + outsideText());
        return;
      }
      out.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
  }

  bool box(const JsonValue& object, const std::string& at, TableBox& out) {
    onlyKnown(object, at, {"center", "size", "angle"});
    bool ok = point(object, at, "center", out.center);
    number(object, at, "angle", out.angle, -limits::kMaxBoxAngle, limits::kMaxBoxAngle, false);
    const JsonValue* size = object.find("size");
    if (!size) {
      error(field(at, "size"), "missing");
      return false;
    }
    if (!size->isArray() || size->items().size() != 2 || !size->items()[0].isNumber() || !size->items()[1].isNumber()) {
      error(field(at, "size"), "expected [width, height]");
      return false;
    }
    const double w = size->items()[0].asNumber(), h = size->items()[1].asNumber();
    if (!within(w, limits::kMinBoxSide, limits::kMaxBoxSide, false) ||
        !within(h, limits::kMinBoxSide, limits::kMaxBoxSide, false)) {
      error(field(at, "size"), "both sides must be " + text(limits::kMinBoxSide) + " to " + text(limits::kMaxBoxSide) +
                                   ", are " + text(w) + " and " + text(h));
      return false;
    }
    out.size = {static_cast<float>(w), static_cast<float>(h)};
    return ok;
  }

  static std::string text(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }

  static bool within(double v, double lo, double hi, bool aboveLow) {
    // NaN fails every comparison, so it never counts as within.
    return (aboveLow ? v > lo : v >= lo) && v <= hi;
  }
  static std::string rangeText(double lo, double hi, bool aboveLow) {
    return aboveLow ? "must be greater than " + text(lo) + " and at most " + text(hi)
                    : "must be " + text(lo) + " to " + text(hi);
  }
  static bool inTable(double x, double y) {
    return within(x, limits::kMinX, limits::kMaxX, false) && within(y, limits::kMinY, limits::kMaxY, false);
  }
  static std::string outsideText() {
    return "outside the table and its margin (" + text(limits::kMinX) + " to " + text(limits::kMaxX) + ", " +
           text(limits::kMinY) + " to " + text(limits::kMaxY) + ")";
  }

 private:
  std::string file_;
  std::vector<std::string>& errors_;
};

// Runs `each` over the objects of an optional array member.
template <class Each>
void forEachObject(Reader& r, const JsonValue& root, std::string_view key, std::size_t most, bool required,
                   Each&& each) {
  const JsonValue* list = r.list(root, key, most, required);
  if (!list) return;
  for (std::size_t i = 0; i < list->items().size(); ++i) {
    const std::string at = Reader::index(std::string(key), i);
    const JsonValue& item = list->items()[i];
    if (!item.isObject()) {
      r.error(at, std::string("expected object, found ") + JsonValue::kindName(item.kind()));
      continue;
    }
    each(item, at);
  }
}

template <class Each>
void forEachPoint(Reader& r, const JsonValue& root, std::string_view key, std::size_t most, Each&& each) {
  const JsonValue* list = r.list(root, key, most, false);
  if (!list) return;
  for (std::size_t i = 0; i < list->items().size(); ++i) {
    Vec2 p;
    const std::string at = Reader::index(std::string(key), i);
    if (r.point(list->items()[i], at, p)) each(p, at);
  }
}

bool knownColor(const std::string& c) { return c == "green" || c == "blue" || c == "red"; }

}  // namespace

std::optional<Table> readTable(const std::filesystem::path& file, const std::string& text,
                               std::vector<std::string>& errors) {
  const std::size_t before = errors.size();
  const std::string name = file.generic_string();
  Reader r(name, errors);
  const std::optional<JsonValue> parsed = readJsonObject(name, text, errors);
  if (!parsed) return std::nullopt;
  const JsonValue& root = *parsed;
  r.onlyKnown(root, "", {"background", "gravity", "walls", "flippers", "launcher", "drain", "exits", "bumpers",
                         "coins", "gems", "powerups", "portals", "portalExits"});

  Table t;
  t.file = name;
  r.integer(root, "", "background", t.background, 1, 5);
  r.number(root, "", "gravity", t.gravity, limits::kMinGravity, limits::kMaxGravity, false);

  // Counted from the flags, so an outer wall with a bad point is not also reported as missing.
  int outers = 0;
  forEachObject(r, root, "walls", limits::kMaxWalls, true, [&](const JsonValue& o, const std::string& at) {
    r.onlyKnown(o, at, {"points", "closed", "outer", "bounce", "friction"});
    TableWall w;
    r.boolean(o, at, "closed", w.closed);
    r.boolean(o, at, "outer", w.outer);
    if (w.outer) ++outers;
    r.number(o, at, "bounce", w.bounce, 0, limits::kMaxBounce, false);
    r.number(o, at, "friction", w.friction, 0, limits::kMaxFriction, false);
    if (!r.path(o, at, w.points)) return;
    if (w.outer && !w.closed) r.error(Reader::field(at, "closed"), "the outer wall must be closed");
    if (w.closed && w.points.size() < 3) r.error(Reader::field(at, "points"), "a closed wall needs at least 3 points");
    t.walls.push_back(std::move(w));
  });
  if (root.find("walls") && outers != 1)
    r.error("walls", outers == 0 ? "no outer wall (one wall needs \"outer\": true)"
                                 : "more than one outer wall (" + std::to_string(outers) + ")");

  bool left = false, right = false;
  forEachObject(r, root, "flippers", limits::kMaxFlippers, true, [&](const JsonValue& o, const std::string& at) {
    r.onlyKnown(o, at, {"side", "pivot", "length", "restAngle", "raisedAngle", "speed", "maxTorque"});
    TableFlipper f;
    std::string side;
    if (r.string(o, at, "side", side)) {
      if (side == "left" || side == "right") {
        f.left = side == "left";
        (f.left ? left : right) = true;
      } else {
        r.error(Reader::field(at, "side"), "must be \"left\" or \"right\", is \"" + side + "\"");
      }
    }
    r.point(o, at, "pivot", f.pivot);
    r.number(o, at, "length", f.length, limits::kMinFlipperLength, limits::kMaxFlipperLength);
    const bool angles = r.number(o, at, "restAngle", f.restAngle, -limits::kMaxFlipperAngle, limits::kMaxFlipperAngle) &
                        r.number(o, at, "raisedAngle", f.raisedAngle, -limits::kMaxFlipperAngle, limits::kMaxFlipperAngle);
    r.positive(o, at, "speed", f.speed, limits::kMaxFlipperSpeed);
    r.positive(o, at, "maxTorque", f.maxTorque, limits::kMaxFlipperTorque);
    const bool rises = f.left ? f.raisedAngle > f.restAngle : f.raisedAngle < f.restAngle;
    if (angles && !rises)
      r.error(Reader::field(at, "raisedAngle"), f.left ? "a left flipper rises counter-clockwise: must be above restAngle"
                                                       : "a right flipper rises clockwise: must be below restAngle");
    else if (angles && std::abs(f.raisedAngle - f.restAngle) > limits::kMaxFlipperTravel)
      r.error(Reader::field(at, "raisedAngle"), "a flipper turns at most " + Reader::text(limits::kMaxFlipperTravel) +
                                                    " degrees from restAngle, this one " +
                                                    Reader::text(std::abs(f.raisedAngle - f.restAngle)));
    t.flippers.push_back(f);
  });
  if (root.find("flippers") && (!left || !right)) r.error("flippers", "needs a left and a right flipper");

  if (const JsonValue* l = r.need(root, "", "launcher", JsonValue::Kind::Object)) {
    r.onlyKnown(*l, "launcher", {"position", "min_x_boost", "max_x_boost", "y_boost", "min_exclude_x", "max_exclude_x"});
    TableLauncher& b = t.launcher;
    r.point(*l, "launcher", "position", b.position);
    auto speed = [&](std::string_view key, float& out) {
      return r.number(*l, "launcher", key, out, -limits::kMaxLaunchSpeed, limits::kMaxLaunchSpeed);
    };
    const bool ok = speed("min_x_boost", b.min_x_boost) & speed("max_x_boost", b.max_x_boost) &
                    speed("y_boost", b.y_boost) & speed("min_exclude_x", b.min_exclude_x) &
                    speed("max_exclude_x", b.max_exclude_x);
    if (ok) {
      if (b.min_x_boost > b.max_x_boost)
        r.error("launcher.max_x_boost", "is below min_x_boost");
      else if (b.min_exclude_x < b.min_x_boost && b.max_x_boost < b.max_exclude_x)
        r.error("launcher.min_exclude_x", "the excluded speeds (" + Reader::text(b.min_exclude_x) + ", " +
                                              Reader::text(b.max_exclude_x) + ") cover every speed from " +
                                              Reader::text(b.min_x_boost) + " to " + Reader::text(b.max_x_boost) +
                                              ": no launch speed is allowed");
      else if (const double range = static_cast<double>(b.max_x_boost) - b.min_x_boost; range > 0) {
        // The launch draws again until it misses the excluded speeds; when they leave a sliver
        // of the range, that takes millions of draws.
        const double covered = std::max(0.0, std::min<double>(b.max_x_boost, b.max_exclude_x) -
                                                 std::max<double>(b.min_x_boost, b.min_exclude_x));
        if (range - covered < limits::kMinAllowedLaunchShare * range)
          r.error("launcher.min_exclude_x", "the excluded speeds (" + Reader::text(b.min_exclude_x) + ", " +
                                                Reader::text(b.max_exclude_x) + ") leave less than " +
                                                Reader::text(limits::kMinAllowedLaunchShare * 100) + "% of " +
                                                Reader::text(b.min_x_boost) + " to " + Reader::text(b.max_x_boost));
      }
    }
  }

  if (const JsonValue* d = root.find("drain"); !d) {
    r.error("drain", "missing: the table has no drain");
  } else if (!d->isObject()) {
    r.error("drain", std::string("expected object, found ") + JsonValue::kindName(d->kind()));
  } else {
    r.box(*d, "drain", t.drain);
  }

  forEachObject(r, root, "exits", limits::kMaxExits, true, [&](const JsonValue& o, const std::string& at) {
    TableBox b;
    if (r.box(o, at, b)) t.exits.push_back(b);
  });
  if (const JsonValue* e = root.find("exits"); e && e->isArray() && e->items().empty())
    r.error("exits", "the table has no exit");

  forEachObject(r, root, "bumpers", limits::kMaxBumpers, false, [&](const JsonValue& o, const std::string& at) {
    r.onlyKnown(o, at, {"position", "radius", "push"});
    TableBumper b;
    r.point(o, at, "position", b.position);
    r.number(o, at, "radius", b.radius, limits::kMinBumperRadius, limits::kMaxBumperRadius, false);
    r.positive(o, at, "push", b.push, limits::kMaxBumperPush, false);
    t.bumpers.push_back(b);
  });
  forEachPoint(r, root, "coins", limits::kMaxCoins, [&](Vec2 p, const std::string&) { t.coins.push_back(p); });
  forEachPoint(r, root, "gems", limits::kMaxGems, [&](Vec2 p, const std::string&) { t.gems.push_back(p); });
  forEachObject(r, root, "powerups", limits::kMaxPowerups, false, [&](const JsonValue& o, const std::string& at) {
    r.onlyKnown(o, at, {"kind", "position"});
    TablePowerup p;
    if (r.string(o, at, "kind", p.kind) && p.kind != "ExtraLife" && p.kind != "DoubleCoins" && p.kind != "TripleScore")
      r.error(Reader::field(at, "kind"), "must be \"ExtraLife\", \"DoubleCoins\" or \"TripleScore\", is \"" + p.kind + "\"");
    r.point(o, at, "position", p.position);
    t.powerups.push_back(p);
  });

  std::set<std::string> ids;
  auto takeId = [&](const std::string& id, const std::string& at) {
    if (!ids.insert(id).second) r.error(Reader::field(at, "id"), "\"" + id + "\" is used twice");
  };
  forEachObject(r, root, "portals", limits::kMaxPortals, false, [&](const JsonValue& o, const std::string& at) {
    r.onlyKnown(o, at, {"id", "color", "position", "exit", "rotationSpeed"});
    TablePortal p;
    if (r.string(o, at, "id", p.id)) takeId(p.id, at);
    if (r.string(o, at, "color", p.color) && !knownColor(p.color))
      r.error(Reader::field(at, "color"), "must be \"green\", \"blue\" or \"red\", is \"" + p.color + "\"");
    r.point(o, at, "position", p.position);
    r.string(o, at, "exit", p.exit);
    r.integer(o, at, "rotationSpeed", p.rotationSpeed, -limits::kMaxRotationSpeed, limits::kMaxRotationSpeed, false);
    t.portals.push_back(p);
  });
  forEachObject(r, root, "portalExits", limits::kMaxPortalExits, false, [&](const JsonValue& o, const std::string& at) {
    r.onlyKnown(o, at, {"id", "color", "position"});
    TablePortalExit e;
    if (r.string(o, at, "id", e.id)) takeId(e.id, at);
    if (r.string(o, at, "color", e.color) && !knownColor(e.color))
      r.error(Reader::field(at, "color"), "must be \"green\", \"blue\" or \"red\", is \"" + e.color + "\"");
    r.point(o, at, "position", e.position);
    t.portalExits.push_back(e);
  });
  for (std::size_t i = 0; i < t.portals.size(); ++i) {
    const TablePortal& p = t.portals[i];
    const std::string at = Reader::index("portals", i) + ".exit";
    if (p.exit.empty()) continue;
    if (p.exit == p.id)
      r.error(at, "a portal cannot lead to itself");
    else if (!ids.contains(p.exit))
      r.error(at, "no portal or portal exit has the id \"" + p.exit + "\"");
  }

  // Pickups and the launch must lie inside the outline, or the ball can never reach them.
  if (const TableWall* outline = t.outline()) {
    auto inside = [&](Vec2 p, const std::string& at) {
      const std::string where = "(" + Reader::text(p.x) + ", " + Reader::text(p.y) + ")";
      if (!insidePolygon(outline->points, p)) {
        r.error(at, where + " is outside the table");
        return;
      }
      for (std::size_t w = 0; w < t.walls.size(); ++w)
        if (t.walls[w].closed && !t.walls[w].outer && insidePolygon(t.walls[w].points, p))
          r.error(at, where + " is inside walls[" + std::to_string(w) + "], where the ball cannot go");
    };
    for (std::size_t i = 0; i < t.coins.size(); ++i) inside(t.coins[i], Reader::index("coins", i));
    for (std::size_t i = 0; i < t.gems.size(); ++i) inside(t.gems[i], Reader::index("gems", i));
    for (std::size_t i = 0; i < t.powerups.size(); ++i)
      inside(t.powerups[i].position, Reader::index("powerups", i) + ".position");
    for (std::size_t i = 0; i < t.bumpers.size(); ++i)
      inside(t.bumpers[i].position, Reader::index("bumpers", i) + ".position");
    for (std::size_t i = 0; i < t.portals.size(); ++i)
      inside(t.portals[i].position, Reader::index("portals", i) + ".position");
    for (std::size_t i = 0; i < t.portalExits.size(); ++i)
      inside(t.portalExits[i].position, Reader::index("portalExits", i) + ".position");
    if (root.find("launcher")) inside(t.launcher.position, "launcher.position");
  }

  if (errors.size() != before) return std::nullopt;
  return t;
}

std::optional<Table> loadTable(const std::filesystem::path& file, std::vector<std::string>& errors) {
  const std::optional<std::string> text = readContentFile(file, errors);
  if (!text) return std::nullopt;
  return readTable(file, *text, errors);
}

namespace {
std::string levelFileName(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level%02d.json", level);
  return name;
}
}  // namespace

std::filesystem::path tableFileForLevel(const std::filesystem::path& assetsRoot, int level) {
  const std::filesystem::path dir = assetsRoot / "tables";
  for (int l = level; l >= 1; l -= 3)
    if (std::filesystem::exists(dir / levelFileName(l))) return dir / levelFileName(l);
  return dir / levelFileName(level);
}

std::vector<std::string> checkTables(const std::filesystem::path& assetsRoot) {
  std::vector<std::string> errors;
  const std::filesystem::path dir = assetsRoot / "tables";
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string n = entry.path().filename().string();
    if (n.starts_with("level") && n.ends_with(".json")) files.push_back(entry.path());
  }
  if (files.empty()) {
    errors.push_back(dir.generic_string() + ": no table files (levelNN.json)");
    return errors;
  }
  std::sort(files.begin(), files.end());
  for (const auto& f : files) loadTable(f, errors);
  return errors;
}

}  // namespace pinrise::content
