// A level scene drawn at 1080 x 1920 offscreen while the ball is in play: one frame (the frame
// loop with physics, then drawing) per iteration, and loading a level with its first frame.

#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "content/Scenes.h"
#include "match/GameManager.h"
#include "match/GameUIManager.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "profile/Profile.h"

namespace {

struct DrawnLevel : DrawnBenchEngine {
  explicit DrawnLevel(int level, bool warm = true) {
    engine.loadScene("Level" + std::to_string(level));
    frame();
    if (!warm) return;
    engine.findWithTag("GameManager")->getComponent<pinrise::GameManager>()->livesLeft = 1e6f;
    // Past the first launch, so the ball is moving.
    for (int i = 0; i < 90; ++i) frame();
  }
};

void BM_LevelFrame(benchmark::State& state) {
  DrawnLevel l(static_cast<int>(state.range(0)));
  double redrawn = 0;
  int rasters = 0;
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    l.frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    redrawn += double(l.renderer->lastFrame().redrawnPixels) / (1080.0 * 1920.0);
    rasters += l.renderer->lastFrame().rasterizations;
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
  state.counters["redrawnShare"] = benchmark::Counter(redrawn, benchmark::Counter::kAvgIterations);
  state.counters["rasterizations/frame"] = benchmark::Counter(rasters, benchmark::Counter::kAvgIterations);
  state.counters["draws"] = l.renderer->lastFrame().draws;
}
BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The same with the whole HUD busy: both power-up badges counting down and the chest bar
// flashing, a flash started every three seconds so the bar keeps changing. Half a minute of
// play, so that quiet stretches and busy ones (pickups popping, the table shaking) both count;
// p95 and max are the slow frames among them.
void BM_LevelFrameFullHud(benchmark::State& state) {
  DrawnLevel l(static_cast<int>(state.range(0)));
  auto* manager = l.engine.findWithTag("GameManager");
  auto* gm = manager->getComponent<pinrise::GameManager>();
  auto* hud = manager->getComponent<pinrise::GameUIManager>();
  gm->addSpecialCoinsMultiplier(2, 1e6f);
  gm->addSpecialScoreMultiplier(3, 1e6f);
  int frames = 0;
  int rasters = 0;
  std::vector<double> ms;
  for (auto _ : state) {
    if (frames++ % 180 == 0) hud->FlashChestProgressBar();
    const auto start = std::chrono::steady_clock::now();
    l.frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    rasters += l.renderer->lastFrame().rasterizations;
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
  state.counters["max_ms"] = ms.back();
  state.counters["rasterizations/frame"] = benchmark::Counter(rasters, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelFrameFullHud)->Arg(1)->Arg(2)->Arg(3)->Iterations(1800)->Unit(benchmark::kMillisecond);

// From the table file to the first picture, with nothing cached.
void BM_LevelLoadAndFirstFrame(benchmark::State& state) {
  for (auto _ : state) DrawnLevel l(static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_LevelLoadAndFirstFrame)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
