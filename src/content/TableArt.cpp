#include "content/TableArt.h"

#include <cstdio>

namespace pinrise::content {
namespace {

constexpr float kPixels = 10;

std::string pathOf(const TableWall& wall) {
  std::string d;
  char buf[48];
  for (std::size_t i = 0; i < wall.points.size(); ++i) {
    const platform::Vec2 p = wall.points[i];
    std::snprintf(buf, sizeof buf, "%c%.1f %.1f ", i == 0 ? 'M' : 'L', p.x * kPixels, (kTableHeight - p.y) * kPixels);
    d += buf;
  }
  if (wall.closed) d += "Z";
  return d;
}

}  // namespace

std::string tableArtSvg(const Table& table) {
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1080\" height=\"1920\" viewBox=\"0 0 1080 1920\">\n";
  // Outside the outline: the cabinet, dark, so the playfield reads as a lit well.
  if (const TableWall* outline = table.outline())
    svg += "<path fill=\"#05060f\" fill-rule=\"evenodd\" d=\"M0 0 L1080 0 L1080 1920 L0 1920 Z " + pathOf(*outline) +
           "\"/>\n";
  // Each wall twice: a wide soft glow under a narrow bright core. Lively (bouncy) walls glow pink.
  for (const TableWall& w : table.walls) {
    const bool lively = w.bounce >= 0.8f;
    const char* glow = lively ? "#ff3fb4" : "#2fd8ff";
    const char* core = lively ? "#ffd1ee" : "#c9f6ff";
    const std::string d = pathOf(w);
    const std::string fill = (w.closed && !w.outer) ? std::string("#1b1f4a") : std::string("none");
    svg += "<path d=\"" + d + "\" fill=\"" + fill + "\" stroke=\"" + glow +
           "\" stroke-opacity=\"0.35\" stroke-width=\"22\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n";
    svg += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + glow +
           "\" stroke-width=\"9\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n";
    svg += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + core +
           "\" stroke-width=\"3\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace pinrise::content
