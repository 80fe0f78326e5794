// A frame of the open skins screen, drawn offscreen at 1080 x 1920, while the preview slides from
// one ball to the next without a pause (a new slide as soon as the last one ends), its layout and
// drawing included. The first round of every skin's picture is made before measuring.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "BenchEngine.h"

#include "menu/MenuUIManager.h"
#include "progression/SkinsScreenManager.h"

namespace {

void BM_SkinsPreviewSlideFrame(benchmark::State& state) {
  DrawnBenchEngine d;
  d.engine.loadScene("MainMenu");
  for (int i = 0; i < 60; ++i) d.frame();
  auto* menu = d.engine.findWithTag("MenuManager")->getComponent<pinrise::MenuUIManager>();
  menu->toggleScreen("skins");
  for (int i = 0; i < 60; ++i) d.frame();
  auto* skins = menu->skinsScreen->getComponent<pinrise::SkinsScreenManager>();
  skins->ToggleSkinTab();
  auto slide = [&] {
    if (!skins->skinPreviewAnimationPlaying) skins->nextSkin();
  };
  for (int i = 0; i < 15 * 30; ++i) {
    slide();
    d.frame();
  }
  std::vector<double> times;
  long made = 0, draws = 0, pixels = 0;
  for (auto _ : state) {
    slide();
    times.push_back(d.frame());
    made += d.renderer->lastFrame().rasterizations + d.renderer->lastFrame().textRenders;
    draws += d.renderer->lastFrame().draws;
    pixels += d.renderer->lastFrame().redrawnPixels;
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["p95_ms"] = times[times.size() * 95 / 100];
  state.counters["max_ms"] = times.back();
  state.counters["made"] = double(made) / double(times.size());
  state.counters["draws"] = double(draws) / double(times.size());
  state.counters["redrawn_px"] = double(pixels) / double(times.size());
}
BENCHMARK(BM_SkinsPreviewSlideFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
