#include "content/TableArt.h"

#include <cstdio>

namespace pinrise::content {
namespace {

constexpr float kPixels = 10;

// The game's own look, for a table that names no colours.
constexpr uint32_t kWallGlow = 0x2fd8ff, kWallCore = 0xc9f6ff, kInnerFill = 0x1b1f4a;
constexpr uint32_t kAccentGlow = 0xff3fb4, kAccentCore = 0xffd1ee;
constexpr uint32_t kCabinet = 0x05060f;

uint32_t mix(uint32_t from, uint32_t to, float share) {
  uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const float a = static_cast<float>((from >> shift) & 0xff), b = static_cast<float>((to >> shift) & 0xff);
    out |= static_cast<uint32_t>(a + (b - a) * share + 0.5f) << shift;
  }
  return out;
}

std::string hex(uint32_t rgb) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(rgb & 0xffffff));
  return buf;
}

// A glow and the bright core drawn over it; a theme's core is its colour most of the way to white.
struct Stroke {
  std::string glow, core;
};
Stroke stroke(const std::optional<uint32_t>& themed, uint32_t glow, uint32_t core) {
  return themed ? Stroke{hex(*themed), hex(mix(*themed, 0xffffff, 0.76f))} : Stroke{hex(glow), hex(core)};
}

std::string pathOf(const std::vector<platform::Vec2>& points, bool closed) {
  std::string d;
  char buf[48];
  for (std::size_t i = 0; i < points.size(); ++i) {
    const platform::Vec2 p = points[i];
    std::snprintf(buf, sizeof buf, "%c%.1f %.1f ", i == 0 ? 'M' : 'L', p.x * kPixels, (kTableHeight - p.y) * kPixels);
    d += buf;
  }
  if (closed) d += "Z";
  return d;
}

std::string line(const std::string& d, const std::string& colour, int width, const char* extra = "") {
  return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" + std::to_string(width) +
         "\"" + extra + " stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n";
}

}  // namespace

std::string tableArtSvg(const Table& table) {
  const Stroke wall = stroke(table.theme.walls, kWallGlow, kWallCore);
  const Stroke accent = stroke(table.theme.accent, kAccentGlow, kAccentCore);
  const std::string innerFill = hex(table.theme.walls ? mix(kCabinet, *table.theme.walls, 0.2f) : kInnerFill);
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1080\" height=\"1920\" viewBox=\"0 0 1080 1920\">\n";
  // Outside the outline: the cabinet, dark, so the playfield reads as a lit well.
  if (const TableWall* outline = table.outline())
    svg += "<path fill=\"" + hex(kCabinet) + "\" fill-rule=\"evenodd\" d=\"M0 0 L1080 0 L1080 1920 L0 1920 Z " +
           pathOf(outline->points, outline->closed) + "\"/>\n";
  // Each wall twice: a wide soft glow under a narrow bright core. Lively (bouncy) walls and lane
  // guides glow in the accent.
  for (const TableWall& w : table.walls) {
    const Stroke& s = (w.bounce >= 0.8f || w.accent) ? accent : wall;
    const std::string d = pathOf(w.points, w.closed);
    const std::string fill = (w.closed && !w.outer) ? innerFill : std::string("none");
    svg += "<path d=\"" + d + "\" fill=\"" + fill + "\" stroke=\"" + s.glow +
           "\" stroke-opacity=\"0.35\" stroke-width=\"22\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n";
    svg += line(d, s.glow, 9);
    svg += line(d, s.core, 3);
  }
  // Kickers over the walls they face, as lit rubber: a brighter glow and a core wide enough to
  // tell them from a wall of the same colour.
  for (const TableKicker& k : table.kickers) {
    const std::string d = pathOf(k.points, false);
    svg += line(d, accent.glow, 26, " stroke-opacity=\"0.5\"");
    svg += line(d, accent.glow, 13);
    svg += line(d, accent.core, 6);
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace pinrise::content
