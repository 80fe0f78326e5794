// pinrise: opens the game window, or runs the same frame loop headless.

#include <chrono>
#include <csignal>
#include <iostream>
#include <random>

#include "app/Options.h"
#include "content/Scenes.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Window.h"

namespace {

volatile std::sig_atomic_t stopSignal = 0;
void onSignal(int) { stopSignal = 1; }

constexpr float headlessFrame = 1.0f / 60.0f;

bool keepRunning(const platform::Engine& engine, const pinrise::app::Options& options) {
  if (stopSignal || engine.quitRequested()) return false;
  return !options.frames || static_cast<int64_t>(engine.time().frameCount) < *options.frames;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = pinrise::app::parseOptions(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  const pinrise::app::Options& options = *parsed.options;

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  platform::Log log;
  platform::SystemClock clock;
  platform::Random random(options.seed ? *options.seed : std::random_device{}());
  const auto profilePath =
      options.profilePath.empty() ? platform::PreferenceStore::defaultPath() : std::filesystem::path(options.profilePath);
  auto prefs = platform::PreferenceStore::openFile(profilePath, log);

  platform::Engine engine({log, clock, random, *prefs});
  pinrise::content::registerScenes(engine);
  const std::string firstScene = options.scene.empty() ? pinrise::content::startScene : options.scene;
  if (!engine.hasScene(firstScene)) {
    std::cerr << "pinrise: --scene: no scene named \"" << firstScene << "\"\n";
    return 2;
  }

  std::unique_ptr<platform::Window> window;
  if (!options.headless) {
    std::string error;
    window = platform::Window::open({"Pinrise", options.fullscreen}, error);
    if (!window) {
      std::cerr << "pinrise: cannot open a window: " << error << " (pinrise --headless runs without one)\n";
      return 1;
    }
  }

  engine.loadScene(firstScene);
  if (window) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (keepRunning(engine, options)) {
      window->pollEvents(engine);
      const auto now = Clock::now();
      const float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      engine.frame(dt);
      window->present();
    }
  } else {
    while (keepRunning(engine, options)) engine.frame(headlessFrame);
  }
  prefs->save();
  return 0;
}
