#pragma once
// The screen the game draws on: its size in pixels, orientation, full-screen state, and where the
// 9:16 game area sits inside it (the rest is letterbox). The window keeps it current; headless
// runs keep the reference size. Requests (resolution, orientation) are recorded here and carried
// out by the window.

#include <optional>

#include "platform/Math.h"

namespace platform {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
 public:
  static constexpr float referenceWidth = 1080;
  static constexpr float referenceHeight = 1920;

  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels per window point (2 on a high-density display).
  float pixelDensity() const { return density_; }
  bool fullScreen() const { return fullScreen_; }
  ScreenOrientation orientation() const { return orientation_; }
  void setOrientation(ScreenOrientation o) { orientation_ = o; }

  struct Resolution {
    int width, height;
    bool fullScreen;
  };
  // Asks the window for this size and mode; the window takes the request on its next frame.
  void setResolution(int width, int height, bool fullScreen) { request_ = Resolution{width, height, fullScreen}; }
  std::optional<Resolution> takeResolutionRequest() {
    auto r = request_;
    request_.reset();
    return r;
  }

  // Set by the window or the headless runner.
  void setSize(int width, int height, float density = 1.0f);
  void setFullScreen(bool on) { fullScreen_ = on; }

  // The game area: the largest 9:16 rectangle centred in the screen, in pixels (y up).
  Rect gameArea() const { return area_; }
  // Pixels per reference-canvas unit.
  float canvasScale() const { return area_.w / referenceWidth; }
  Vec2 screenToCanvas(Vec2 pixels) const {
    const float s = canvasScale();
    return {(pixels.x - area_.x) / s, (pixels.y - area_.y) / s};
  }
  Vec2 canvasToScreen(Vec2 canvas) const {
    const float s = canvasScale();
    return {area_.x + canvas.x * s, area_.y + canvas.y * s};
  }

 private:
  int width_ = int(referenceWidth);
  int height_ = int(referenceHeight);
  float density_ = 1.0f;
  bool fullScreen_ = false;
  ScreenOrientation orientation_ = ScreenOrientation::Portrait;
  std::optional<Resolution> request_;
  Rect area_{0, 0, referenceWidth, referenceHeight};
};

inline void Screen::setSize(int width, int height, float density) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  density_ = density > 0 ? density : 1.0f;
  const float w = float(width_), h = float(height_);
  const float scale = std::min(w / referenceWidth, h / referenceHeight);
  const float aw = referenceWidth * scale, ah = referenceHeight * scale;
  area_ = {std::floor((w - aw) / 2), std::floor((h - ah) / 2), aw, ah};
}

}  // namespace platform
