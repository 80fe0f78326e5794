#pragma once
// The desktop window: a portrait 9:16 window sized to the desktop. Window events reach the
// engine as quit requests and application pause and focus changes.

#include <memory>
#include <string>

namespace platform {

class Engine;

struct WindowOptions {
  std::string title = "Pinrise";
  bool fullscreen = false;
};

class Window {
 public:
  // Opens the window, or gives nullptr and a reason in `error` (no display, no video driver).
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Hands this frame's window events to the engine; closing the window asks it to quit.
  void pollEvents(Engine& engine);
  // Shows the frame (waits for the display's refresh).
  void present();
  int width() const;
  int height() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
