#pragma once
// What every benchmark's engine runs on: a fake clock, a fixed seed, an in-memory profile and a
// log that keeps its lines to itself.

#include <chrono>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "platform/Assets.h"
#include "platform/Fonts.h"
#include "platform/Renderer.h"
#include "profile/Profile.h"

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"

struct BenchEngine {
  platform::Log log;
  platform::FakeClock clock;
  platform::Random random{7};
  std::unique_ptr<platform::PreferenceStore> prefs = platform::PreferenceStore::inMemory(log);
  platform::Engine engine{{log, clock, random, *prefs}};

  BenchEngine() { log.startCapture(false); }
};

// The same drawn offscreen at 1080 x 1920, with the game's fonts and scenes, past the first-match
// lesson so that a level launches its ball at once.
struct DrawnBenchEngine : BenchEngine {
  std::unique_ptr<platform::Renderer> renderer;

  DrawnBenchEngine() {
    pinrise::profile::Profile(*prefs).set(pinrise::profile::keys::tutorialStep, 6);
    std::string error;
    engine.assets().fonts().load({engine.assets().root() / "fonts", "/usr/share/fonts/truetype/noto"}, error);
    renderer = platform::Renderer::offscreen(1080, 1920, log, error);
    pinrise::content::registerScenes(engine);
  }
  // One frame and its drawing; the milliseconds they took.
  double frame() {
    const auto start = std::chrono::steady_clock::now();
    engine.frame(1.0f / 60);
    renderer->render(engine);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
};
