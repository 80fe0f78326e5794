#pragma once
// The desktop window: a portrait 9:16 window sized to the desktop, resizable (the game area is
// letterboxed), high-density aware, with vsync. Its events become the engine's input and
// application pause and focus changes; F11 switches full screen.

#include <memory>
#include <string>

namespace platform {

class Engine;
class Log;
class Renderer;

struct WindowOptions {
  std::string title = "Pinrise";
  bool fullscreen = false;
};

class Window {
 public:
  // Opens the window, or gives nullptr and a reason in `error` (no display, no video driver).
  static std::unique_ptr<Window> open(const WindowOptions& options, Log& log, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Hands this frame's window events to the engine (input, quit, pause, focus) and keeps the
  // engine's screen size current.
  void pollEvents(Engine& engine);
  // Sleeps until a window event arrives or `seconds` have passed, whichever is first; the event
  // stays queued for pollEvents.
  void waitForEvent(double seconds);
  static void sleep(double seconds);
  Renderer& renderer();
  // Whether showing a frame waits for the display's refresh (the GPU renderer); the software
  // renderer does not, and the frame loop keeps its own pace.
  bool vsynced() const;
  int width() const;
  int height() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
