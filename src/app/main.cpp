// pinrise: opens the game window, or runs the same frame loop headless, optionally driven by a
// scenario script.

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <fstream>
#include <iostream>
#include <random>
#include <string_view>

#include "app/Options.h"
#include "app/PageHooks.h"
#include "app/ScenarioRunner.h"
#include "content/LevelScene.h"
#include "content/Scenes.h"
#include "content/TableFile.h"
#include "match/AttractMode.h"
#include "match/AutoPlayer.h"
#include "platform/Assets.h"
#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/MainLoop.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/Window.h"

namespace {

volatile std::sig_atomic_t stopSignal = 0;
void onSignal(int) { stopSignal = 1; }

constexpr float headlessFrame = 1.0f / 60.0f;
constexpr double framePeriod = 1.0 / 60.0;

#ifndef PINRISE_SYSTEM_FONTS
#define PINRISE_SYSTEM_FONTS "/usr/share/fonts/truetype/noto"
#endif

// The assets' own font first, then the system's font package; PINRISE_FONT_PATH (folders joined
// by ':') replaces the system folder, for packagers and for tests of a missing font.
std::vector<std::filesystem::path> fontFolders(const std::filesystem::path& assets) {
  std::vector<std::filesystem::path> folders{assets / "fonts"};
  if (const char* custom = std::getenv("PINRISE_FONT_PATH")) {
    std::string list = custom;
    for (std::size_t start = 0; start <= list.size();) {
      const std::size_t end = std::min(list.find(':', start), list.size());
      if (end > start) folders.emplace_back(list.substr(start, end - start));
      start = end + 1;
    }
  } else {
    folders.emplace_back(PINRISE_SYSTEM_FONTS);
  }
  return folders;
}

// Headless runs, offscreen drawing and PINRISE_AUDIO=null stay on the silent backend, so that
// tests and scripts never depend on a sound device.
bool wantsSoundDevice(bool headless) {
  if (headless) return false;
  const char* audio = std::getenv("PINRISE_AUDIO");
  if (audio && std::string_view(audio) == "null") return false;
  const char* video = std::getenv("SDL_VIDEODRIVER");
  return !(video && std::string_view(video) == "offscreen");
}

// The number of a level scene ("Level12" is 12), 0 for any other scene.
int levelOfScene(const std::string& name) {
  for (int level = 1; level <= pinrise::content::kLevelCount; ++level)
    if (name == "Level" + std::to_string(level)) return level;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = pinrise::app::parseOptions(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  const pinrise::app::Options& options = *parsed.options;

  if (options.checkTables) {
    const auto root = options.assetsDir.empty() ? platform::Assets::defaultRoot() : std::filesystem::path(options.assetsDir);
    const auto errors = pinrise::content::checkTables(root);
    for (const std::string& e : errors) std::cerr << e << "\n";
    if (!errors.empty()) return 1;
    std::cout << "pinrise: every table in " << (root / "tables").generic_string() << " is sound\n";
    return 0;
  }

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  platform::Log log;
  platform::SystemClock systemClock;
  platform::FakeClock scriptClock(systemClock.now(), platform::TimeZone::system());
  // A script sets the clock itself (`clock`, `advance-clock`); the game otherwise runs on real time.
  const bool scripted = !options.script.empty();
  platform::Clock& clock = scripted ? static_cast<platform::Clock&>(scriptClock) : systemClock;
  platform::Random random(options.seed ? *options.seed : std::random_device{}());
  const auto profilePath =
      options.profilePath.empty() ? platform::PreferenceStore::defaultPath() : std::filesystem::path(options.profilePath);
  auto prefs = platform::PreferenceStore::openFile(profilePath, log);

  platform::Engine engine({log, clock, random, *prefs});
  engine.devKeys = options.devKeys;
  if (!options.assetsDir.empty()) engine.assets().setRoot(options.assetsDir);
  if (std::string error; !engine.assets().fonts().load(fontFolders(engine.assets().root()), error)) {
    std::cerr << "pinrise: " << error << "\n";
    return 2;
  }
  if (wantsSoundDevice(options.headless)) engine.audio().openDevice();
  pinrise::content::registerScenes(engine);
  const std::string asked = options.scene.empty() ? pinrise::content::startScene : options.scene;
  if (!engine.hasScene(asked)) {
    std::cerr << "pinrise: --scene: no scene named \"" << asked << "\"\n";
    return 2;
  }
  // Attract mode comes in through the start-up scene as a player does (the match record and the
  // audio are made there), and its match starts at the level asked for.
  const int autoplayLevel = options.scene.empty() ? 1 : levelOfScene(options.scene);
  if (options.autoplay && autoplayLevel == 0) {
    std::cerr << "pinrise: --autoplay: --scene must be a level scene, Level1 to Level" << pinrise::content::kLevelCount
              << " (got \"" << options.scene << "\")\n";
    return 2;
  }
  const std::string firstScene = options.autoplay ? pinrise::content::startScene : asked;
  if (options.autoplay) {
    platform::GameObject& player = engine.createObject("AutoPlay");
    player.markSurvivesSceneLoad();
    player.addComponent<pinrise::AutoPlayer>();
    player.addComponent<pinrise::AttractMode>().startMatch = [&engine, autoplayLevel] {
      pinrise::content::startMatch(engine, autoplayLevel);
    };
  }

  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::Renderer> offscreen;
  if (options.headless) {
    std::string error;
    offscreen = platform::Renderer::offscreen(int(platform::Screen::referenceWidth),
                                              int(platform::Screen::referenceHeight), log, error);
    if (!offscreen) {
      std::cerr << "pinrise: cannot draw offscreen: " << error << "\n";
      return 1;
    }
  } else {
    std::string error;
    window = platform::Window::open({"Pinrise", options.fullscreen}, log, error);
    if (!window) {
      std::cerr << "pinrise: cannot open a window: " << error << " (pinrise --headless runs without one)\n";
      return 1;
    }
    window->pollEvents(engine);  // the screen size before the first scene lays out
  }
  platform::Renderer& renderer = window ? window->renderer() : *offscreen;
  renderer.setPictureCache(platform::Renderer::defaultPictureCache());

  engine.loadScene(firstScene);
  using SteadyClock = std::chrono::steady_clock;
  auto last = SteadyClock::now();
  // One frame: window events, the frame loop, drawing. Scripts always step 1/60 s.
  // Headless attract mode has nobody to show a frame to (a script, which may take screenshots,
  // still draws). Play never depends on drawing, and drawing is most of what a played frame
  // costs, so it draws nothing.
  const bool draws = window || scripted || !options.autoplay;
  auto runFrame = [&](bool fixedStep) {
    if (window) window->pollEvents(engine);
    const auto now = SteadyClock::now();
    const float dt = fixedStep || !window ? headlessFrame : std::chrono::duration<float>(now - last).count();
    last = now;
    engine.frame(dt);
    if (!draws) return;
    renderer.render(engine);
    renderer.present();
    // Unless showing the frame waited for the display, the loop keeps its own pace: it sleeps on
    // input until the next frame is due, so a still screen (a frame like the last is not shown at
    // all) costs next to nothing and anything that moves shows in the next frame. A touch or key
    // wakes it at once, though not before half a frame period has gone by.
    // In the browser the page paces the frames itself.
    if (window && !fixedStep && !platform::framesPacedByHost() &&
        (renderer.lastFrame().unchanged || !window->vsynced())) {
      auto sinceStart = [&] { return std::chrono::duration<double>(SteadyClock::now() - now).count(); };
      window->waitForEvent(framePeriod - sinceStart());
      if (const double early = framePeriod / 2 - sinceStart(); early > 0) window->sleep(early);
    }
  };
  auto stopped = [&] { return stopSignal || engine.quitRequested(); };

  if (scripted) {
    std::ifstream script(options.script);
    pinrise::app::ScenarioRunner runner(engine, renderer, scriptClock, std::cout, std::cerr);
    runner.onFrame = [&] { runFrame(true); };
    runner.stopped = stopped;
    const int exitCode = runner.run(script, options.script);
    prefs->save();
    return exitCode;
  }
#ifdef __EMSCRIPTEN__
  pinrise::app::attachPageHooks(engine);
#endif
  // In the browser this returns at once and the page runs the frames; everything above stays.
  platform::runMainLoop(
      [&] {
        if (stopped() || (options.frames && static_cast<int64_t>(engine.time().frameCount) >= *options.frames))
          return false;
        runFrame(false);
        // A page may be closed at any moment without a word: what changed reaches the browser's
        // storage within half a second (a save with nothing new writes nothing).
        if (platform::framesPacedByHost() && engine.time().frameCount % 30 == 0) prefs->save();
        return true;
      },
      [&] { prefs->save(); });
  return 0;
}
