#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <map>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"

namespace platform {
namespace {

Key keyFromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(int(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(int(Key::Alpha0) + (k - SDLK_0));
  switch (k) {
    case SDLK_KP_0: return Key::Keypad0;
    case SDLK_KP_1: return Key::Keypad1;
    case SDLK_KP_2: return Key::Keypad2;
    case SDLK_KP_3: return Key::Keypad3;
    case SDLK_KP_4: return Key::Keypad4;
    case SDLK_KP_5: return Key::Keypad5;
    case SDLK_KP_6: return Key::Keypad6;
    case SDLK_KP_7: return Key::Keypad7;
    case SDLK_KP_8: return Key::Keypad8;
    case SDLK_KP_9: return Key::Keypad9;
    case SDLK_KP_PERIOD: return Key::KeypadPeriod;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;  // the phone's back key reads as Escape
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_HOME: case SDLK_AC_HOME: return Key::Home;
    case SDLK_MENU: case SDLK_APPLICATION: return Key::Menu;
    case SDLK_F3: return Key::F3;
    case SDLK_F11: return Key::F11;
    default: return Key::Unknown;
  }
}

bool onPhone() {
  const std::string p = SDL_GetPlatform();
  return p == "Android" || p == "iOS";
}

bool inBrowser() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return false;
#endif
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
  bool vsynced = false;
  std::map<SDL_FingerID, int> fingers;  // the device's finger ids to small ones, lowest free first

  ~Impl() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  int fingerFor(SDL_FingerID id, bool began) {
    if (auto it = fingers.find(id); it != fingers.end()) return it->second;
    if (!began) return -100;
    int small = 0;
    for (bool taken = true; taken; ++small) {
      taken = std::any_of(fingers.begin(), fingers.end(), [&](auto& f) { return f.second == small; });
      if (!taken) break;
    }
    fingers[id] = small;
    return small;
  }

  // Window points (y down) to screen pixels (y up).
  Vec2 pixelsFromPoints(int x, int y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(sdl, &pw, &ph);
    const float sx = float(pw) / float(std::max(ww, 1)), sy = float(ph) / float(std::max(wh, 1));
    return {x * sx, ph - y * sy};
  }
  Vec2 pixelsFromNormalized(float x, float y) const {
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(sdl, &pw, &ph);
    return {x * pw, (1 - y) * ph};
  }

  void syncScreen(Screen& screen) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(sdl, &pw, &ph);
    screen.setSize(pw, ph, float(pw) / float(std::max(ww, 1)));
    screen.setFullScreen((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0);
  }

  void setFullScreen(bool on) { SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }
};

std::unique_ptr<Window> Window::open(const WindowOptions& options, Log& log, std::string& error) {
  // Touches and the mouse stay apart, as on a phone.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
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
  SDL_SetWindowMinimumSize(impl->window, 270, 480);
  // On the desktop the game draws with SDL's software renderer straight into the window's
  // surface: the drawing is made for it (whole-pixel copies, pictures rasterized at the size they
  // show), the surface keeps its pixels so a frame redraws only what changed, the window looks
  // exactly like the screenshots, and no GL driver has to start (a software GL driver alone
  // took a tenth of a second to load and most of the CPU of a still screen). Phones, and
  // PINRISE_RENDERER=gpu, take the GPU renderer.
  // In a browser the software renderer would copy every frame through the page's 2D canvas:
  // WebGL it is there too.
  const char* choice = std::getenv("PINRISE_RENDERER");
  const bool gpu = onPhone() || inBrowser() || (choice && std::string_view(choice) == "gpu");
  if (!gpu) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    impl->sdl = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!impl->sdl)
    impl->sdl = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                         SDL_RENDERER_TARGETTEXTURE);
  if (!impl->sdl) impl->sdl = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->sdl) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(impl->sdl, &info);
  impl->vsynced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  impl->renderer = Renderer::forNative(impl->sdl, log, (info.flags & SDL_RENDERER_SOFTWARE) != 0);
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

Renderer& Window::renderer() { return *impl_->renderer; }
bool Window::vsynced() const { return impl_->vsynced; }

void Window::pollEvents(Engine& engine) {
  Input& input = engine.input();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: engine.quit(); break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: impl_->renderer->invalidate(); break;
      case SDL_APP_WILLENTERBACKGROUND: engine.sendApplicationPause(true); break;
      case SDL_APP_DIDENTERFOREGROUND: engine.sendApplicationPause(false); break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: engine.sendApplicationFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: engine.sendApplicationFocus(false); break;
          case SDL_WINDOWEVENT_MINIMIZED: engine.sendApplicationPause(true); break;
          case SDL_WINDOWEVENT_RESTORED: engine.sendApplicationPause(false); break;
          // A browser tab put in the background (or the phone's home key) is the application's
          // pause; the page may be closed from there without another word.
          case SDL_WINDOWEVENT_HIDDEN:
            if (inBrowser()) engine.sendApplicationPause(true);
            break;
          case SDL_WINDOWEVENT_SHOWN:
            if (inBrowser()) engine.sendApplicationPause(false);
            break;
          // What the window shows was lost or stretched: the next frame is drawn and shown whole
          // even when nothing in it changed.
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED: impl_->renderer->invalidate(); break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (event.key.repeat) break;
        const Key key = keyFromSdl(event.key.keysym.sym);
        if (key == Key::F11 && event.type == SDL_KEYDOWN)
          impl_->setFullScreen(!(SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN));
        if (key == Key::Unknown) break;
        event.type == SDL_KEYDOWN ? input.keyDown(key) : input.keyUp(key);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        MouseButton b;
        if (event.button.button == SDL_BUTTON_LEFT) b = MouseButton::Left;
        else if (event.button.button == SDL_BUTTON_RIGHT) b = MouseButton::Right;
        else if (event.button.button == SDL_BUTTON_MIDDLE) b = MouseButton::Middle;
        else break;
        const Vec2 at = impl_->pixelsFromPoints(event.button.x, event.button.y);
        event.type == SDL_MOUSEBUTTONDOWN ? input.mouseDown(b, at) : input.mouseUp(b, at);
        break;
      }
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) input.mouseMove(impl_->pixelsFromPoints(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEWHEEL: {
        const float dir = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.wheel({event.wheel.preciseX * dir, event.wheel.preciseY * dir});
        break;
      }
      case SDL_FINGERDOWN: {
        const int id = impl_->fingerFor(event.tfinger.fingerId, true);
        input.touchDown(id, impl_->pixelsFromNormalized(event.tfinger.x, event.tfinger.y));
        break;
      }
      case SDL_FINGERMOTION: {
        const int id = impl_->fingerFor(event.tfinger.fingerId, false);
        if (id >= 0) input.touchMove(id, impl_->pixelsFromNormalized(event.tfinger.x, event.tfinger.y));
        break;
      }
      case SDL_FINGERUP: {
        const int id = impl_->fingerFor(event.tfinger.fingerId, false);
        if (id < 0) break;
        input.touchMove(id, impl_->pixelsFromNormalized(event.tfinger.x, event.tfinger.y));
        input.touchUp(id);
        impl_->fingers.erase(event.tfinger.fingerId);
        break;
      }
      default: break;
    }
  }
  Screen& screen = engine.screen();
  // A desktop player chose the window or full screen (F11, --fullscreen): a scene asking for full
  // screen is honoured on phones only, where it is what the player expects anyway.
  if (auto request = screen.takeResolutionRequest(); request && onPhone()) impl_->setFullScreen(request->fullScreen);
  impl_->syncScreen(screen);
}

void Window::waitForEvent(double seconds) {
  const int ms = static_cast<int>(seconds * 1000.0);
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

void Window::sleep(double seconds) {
  const int ms = static_cast<int>(seconds * 1000.0);
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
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
