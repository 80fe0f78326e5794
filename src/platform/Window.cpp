#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Impl() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // Two thirds of the desktop's height, in the game's 9:16.
  int height = 960;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) height = std::max(480, mode.h * 2 / 3);
  const int width = height * 9 / 16;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, flags);
  if (!impl->window) {
    error = SDL_GetError();
    return nullptr;
  }
  impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

void Window::pollEvents(Engine& engine) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: engine.quit(); break;
      case SDL_APP_WILLENTERBACKGROUND: engine.sendApplicationPause(true); break;
      case SDL_APP_DIDENTERFOREGROUND: engine.sendApplicationPause(false); break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: engine.sendApplicationFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: engine.sendApplicationFocus(false); break;
          case SDL_WINDOWEVENT_MINIMIZED: engine.sendApplicationPause(true); break;
          case SDL_WINDOWEVENT_RESTORED: engine.sendApplicationPause(false); break;
          default: break;
        }
        break;
      default: break;
    }
  }
}

void Window::present() {
  // The table's dark night blue, until the scene is drawn.
  SDL_SetRenderDrawColor(impl_->renderer, 14, 16, 38, 255);
  SDL_RenderClear(impl_->renderer);
  SDL_RenderPresent(impl_->renderer);
}

int Window::width() const {
  int w = 0;
  SDL_GetWindowSize(impl_->window, &w, nullptr);
  return w;
}

int Window::height() const {
  int h = 0;
  SDL_GetWindowSize(impl_->window, nullptr, &h);
  return h;
}

}  // namespace platform
