#pragma once
// Small value types of the platform: vectors, colours, rectangles and the 2D affine matrix that
// places UI rectangles and sprites.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  friend bool operator==(Vec2, Vec2) = default;
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
  Vec2 xy() const { return {x, y}; }
};

inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}; }
inline float degToRad(float d) { return d * std::numbers::pi_v<float> / 180.0f; }

// Colour with channels 0..1; alpha 1 is opaque.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
  friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  static Color rgb(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  // "#rrggbb" or "#rrggbbaa" written as 0xRRGGBB(AA) by callers that like hex.
  static Color hex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
  }
  Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// An axis-aligned rectangle by its lower-left corner and size (y up).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  float xMax() const { return x + w; }
  float yMax() const { return y + h; }
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  bool overlaps(const Rect& o) const { return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax(); }
  Rect intersect(const Rect& o) const {
    const float nx = std::max(x, o.x), ny = std::max(y, o.y);
    const float mx = std::min(xMax(), o.xMax()), my = std::min(yMax(), o.yMax());
    return {nx, ny, std::max(0.0f, mx - nx), std::max(0.0f, my - ny)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Counter-clockwise by `degrees` (y up).
  static Affine rotate(float degrees) {
    const float r = degToRad(degrees), cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Translate, then rotate, then scale, applied to a point from the right: T * R * S.
  static Affine trs(Vec2 t, float degrees, Vec2 s) { return translate(t) * rotate(degrees) * scale(s); }

  friend Affine operator*(const Affine& m, const Affine& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float determinant() const { return a * d - b * c; }
  // The inverse; a degenerate matrix (a scale of 0) gives one that maps everything far away.
  Affine inverse() const {
    const float det = determinant();
    if (std::abs(det) < 1e-12f) return {0, 0, 0, 0, 1e30f, 1e30f};
    const float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
  // The rotation of the x axis, degrees counter-clockwise, and the lengths of the two axes.
  float rotationDegrees() const { return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>; }
  Vec2 axisScale() const {
    return {std::sqrt(a * a + b * b), std::copysign(std::sqrt(c * c + d * d), determinant())};
  }
};

}  // namespace platform
